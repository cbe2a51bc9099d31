#pragma once
// The usual menu of a one-line text box (Undo, Redo, Cut, Copy, Paste, Delete, Select All), made
// by the program: Qt's own reads the clipboard to grey its Paste, and on X11 waits for an owner
// that never answers. Here Paste stands greyed until the clipboard, read without waiting, has
// said that it holds a text, and runs the box's own paste.

#include <functional>

class QLineEdit;
class QPoint;

namespace ui {

// Shows the menu of `box` at `globalAt` until it closes. Copy and Paste show no key where the
// window's Ctrl+C and Ctrl+V are not the box's.
void execTextBoxMenu(QLineEdit &box, const QPoint &globalAt, const std::function<void()> &paste,
                     bool showCopyPasteKeys);

} // namespace ui

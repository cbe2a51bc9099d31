#pragma once
// The desktop's clipboard, as the colour commands use it.

#include <QImage>
#include <QString>

namespace ui {

// Puts the text on the clipboard and, where the desktop has one (X11), the selection too, so
// that a middle click pastes it as well.
void copyToClipboard(const QString &text);

// Puts the image on the clipboard (as PNG for programs that paste images).
void copyImageToClipboard(const QImage &image);

// The clipboard's text; empty where it holds none.
QString clipboardText();

} // namespace ui

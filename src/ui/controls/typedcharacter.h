#pragma once
// Which character a key press types, as a character code: what the step box's key handling
// sees. Keys that type nothing (arrows, Delete, Home, function keys, Alt combinations) give none.

#include <QKeyEvent>

#include <optional>

namespace ui {

// Backspace 8, Return and Enter 13, Escape 27, Ctrl+A..Ctrl+Z 1..26, Ctrl+Backspace 127,
// otherwise the Unicode code of the first character of the key's text; Tab moves the focus and
// types nothing. The key is read before the text: X11 and synthetic events give different texts
// for control keys.
std::optional<int> typedCharacterCode(int key, Qt::KeyboardModifiers modifiers,
                                      const QString &text);

inline std::optional<int> typedCharacterCode(const QKeyEvent &event) {
    return typedCharacterCode(event.key(), event.modifiers(), event.text());
}

} // namespace ui

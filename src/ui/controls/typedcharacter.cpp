#include "ui/controls/typedcharacter.h"

namespace ui {

std::optional<int> typedCharacterCode(int key, Qt::KeyboardModifiers modifiers,
                                      const QString &text) {
    // Ctrl+Alt with a character is AltGr on Windows ("@", say): that character is typed.
    const bool altGr = (modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier);
    // Other Alt (and Meta/Command) combinations are access keys or shortcuts: they type nothing.
    if (!altGr && (modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        return std::nullopt;
    }
    const bool control = (modifiers & Qt::ControlModifier) && !altGr;
    switch (key) {
    case Qt::Key_Backspace:
        return control ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (control) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return key - Qt::Key_A + 1;
        }
        return std::nullopt; // Ctrl with a digit or a sign types nothing
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const char32_t first = text.toUcs4().value(0);
    // A text that is only a control character (Delete gives "\x7f" on X11) types nothing.
    if (first < 32 || first == 127) {
        return std::nullopt;
    }
    return int(first);
}

} // namespace ui

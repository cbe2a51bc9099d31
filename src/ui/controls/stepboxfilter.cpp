#include "ui/controls/stepboxfilter.h"

#include "ui/controls/typedcharacter.h"

#include <QKeyEvent>

namespace ui {

StepBoxFilter::StepBoxFilter(KeyHandler handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler)) {}

bool StepBoxFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // A window's shortcut would take a key before the box sees it: every key that types a
        // character is the box's own (Ctrl+Shift+C, say, is a refused character here).
        auto *key = static_cast<QKeyEvent *>(event);
        if (typedCharacterCode(*key)) {
            key->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (const std::optional<int> code = typedCharacterCode(*key)) {
        return handler_(*code);
    }
    // An Alt or Meta combination types nothing, so the box must not take its text either
    // (a text box would insert it).
    if ((key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !key->text().isEmpty()) {
        return true;
    }
    return false; // Tab, Delete, arrows: the box handles them as usual
}

} // namespace ui

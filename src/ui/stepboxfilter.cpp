#include "ui/stepboxfilter.h"

#include "ui/typedcharacter.h"

#include <QKeyEvent>

namespace ui {

StepBoxFilter::StepBoxFilter(KeyHandler handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler)) {}

bool StepBoxFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        return false; // focus moves on
    }
    const std::optional<int> code = typedCharacterCode(*key);
    if (!code) {
        return false;
    }
    return handler_(*code);
}

} // namespace ui

#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

constexpr char roleProperty[] = "morvaneAccessibleRole";

QAccessibleInterface *accessibleInRole(const QString &, QObject *object) {
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        const QVariant role = widget->property(roleProperty);
        if (role.isValid()) {
            return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
        }
    }
    return nullptr;
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleInRole);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
}

} // namespace ui

#include "ui/accessibility.h"

#include "colour/hex.h"
#include "ui/linklabel.h"
#include "ui/picturebox.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

constexpr char roleProperty[] = "morvaneAccessibleRole";

// A picture box: its name, with the hex text of the colour it shows at the moment it is asked
// where the name holds "%1"; no description, so that nothing is heard that is not true.
class AccessiblePictureBox : public QAccessibleWidget {
public:
    explicit AccessiblePictureBox(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        const auto *box = static_cast<const PictureBox *>(widget());
        if (t == QAccessible::Name && box->heardName().contains("%1")) {
            return box->heardName().arg(
                QString::fromStdString(colour::colourHexText(colour::rgbOf(box->backColor()))));
        }
        if (t == QAccessible::Name && !box->heardName().isEmpty()) {
            return box->heardName();
        }
        return QAccessibleWidget::text(t);
    }
};

// A link label: a link heard by its text, which a screen reader can press.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const LinkLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == pressAction()) {
            static_cast<LinkLabel *>(widget())->activate();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *accessibleControl(const QString &, QObject *object) {
    if (auto *box = qobject_cast<PictureBox *>(object)) {
        return new AccessiblePictureBox(box);
    }
    if (auto *link = qobject_cast<LinkLabel *>(object)) {
        return new AccessibleLink(link);
    }
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        const QVariant role = widget->property(roleProperty);
        if (role.isValid()) {
            return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
        }
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role) {
    installAccessibility();
    widget->setProperty(roleProperty, int(role));
}

} // namespace ui

#include "ui/main/chartaccessible.h"

#include "colour/contrast.h"
#include "ui/main/chartbox.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace ui {

namespace {

// A cell is heard by its place, then the lines of its tooltip, each break read as a pause.
QString cellDescription(int i, const QString &told) {
    return cellPlace(i) +
           QString::fromUtf8(colour::spokenLineBreak.data(),
                             qsizetype(colour::spokenLineBreak.size())) +
           told;
}

// One cell or caption, heard as a child of the chart. It holds no state of its own: everything
// it says is read from the chart as it is asked.
class ChartItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ChartItemAccessible(ChartBox *chart, ChartItem item) : chart_(chart), item_(item) {}

    bool isValid() const override { return chart_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return chart_ ? QAccessible::queryAccessibleInterface(chart_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QAccessible::Role role() const override {
        return isCell() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (!chart_) {
            return {};
        }
        if (t == QAccessible::Name) {
            return isCell() ? chart_->cellName(item_.index) : chart_->Label1(item_.index).text;
        }
        if (t == QAccessible::Description && isCell()) {
            return cellDescription(item_.index,
                                   chart_->cellTold(item_.index, colour::spokenLineBreak));
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!chart_) {
            return {};
        }
        const QRect r =
            isCell() ? chart_->Picture1(item_.index).rect : chart_->Label1(item_.index).rect;
        return QRect(chart_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        // As the control it stands for: seen while the chart is, a cell focusable, and focused
        // while it holds the focus.
        QAccessible::State state;
        if (!chart_) {
            state.invalid = true;
            return state;
        }
        state.invisible = !chart_->isVisible();
        state.disabled = !chart_->isEnabled();
        if (isCell()) {
            state.focusable = true;
            state.focused = chart_->focusedCell() == item_.index;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && isCell()
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    // A cell, as a control that takes the focus, can be given it.
    QStringList actionNames() const override {
        return chart_ && chart_->isEnabled() ? QStringList{setFocusAction()} : QStringList{};
    }
    void doAction(const QString &name) override {
        if (chart_ && chart_->isEnabled() && name == setFocusAction()) {
            chart_->focusCell(item_.index);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool isCell() const { return item_.kind == ChartItem::Kind::Cell; }

    QPointer<ChartBox> chart_;
    ChartItem item_;
};

// The chart: heard as a graphic named "Chart", with the view it is painted through as its
// description, and its cells and captions before any other child.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(ChartBox *chart) : QAccessibleWidget(chart, QAccessible::Graphic) {}
    ~ChartAccessible() override {
        for (QAccessibleInterface *item : items_) {
            if (item) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
            }
        }
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !chart()->heardName().isEmpty()) {
            return chart()->heardName();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // While a cell holds the focus, the chart itself does not.
        if (chart()->focusedCell()) {
            state.focused = false;
        }
        return state;
    }

    int childCount() const override { return itemCount + QAccessibleWidget::childCount(); }

    QAccessibleInterface *child(int index) const override {
        const std::optional<ChartItem> item = itemOfChild(index);
        if (!item) {
            return QAccessibleWidget::child(index - itemCount);
        }
        QAccessibleInterface *&made = items_[std::size_t(index)];
        if (!made) {
            made = new ChartItemAccessible(chart(), *item);
            // The registry holds it, so that events and a screen reader can name it by its id.
            QAccessible::registerAccessibleInterface(made);
        }
        return made;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int i = 0; i < itemCount; ++i) {
            if (items_[std::size_t(i)] && items_[std::size_t(i)] == child) {
                return i;
            }
        }
        const int other = QAccessibleWidget::indexOfChild(child);
        return other < 0 ? -1 : itemCount + other;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        const ChartItem item = chart()->itemAt(chart()->mapFromGlobal(QPoint(x, y)));
        if (item.kind == ChartItem::Kind::Cell) {
            return child(cellChildIndex(item.index));
        }
        if (item.kind == ChartItem::Kind::Caption) {
            return child(captionChildIndex(item.index));
        }
        return QAccessibleWidget::childAt(x, y);
    }

    QAccessibleInterface *focusChild() const override {
        if (const std::optional<int> cell = chart()->focusedCell()) {
            return child(cellChildIndex(*cell));
        }
        return QAccessibleWidget::focusChild();
    }

private:
    static constexpr int itemCount = 2 * colour::chartCellCount;

    ChartBox *chart() const { return static_cast<ChartBox *>(widget()); }

    mutable std::array<QAccessibleInterface *, itemCount> items_{};
};

QAccessibleInterface *accessibleChart(const QString &className, QObject *object) {
    if (className != QLatin1String(ChartBox::staticMetaObject.className())) {
        return nullptr;
    }
    auto *chart = qobject_cast<ChartBox *>(object);
    return chart ? new ChartAccessible(chart) : nullptr;
}

} // namespace

void installChartAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleChart);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui

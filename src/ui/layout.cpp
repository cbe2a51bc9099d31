#include "ui/layout.h"

#include "ui/controls/style.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

void setTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackgroundColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setWindowColours(QWidget *window) {
    window->setPalette(lightPalette());
    useControlStyle(window);
}

void chainTabOrder(QWidget *window, const QList<QWidget *> &last) {
    // Each stop with its place in the chain, read once: first the layout's tab index, then
    // whether it comes after all of those.
    std::vector<std::pair<std::pair<bool, int>, QWidget *>> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const int tabIndex = w->property("tabIndex").toInt();
        if ((w->focusPolicy() & Qt::TabFocus) && tabIndex >= 0) {
            stops.push_back({{last.contains(w), tabIndex}, w});
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    }
}

} // namespace ui

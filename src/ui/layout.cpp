#include "ui/layout.h"

#include "ui/linklabel.h"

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
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, windowGrey);
    palette.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(palette);
}

void chainTabOrder(QWidget *window) {
    std::vector<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->property("tabIndex").toInt() >= 0) {
            stops.push_back(w);
        }
    }
    // The links come after every other control, so that the layout's order stays as it is for
    // the rest, and keyboard users still reach them.
    const auto order = [](QWidget *w) {
        return std::pair(qobject_cast<LinkLabel *>(w) != nullptr, w->property("tabIndex").toInt());
    };
    std::stable_sort(stops.begin(), stops.end(),
                     [&](QWidget *a, QWidget *b) { return order(a) < order(b); });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

} // namespace ui

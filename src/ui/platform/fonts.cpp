#include "ui/platform/fonts.h"

#include <QApplication>

namespace ui {

namespace {
QFont layoutFont(const QString &family, int weight, bool underline) {
    QFont font(family);
    font.setPointSizeF(layoutPointSize);
    font.setWeight(QFont::Weight(weight));
    font.setUnderline(underline);
    return font;
}
} // namespace

void installProductFonts() {
    // Without these the families resolve to DejaVu Sans, which is too wide for the boxes.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "Helvetica"});
    QFont::insertSubstitutions("MS Sans Serif", {"Arial", "Liberation Sans", "Arimo", "Helvetica"});
    QApplication::setFont(layoutFont("Arial", QFont::Normal, false));
}

QFont aboutWindowFont() {
    QFont font = layoutFont("Arial", QFont::Normal, false);
    font.setPointSizeF(7.5);
    return font;
}

QFont arialFont(bool underline) {
    return layoutFont("Arial", QFont::Normal, underline);
}

QFont msSansSerifFont(bool bold, bool underline) {
    return layoutFont("MS Sans Serif", bold ? QFont::Bold : QFont::Normal, underline);
}

} // namespace ui

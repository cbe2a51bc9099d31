#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>

namespace ui {

namespace {
// Stand-ins for the layout's families where they are not installed, best first. Without them
// the families resolve to DejaVu Sans, which is too wide for the boxes.
const QStringList arialStandIns{"Liberation Sans", "Arimo", "Helvetica"};
const QStringList msSansSerifStandIns{"Arial", "Liberation Sans", "Arimo", "Helvetica"};

// The families the layout names, as the installed fonts have them; set at start-up.
QString arialFamily = QStringLiteral("Arial");
QString msSansSerifFamily = QStringLiteral("MS Sans Serif");

QFont layoutFont(const QString &family, int weight, bool underline) {
    QFont font(family);
    font.setPointSizeF(layoutPointSize);
    font.setWeight(QFont::Weight(weight));
    font.setUnderline(underline);
    return font;
}

// The family that the font database settles on for a name of the layout: the name itself where
// it is installed, or else its first installed stand-in, as Qt's own matching takes them. Asked
// for a family that is not installed, Qt also sorts all of fontconfig's fallbacks for the name
// (and again for the stand-in it found) at every new size and weight, only to try the stand-ins
// first; that sort cost more than the rest of making the window's fonts. A font of the
// installed family is found at once, and it is the same face. Where none is installed the name
// stays, and Qt matches it as before.
QString installedFamily(const QString &family, const QStringList &standIns,
                        const QStringList &installed) {
    const auto isInstalled = [&installed](const QString &name) {
        return std::any_of(installed.begin(), installed.end(), [&name](const QString &entry) {
            // A family that several foundries make is listed once for each, as "Name [Foundry]".
            const qsizetype foundry = entry.indexOf(QLatin1String(" ["));
            return QStringView(entry)
                       .left(foundry < 0 ? entry.size() : foundry)
                       .compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (isInstalled(family)) {
        return family;
    }
    const auto standIn = std::find_if(standIns.begin(), standIns.end(), isInstalled);
    return standIn != standIns.end() ? *standIn : family;
}
} // namespace

void installProductFonts() {
    // The stand-ins stay substitutions too, for a font made from the layout's names elsewhere.
    QFont::insertSubstitutions("Arial", arialStandIns);
    QFont::insertSubstitutions("MS Sans Serif", msSansSerifStandIns);
    const QStringList installed = QFontDatabase::families();
    arialFamily = installedFamily(QStringLiteral("Arial"), arialStandIns, installed);
    msSansSerifFamily =
        installedFamily(QStringLiteral("MS Sans Serif"), msSansSerifStandIns, installed);
    QApplication::setFont(arialFont());
}

QFont aboutWindowFont() {
    QFont font = arialFont();
    font.setPointSizeF(7.5);
    return font;
}

QFont arialFont(bool underline) {
    return layoutFont(arialFamily, QFont::Normal, underline);
}

QFont msSansSerifFont(bool bold, bool underline) {
    return layoutFont(msSansSerifFamily, bold ? QFont::Bold : QFont::Normal, underline);
}

} // namespace ui

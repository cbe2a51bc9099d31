// How the windows look whatever the desktop does to them, read back from what they paint: one
// light look under any desktop palette, every text readable and every part of a control standing
// out from what it stands on, the layout's fonts under another application font, focus marks
// that show on any colour, and at any scale (this program runs again under QT_SCALE_FACTOR 1.5
// and 2) whole borders, unblurred artwork and positions in unscaled twips. It runs once more
// under the desktop theme qt6ct (QT_QPA_PLATFORMTHEME=qt6ct), its "darker" scheme handed over by
// the theme's own plugin.
#include "storedentries.h"
#include "support/contrastratio.h"
#include "support/form1fixture.h"
#include "ui/about/form2.h"
#include "ui/main/chartbox.h"

#include <QBackingStore>
#include <QDir>
#include <QGlyphRun>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

using testsupport::contrast;
using testsupport::edgeContrast;
using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::showWorkedExample;

namespace {

// The colour most of the image shows: what its text stands on.
QColor background(const QImage &image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                      return a.second < b.second;
                  })->first);
}

// The strongest contrast that any pixel of the image makes with `against`.
double strongestContrast(const QImage &image, const QColor &against) {
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, contrast(QColor(image.pixel(x, y)), against));
        }
    }
    return best;
}

// What `control` shows, cut from its window's painted image (so that a label without a
// background of its own shows what it stands on).
QImage painted(QWidget *control) {
    QWidget *window = control->window();
    const QImage image = window->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRect logical(control->mapTo(window, QPoint(0, 0)), control->size());
    return image.copy(QRect((logical.topLeft() * scale), logical.size() * scale));
}

// What a control, a cell or a caption of the main window shows, cut from the window's image.
QImage painted(const Form1Fixture &f, const QString &name) {
    const QImage image = f.form->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRect logical = f.rectInWindow(name);
    return image.copy(QRect((logical.topLeft() * scale), logical.size() * scale));
}

// What the screen shows of a window: the picture in its backing store, which the window system is
// handed (null where that is not an image).
QImage onScreen(QWidget *window) {
    QPaintDevice *device = window->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) {
        return QImage();
    }
    return static_cast<QImage *>(device)->convertToFormat(QImage::Format_RGB32);
}

// What a fresh paint of the whole window shows.
QImage paintedAfresh(QWidget *window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of a window differ.
QRect differing(const QImage &a, const QImage &b) {
    if (a.size() != b.size()) {
        return a.rect() | b.rect();
    }
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    return where;
}

QString describe(const QRect &where, const QString &what = "the screen and a fresh paint") {
    return QString("%1 differ in %2,%3 %4x%5 (device pixels)")
        .arg(what)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

// The middle of a part of a scroll bar, in the bar's coordinates.
QPoint partOf(QScrollBar *bar, QStyle::SubControl part) {
    return testsupport::scrollBarPart(bar, part).center();
}

using Change = std::function<void(Form1Fixture &)>;

// Whether the chart puts a caption's hex text together from its digits' pixels: where its box
// (in the chart) stands on whole device pixels, at a scale whose arithmetic is exact (a power of
// two).
bool fromDigitsPixels(const QWidget *chart, const QRect &caption) {
    const qreal scale = chart->devicePixelRatioF();
    const QPointF at = QPointF(chart->mapTo(chart->window(), caption.topLeft())) * scale;
    return std::exp2(std::round(std::log2(scale))) == scale && at == QPointF(at.toPoint());
}

// A picture box that shows the focus mark whether or not it has the focus: what a focused cell
// would paint alone.
class MarkedBox : public ui::PictureBox {
public:
    using ui::PictureBox::PictureBox;
    bool marked = false;

protected:
    bool showsFocusMark() const override { return marked; }
};

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(239, 240, 241));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(239, 240, 241));
    dark.setColor(QPalette::Button, QColor(49, 54, 59));
    dark.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    dark.setColor(QPalette::Dark, QColor(20, 20, 20));
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Mid, QColor(60, 60, 60));
    return dark;
}

// Whether this run is under the desktop theme qt6ct, as its theme plugin.
bool underQt6ct() {
    return qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == "qt6ct";
}

// Where qt6ct keeps its colour schemes ("darker", "airy", ...).
QString qt6ctSchemePath(const QString &name) {
    return "/usr/share/qt6ct/colors/" + name + ".conf";
}

// A colour scheme of the desktop theme qt6ct as its theme plugin reads it: each group's colours
// in the order of QPalette's roles. None where qt6ct is not installed.
std::optional<QPalette> qt6ctScheme(const QString &name) {
    const QString path = qt6ctSchemePath(name);
    if (!QFile::exists(path)) {
        return std::nullopt;
    }
    QSettings file(path, QSettings::IniFormat);
    QPalette scheme;
    for (const auto &[group, key] :
         {std::pair{QPalette::Active, "ColorScheme/active_colors"},
          std::pair{QPalette::Inactive, "ColorScheme/inactive_colors"},
          std::pair{QPalette::Disabled, "ColorScheme/disabled_colors"}}) {
        const QStringList colours = file.value(key).toStringList();
        if (colours.size() != QPalette::NColorRoles) {
            return std::nullopt;
        }
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            scheme.setColor(group, QPalette::ColorRole(role), QColor(colours.at(role)));
        }
    }
    return scheme;
}

// The palettes that a desktop may hand the program: "" its own, as this run has it; "dark" one
// made by hand; or one of qt6ct's schemes (none where qt6ct is not installed).
std::optional<QPalette> desktopPalette(const QString &name) {
    if (name.isEmpty()) {
        return QApplication::palette();
    }
    return name == "dark" ? darkPalette() : qt6ctScheme(name);
}

void addDesktopPaletteRows(bool withOwn = true) {
    QTest::addColumn<QString>("desktop");
    if (withOwn) {
        QTest::newRow("the desktop's own palette") << QString();
    }
    QTest::newRow("a dark palette") << "dark";
    QTest::newRow("qt6ct darker") << "darker";
    QTest::newRow("qt6ct airy") << "airy";
}

// The application's palette set as a desktop theme sets it, for as long as this lives.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(before_); }

private:
    const QPalette before_;
};

// Sets the row's desktop palette in `scope`, or skips the row where qt6ct is not installed.
#define SET_DESKTOP_PALETTE(scope)                                                                 \
    QFETCH(QString, desktop);                                                                      \
    const std::optional<QPalette> desktopColours = desktopPalette(desktop);                        \
    if (!desktopColours) {                                                                         \
        QSKIP("qt6ct's colour schemes are not installed (Debian: qt6ct)");                         \
    }                                                                                              \
    const ApplicationPalette scope(*desktopColours)

// The window's own controls of a kind that it shows (not those of a window inside it, as the
// About window is, nor the colour editor, which stands in the read-out's place only while the
// user types).
template <typename Control> QList<Control *> controlsOf(QWidget *window) {
    QList<Control *> found = window->findChildren<Control *>();
    found.removeIf(
        [window](Control *control) { return control->window() != window || control->isHidden(); });
    return found;
}

// A place in a control, in its logical pixels (a whole number is a pixel's top-left corner), as
// the device pixel of its window's image `scale` that holds it.
QPoint devicePixel(const QWidget *control, QPointF logical, qreal scale) {
    const QPointF at =
        (QPointF(control->mapTo(control->window(), QPoint(0, 0))) + logical + QPointF(0.5, 0.5)) *
        scale;
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

// A part of a control, named, and its contrast as measured.
struct Measured {
    QString part;
    double ratio;
};

// The parts of a window's controls that show what they are and what state they are in, each
// measured in the window's painted image against what it stands on: the bars' arrows against
// their buttons, the bars' edges and their thumbs' edges against what lies on either side, the
// options' circles, the chosen option's circle against the others', the borders of the text
// boxes and the push buttons.
QList<Measured> controlParts(QWidget *window) {
    const QImage image = window->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    QList<Measured> parts;
    const auto name = [](const QWidget *control, const char *part) {
        return control->window()->objectName() + "/" + control->objectName() + " " + part;
    };
    const auto edge = [&](const QWidget *control, const char *part, QPointF outside,
                          QPointF inside) {
        parts << Measured{name(control, part),
                          edgeContrast(image, devicePixel(control, outside, scale),
                                       devicePixel(control, inside, scale))};
    };

    for (QScrollBar *bar : controlsOf<QScrollBar>(window)) {
        const QRect sub = testsupport::scrollBarPart(bar, QStyle::SC_ScrollBarSubLine);
        const QRect add = testsupport::scrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
        const QRect thumb = testsupport::scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        for (const auto &[button, part] : {std::pair{sub, "left arrow"}, {add, "right arrow"}}) {
            const QRect inside = button.adjusted(2, 2, -2, -2);
            const QImage shown = image.copy(QRect(devicePixel(bar, inside.topLeft(), scale),
                                                  devicePixel(bar, inside.bottomRight(), scale)));
            parts << Measured{name(bar, part), strongestContrast(shown, background(shown))};
        }
        // The groove's edges where it is widest, away from the thumb.
        const qreal groove = thumb.left() - sub.right() > add.left() - thumb.right()
                                 ? (sub.right() + thumb.left()) / 2.0
                                 : (thumb.right() + add.left()) / 2.0;
        const qreal h = bar->height(), w = bar->width(), mid = h / 2;
        edge(bar, "top edge", {groove, -2}, {groove, mid});
        edge(bar, "bottom edge", {groove, h + 1}, {groove, mid});
        edge(bar, "left end", {-2, mid}, {2, mid});
        edge(bar, "right end", {w + 1, mid}, {w - 3, mid});
        edge(bar, "thumb's left edge", {thumb.left() - 3.0, mid},
             {QRectF(thumb).center().x(), mid});
        edge(bar, "thumb's right edge", {thumb.right() + 3.0, mid},
             {QRectF(thumb).center().x(), mid});
    }

    QList<QColor> centres; // of the options' circles, the chosen one first
    for (QRadioButton *option : controlsOf<QRadioButton>(window)) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRectF circle =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        const QPointF c = circle.center() - QPointF(0.5, 0.5); // the pixel at the centre
        const QColor centre = image.pixelColor(devicePixel(option, c, scale));
        if (option->isChecked()) {
            centres.prepend(centre);
            continue;
        }
        centres.append(centre);
        // Into an empty circle, to its middle.
        edge(option, "circle, left", {circle.left() - 2, c.y()}, c);
        edge(option, "circle, top", {c.x(), circle.top() - 2}, c);
    }
    for (qsizetype i = 1; i < centres.size(); ++i) {
        parts << Measured{window->objectName() + " the chosen option against option " +
                              QString::number(i),
                          contrast(centres.front(), centres.at(i))};
    }

    QList<QWidget *> boxes;
    for (QLineEdit *box : controlsOf<QLineEdit>(window)) {
        boxes << box;
    }
    for (QPushButton *button : controlsOf<QPushButton>(window)) {
        boxes << button;
    }
    for (QWidget *box : boxes) {
        // Along each side, away from the text.
        const qreal w = box->width(), h = box->height(), x = 0.8 * w, y = h / 2;
        edge(box, "border, top", {x, -2}, {x, y});
        edge(box, "border, bottom", {x, h + 1}, {x, y});
        edge(box, "border, left", {-2, y}, {2, y});
        edge(box, "border, right", {w + 1, y}, {w - 3, y});
    }
    return parts;
}

// The window's texts: the labels, the options, the text boxes and the push buttons.
QList<QWidget *> texts(QWidget *window) {
    QList<QWidget *> found;
    for (QLabel *label : controlsOf<QLabel>(window)) {
        if (label->pixmap().isNull() && !label->text().trimmed().isEmpty()) {
            found << label;
        }
    }
    for (QRadioButton *option : controlsOf<QRadioButton>(window)) {
        found << option;
    }
    for (QLineEdit *box : controlsOf<QLineEdit>(window)) {
        found << box;
    }
    for (QPushButton *button : controlsOf<QPushButton>(window)) {
        found << button;
    }
    return found;
}

// What a text stands on and the text itself: a label's or an option's whole box, a text box's
// or a button's inside its border.
QImage textArea(QWidget *text) {
    const QImage image = painted(text);
    if (qobject_cast<QLabel *>(text) || qobject_cast<QRadioButton *>(text)) {
        return image;
    }
    const int border = qCeil(3 * image.devicePixelRatio());
    return image.copy(image.rect().adjusted(border, border, -border, -border));
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestLook : public QObject {
    Q_OBJECT
public:
    // Under qt6ct the theme reads its settings as the application starts: it finds them in a
    // folder of this run's own, where they name the "darker" scheme, and never the user's.
    static void initMain() {
        if (!underQt6ct()) {
            return;
        }
        static QTemporaryDir settings;
        QDir(settings.path()).mkdir("qt6ct");
        QSettings conf(settings.path() + "/qt6ct/qt6ct.conf", QSettings::IniFormat);
        conf.setValue("Appearance/custom_palette", true);
        conf.setValue("Appearance/color_scheme_path", qt6ctSchemePath("darker"));
        conf.setValue("Appearance/style", "Fusion");
        conf.sync();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    }

private slots:
    void initTestCase() {
        if (underQt6ct()) {
            // The theme hands the application its palette once the event loop runs.
            QCoreApplication::processEvents();
            if (QApplication::style()->objectName() != "qt6ct-style") {
                QSKIP("qt6ct's theme plugin is not installed (Debian: qt6ct)");
            }
            const std::optional<QPalette> darker = qt6ctScheme("darker");
            QVERIFY(darker);
            QCOMPARE(QApplication::palette().color(QPalette::Window),
                     darker->color(QPalette::Window));
        }
        testsupport::prepareTestApplication();
    }

    // Under any desktop palette every text stands out from what it stands on by at least 4.5 to
    // 1; the read-out, the captions and the blue lines above all.
    void everyTextReadable_data() { addDesktopPaletteRows(); }
    void everyTextReadable() {
        SET_DESKTOP_PALETTE(palette);
        FORM1_FIXTURE(f);
        f.form->RefreshChart(237, 134, 199, 3, 4);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        for (QWidget *window :
             {static_cast<QWidget *>(f.form.get()), static_cast<QWidget *>(about)}) {
            for (QWidget *text : texts(window)) {
                const QImage image = textArea(text);
                const double ratio = strongestContrast(image, background(image));
                QVERIFY2(ratio >= 4.5, qPrintable(window->objectName() + "/" + text->objectName() +
                                                  ": " + QString::number(ratio, 'f', 2)));
            }
        }
    }

    // Under any desktop palette every part of a control that shows what it is or what state it
    // is in stands out from what it stands on by at least 3 to 1.
    void everyControlPartStandsOut_data() { addDesktopPaletteRows(); }
    void everyControlPartStandsOut() {
        SET_DESKTOP_PALETTE(palette);
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QStringList faint;
        int measured = 0;
        for (QWidget *window :
             {static_cast<QWidget *>(f.form.get()), static_cast<QWidget *>(about)}) {
            for (const Measured &part : controlParts(window)) {
                ++measured;
                if (part.ratio < 3) {
                    faint << part.part + ": " + QString::number(part.ratio, 'f', 2);
                }
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
        // The bars, the options, the range box and the buttons were all found.
        QVERIFY2(measured >= 3 * 8 + 2 * 2 + 2 + 4 * 4, qPrintable(QString::number(measured)));
    }

    // The windows look the same, pixel for pixel, whatever palette the desktop hands the
    // program: its controls do not turn dark, nor its range box grey, in the light windows.
    void oneLookUnderEveryDesktopPalette_data() { addDesktopPaletteRows(false); }
    void oneLookUnderEveryDesktopPalette() {
        // Both windows as the worked example leaves them; none if they do not come up.
        const auto look = []() -> std::pair<QImage, QImage> {
            Form1Fixture f;
            if (!f.ok) {
                return {};
            }
            showWorkedExample(f);
            const QImage main = paintedAfresh(f.form.get());
            ui::Form2 *about = openAbout(f);
            return {main, about ? paintedAfresh(about) : QImage()};
        };
        const auto [ownMain, ownAbout] = look();
        QVERIFY(!ownAbout.isNull());
        SET_DESKTOP_PALETTE(palette);
        const auto [main, about] = look();
        QVERIFY(!about.isNull());
        const QString what = "the look under this palette and under the desktop's own";
        QVERIFY2(differing(main, ownMain).isEmpty(),
                 qPrintable(describe(differing(main, ownMain), "Form1: " + what)));
        QVERIFY2(differing(about, ownAbout).isEmpty(),
                 qPrintable(describe(differing(about, ownAbout), "Form2: " + what)));
    }

    // A desktop theme's font, set before the windows open or while they are open, does not
    // replace the layout's fonts, and every text keeps fitting its box.
    void theLayoutsFontsStayUnderAnotherApplicationFont() {
        const QFont before = QApplication::font();
        QApplication::setFont(QFont("DejaVu Serif", 14));
        {
            FORM1_FIXTURE(f);
            ui::Form2 *about = openAbout(f);
            QVERIFY(about);
            QApplication::setFont(QFont("DejaVu Sans Mono", 16));
            for (QWidget *window :
                 {static_cast<QWidget *>(f.form.get()), static_cast<QWidget *>(about)}) {
                for (QWidget *text : texts(window)) {
                    const QString name = window->objectName() + "/" + text->objectName();
                    QVERIFY2(QFontInfo(text->font()).family() == "Liberation Sans",
                             qPrintable(name + ": " + QFontInfo(text->font()).family()));
                    QVERIFY2(text->font().pointSizeF() <= 8.25, qPrintable(name));
                    if (auto *label = qobject_cast<QLabel *>(text)) {
                        const QRect needed = label->fontMetrics().boundingRect(
                            label->contentsRect(),
                            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                            label->text());
                        QVERIFY2(label->contentsRect().contains(needed), qPrintable(name));
                    }
                }
            }
        }
        QApplication::setFont(before);
    }

    // Every control that takes the focus shows it, clearly, on whatever colour it holds, when the
    // keyboard brings the focus to it.
    void focusMarksShowOnAnyColour_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("fill"); // the colour given to the chart (invalid: leave it)
        QTest::newRow("cell on white") << "Picture1(1)" << QColor(255, 255, 255);
        QTest::newRow("cell on black") << "Picture1(1)" << QColor(0, 0, 0);
        QTest::newRow("cell on mid grey") << "Picture1(1)" << QColor(119, 119, 119);
        QTest::newRow("cell on blue") << "Picture1(1)" << QColor(0, 0, 255);
        QTest::newRow("swatch on yellow") << "Picture34" << QColor(255, 255, 0);
        QTest::newRow("chart panel") << "MainPic" << QColor();
        QTest::newRow("bar") << "hsbGreen" << QColor();
        QTest::newRow("option") << "Option1" << QColor(); // the one chosen, which Tab reaches
        QTest::newRow("range box") << "Text1" << QColor();
        QTest::newRow("push button") << "Command2" << QColor();
        QTest::newRow("web link") << "Label34" << QColor();
    }
    void focusMarksShowOnAnyColour() {
        QFETCH(QString, control);
        QFETCH(QColor, fill);
        FORM1_FIXTURE(f);
        if (fill.isValid()) {
            f.form->RefreshChart(std::int16_t(fill.red()), std::int16_t(fill.green()),
                                 std::int16_t(fill.blue()), 7, 8);
            f.form->RefreshChart(std::int16_t(fill.red()), std::int16_t(fill.green()),
                                 std::int16_t(fill.blue()), 1, 0);
        }
        f.child("Command1")->setFocus();
        const QImage unfocused = painted(f, control);
        // Tab, along the window's tab chain, until the focus reaches the control.
        for (int presses = 0; presses < 100 && f.focusedName() != control; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(f.focusedName(), control);
        const QImage focused = painted(f, control);
        const QColor around = background(unfocused);
        int changed = 0;
        double strongest = 1;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                    ++changed;
                    strongest = std::max(strongest, contrast(QColor(focused.pixel(x, y)), around));
                }
            }
        }
        QVERIFY2(changed >= 20, qPrintable(QString::number(changed) + " pixels"));
        QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest, 'f', 2)));
    }

    // After each kind of change the screen shows what a fresh paint of the whole window shows:
    // the chart repaints what it paints for its cells and captions whenever one of them changes
    // its look, which their own updates, being off, do not.
    void theScreenKeepsUpWithEveryChange_data() {
        QTest::addColumn<Change>("change");
        const auto bar = [](Form1Fixture &f, const char *name) {
            return f.child<QScrollBar>(name);
        };
        QTest::newRow("as it comes up") << Change([](Form1Fixture &) {});
        // Nothing changed, and the window paints every control again at once.
        QTest::newRow("the whole window painted again")
            << Change([](Form1Fixture &f) { f.form->repaint(); });
        QTest::newRow("a bar's value set by the program")
            << Change([=](Form1Fixture &f) { bar(f, "hsbRed")->setValue(200); });
        QTest::newRow("a thumb dragged, the button still down") << Change([=](Form1Fixture &f) {
            QScrollBar *green = bar(f, "hsbGreen");
            const QPoint thumb = partOf(green, QStyle::SC_ScrollBarSlider);
            QTest::mousePress(green, Qt::LeftButton, {}, thumb);
            QTest::mouseMove(green, thumb + QPoint(60, 0));
        });
        QTest::newRow("an arrow held down") << Change([=](Form1Fixture &f) {
            QScrollBar *blue = bar(f, "hsbBlue");
            QTest::mousePress(blue, Qt::LeftButton, {}, partOf(blue, QStyle::SC_ScrollBarAddLine));
        });
        QTest::newRow("an arrow pressed and let go") << Change([=](Form1Fixture &f) {
            QScrollBar *blue = bar(f, "hsbBlue");
            QTest::mouseClick(blue, Qt::LeftButton, {}, partOf(blue, QStyle::SC_ScrollBarAddLine));
        });
        QTest::newRow("the pointer resting on an arrow") << Change([=](Form1Fixture &f) {
            QScrollBar *red = bar(f, "hsbRed");
            QTest::mouseMove(red, partOf(red, QStyle::SC_ScrollBarSubLine));
        });
        QTest::newRow("the pointer moved from an arrow onto the thumb")
            << Change([=](Form1Fixture &f) {
                   QScrollBar *red = bar(f, "hsbRed");
                   QTest::mouseMove(red, partOf(red, QStyle::SC_ScrollBarSubLine));
                   QTest::mouseMove(red, partOf(red, QStyle::SC_ScrollBarSlider));
               });
        QTest::newRow("a bar moved by a key") << Change([=](Form1Fixture &f) {
            bar(f, "hsbGreen")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar(f, "hsbGreen"), Qt::Key_Right);
        });
        QTest::newRow("an option chosen by its access key") << Change(
            [](Form1Fixture &f) { QTest::keyClick(f.form.get(), Qt::Key_G, Qt::AltModifier); });
        QTest::newRow("a step typed")
            << Change([](Form1Fixture &f) { QTest::keyClick(f.child("Text1"), Qt::Key_3); });
        QTest::newRow("a cell clicked into focus")
            << Change([](Form1Fixture &f) { f.click("Picture1(5)"); });
        QTest::newRow("the focus tabbed on from a cell") << Change([](Form1Fixture &f) {
            f.click("Picture1(5)");
            QTest::keyClick(f.chart(), Qt::Key_Tab);
        });
        QTest::newRow("the focus moved by an arrow") << Change([](Form1Fixture &f) {
            f.click("Picture1(5)");
            QTest::keyClick(f.chart(), Qt::Key_Right);
        });
        QTest::newRow("the focus from a cell to the chart itself") << Change([](Form1Fixture &f) {
            f.click("Picture1(1)");
            QTest::keyClick(f.chart(), Qt::Key_Backtab);
        });
        QTest::newRow("the focus from a cell to a caption's place, the chart's")
            << Change([](Form1Fixture &f) {
                   f.click("Picture1(5)");
                   f.click("Label1(5)");
               });
        QTest::newRow("the focus gone from a cell to a bar") << Change([](Form1Fixture &f) {
            f.click("Picture1(5)");
            f.child("hsbRed")->setFocus(Qt::TabFocusReason);
        });
        QTest::newRow("the focus on the web link")
            << Change([](Form1Fixture &f) { f.child("Label34")->setFocus(Qt::TabFocusReason); });
        QTest::newRow("the focus on a button")
            << Change([](Form1Fixture &f) { f.child("Command2")->setFocus(Qt::TabFocusReason); });
        QTest::newRow("the About window in front")
            << Change([](Form1Fixture &f) { QVERIFY(openAbout(f)); });
        QTest::newRow("a dark desktop palette")
            << Change([](Form1Fixture &) { QApplication::setPalette(darkPalette()); });
    }
    void theScreenKeepsUpWithEveryChange() {
        QFETCH(Change, change);
        if (QGuiApplication::platformName() != "offscreen") {
            QSKIP("reads the backing store, which the offscreen platform keeps as an image");
        }
        const QPalette palette = QApplication::palette();
        {
            FORM1_FIXTURE(f);
            showWorkedExample(f);
            QWidget *window = f.form.get();
            QTRY_VERIFY2(differing(onScreen(window), paintedAfresh(window)).isEmpty(),
                         qPrintable(describe(differing(onScreen(window), paintedAfresh(window)))));
            change(f);
            QTRY_VERIFY2(differing(onScreen(window), paintedAfresh(window)).isEmpty(),
                         qPrintable(describe(differing(onScreen(window), paintedAfresh(window)))));
        }
        QApplication::setPalette(palette);
    }

    // The chart paints each of its cells and captions as the control it stands for would paint
    // itself, a bordered picture box and a label, nothing outside the box: around each one the
    // window shows the chart's white and, in its box, what the control paints alone. (A box whose
    // place falls between device pixels is painted with the window's rounding and is left out.)
    // A caption is cut at its box by a clip of its own only where it is laid out or painted as
    // glyphs and reaches past it: captions put together from their digits' pixels are cut without
    // one.
    void theChartPaintsItsControlsAsTheyWould_data() {
        QTest::addColumn<Change>("change");
        // Captions painted under a clip of their own where they are painted as glyphs, and
        // whether their hex texts are put together from their digits' pixels instead.
        QTest::addColumn<int>("clipped");
        QTest::addColumn<bool>("hex");
        QTest::newRow("the worked example") << Change([](Form1Fixture &) {}) << 0 << true;
        QTest::newRow("captions in a font too large for their boxes")
            << Change([](Form1Fixture &f) {
                   QFont large = f.chart()->captionFont();
                   large.setPointSize(16);
                   f.chart()->setCaptionFont(large);
               })
            << 32 << true;
    }
    void theChartPaintsItsControlsAsTheyWould() {
        QFETCH(Change, change);
        QFETCH(int, clipped);
        QFETCH(bool, hex);
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        f.focus("Picture1(3)");
        QTRY_COMPARE(f.focusedCell(), std::optional(3));
        change(f);
        ui::ChartBox *chart = f.chart();
        const int clippedBefore = chart->captionPainter().textsClipped();
        const QImage window = f.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int fromPixels = 0;
        for (int i = 1; i <= 32; ++i) {
            fromPixels += hex && !chart->captionPainter().pixelsSetAside() &&
                          fromDigitsPixels(chart, chart->Label1(i).rect);
        }
        QCOMPARE(chart->captionPainter().textsClipped() - clippedBefore,
                 std::max(0, clipped - fromPixels));
        // The controls the cells and captions stand for, in the chart as they would stand.
        MarkedBox cell(chart);
        cell.setBordered(true);
        QLabel caption(chart);
        caption.setFont(chart->captionFont());
        caption.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui::setBackgroundColour(&caption, Qt::white);
        const qreal scale = window.devicePixelRatio();
        const int margin = 2 * qCeil(scale);
        int compared = 0;
        for (int i = 1; i <= 32; ++i) {
            cell.setBackColor(chart->Picture1(i).backColor);
            cell.marked = i == 3;
            caption.setText(chart->Label1(i).text);
            for (const auto &[control, box] :
                 {std::pair<QWidget *, QRect>{&cell, chart->Picture1(i).rect},
                  std::pair<QWidget *, QRect>{&caption, chart->Label1(i).rect}}) {
                const QString name =
                    control == &cell ? chart->Picture1(i).name : chart->Label1(i).name;
                control->setGeometry(box);
                const QPointF at = QPointF(chart->mapTo(f.form.get(), box.topLeft())) * scale;
                if (at != QPointF(at.toPoint())) {
                    continue;
                }
                const QSize size = (QSizeF(box.size()) * scale).toSize();
                QImage expected(size.grownBy(QMargins(margin, margin, margin, margin)),
                                QImage::Format_RGB32);
                expected.fill(Qt::white);
                QPixmap alone(size);
                alone.setDevicePixelRatio(scale);
                control->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
                QImage aloneImage = alone.toImage();
                aloneImage.setDevicePixelRatio(1); // drawn pixel for pixel
                QPainter(&expected).drawImage(margin, margin, aloneImage);
                const QRect place =
                    QRect(at.toPoint(), size).adjusted(-margin, -margin, margin, margin);
                const QRect off = differing(window.copy(place), expected);
                QVERIFY2(off.isEmpty(), qPrintable(name + ": " + describe(off)));
                ++compared;
            }
        }
        QVERIFY2(compared >= 32, qPrintable(QString::number(compared)));
    }

    // The captions come from the glyph table rather than the text layout: the table places each
    // caption's glyphs where the layout places them, and a paint of the chart puts all 32
    // together from their digits' pixels, made from the table's glyphs, or, for a caption whose
    // box falls between device pixels, paints the table's glyphs (both look the same as the
    // layout's text).
    void theCaptionsArePaintedFromTheGlyphTable() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        ui::ChartBox *chart = f.chart();
        ui::HexTextPainter &hex = chart->captionPainter();
        int onWholePixels = 0;
        for (int i = 1; i <= 32; ++i) {
            const QString text = chart->Label1(i).text;
            QTextLayout layout(text, chart->captionFont(), chart);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = line.glyphRuns();
            QVERIFY(!runs.isEmpty() && !runs.front().positions().isEmpty());
            const QPointF first = runs.front().positions().front();
            QList<QPointF> laidOut;
            for (const QGlyphRun &run : runs) {
                for (const QPointF &place : run.positions()) {
                    laidOut << place - first;
                }
            }
            const std::optional<QList<QPointF>> fromTable =
                hex.placesFromTable(text, chart->captionFont(), *chart);
            QVERIFY2(fromTable, qPrintable(chart->Label1(i).name + " " + text));
            QCOMPARE(*fromTable, laidOut);
            onWholePixels += fromDigitsPixels(chart, chart->Label1(i).rect);
        }
        const int pixelsBefore = hex.textsFromPixels();
        const int glyphsBefore = hex.textsFromTable();
        chart->repaint();
        // Text smoothed by subpixels is painted so only on a window: there the glyphs are painted.
        const int fromPixels = hex.pixelsSetAside() ? 0 : onWholePixels;
        QCOMPARE(hex.textsFromPixels() - pixelsBefore, fromPixels);
        QCOMPARE(hex.textsFromTable() - glyphsBefore, 32 - fromPixels);
    }

    // The borders of the cells and the swatch are whole screen pixels, the same on every side,
    // with none of the fill outside them.
    void bordersAreWholeAtThisScale() {
        FORM1_FIXTURE(f);
        f.form->RefreshChart(255, 255, 255, 1, 8); // the swatch and cell 1 white
        const qreal scale = f.form->devicePixelRatioF();
        const int line = std::max(1, qRound(scale));
        for (const char *name : {"Picture1(1)", "Picture34"}) {
            const QImage image = painted(f, name);
            const QColor white(255, 255, 255);
            const int midX = image.width() / 2, midY = image.height() / 2;
            const auto borderRun = [&](int x, int y, int dx, int dy) {
                int run = 0;
                while (QColor(image.pixel(x, y)) != white && run < 10) {
                    ++run;
                    x += dx;
                    y += dy;
                }
                return run;
            };
            const QList<int> sides{
                borderRun(0, midY, 1, 0), borderRun(image.width() - 1, midY, -1, 0),
                borderRun(midX, 0, 0, 1), borderRun(midX, image.height() - 1, 0, -1)};
            QCOMPARE(sides, QList<int>(4, line));
        }
    }

    // The pens and the spectrum are drawn pixel for pixel at any scale: nothing but the
    // pictures' own colours and the window behind them, no blurred in-between colours.
    void artworkIsNotBlurred() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        for (const auto &[name, file] : {std::pair{"Image1", ":/assets/pen-green.ico"},
                                         std::pair{"Image2", ":/assets/pen-cyan.ico"},
                                         std::pair{"Picture1", ":/assets/colour-band.bmp"}}) {
            QSet<QRgb> allowed;
            const QImage icon =
                QIcon(file).pixmap(QIcon(file).actualSize(QSize(98, 50)), 1.0).toImage();
            const QImage shown = painted(about->findChild<QWidget *>(name));
            const QColor behind = background(shown);
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    const QColor c = icon.pixelColor(x, y);
                    allowed << (c.alpha() == 0 ? behind.rgb() : c.rgb());
                }
            }
            allowed << behind.rgb();
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    QVERIFY2(allowed.contains(QColor(shown.pixel(x, y)).rgb()),
                             qPrintable(QString("%1 at %2,%3").arg(name).arg(x).arg(y)));
                }
            }
        }
    }

    // The window is the layout's size times the scale, and its position is kept in twips of the
    // unscaled layout (15 a logical pixel), so that a place stored at one scale restores at
    // another.
    void sizeAndPositionAtThisScale() {
        testsupport::store({{"top", "750"}, {"left", "1500"}});
        FORM1_FIXTURE(f, testsupport::Store::AsLeft);
        const qreal scale = f.form->devicePixelRatioF();
        QCOMPARE(f.form->grab().toImage().size(), (QSizeF(441, 385) * scale).toSize());
        QCOMPARE(f.form->pos(), QPoint(100, 50));
        f.form->close();
        QCOMPARE(testsupport::storedEntries().value("left"), QString("1500"));
        QCOMPARE(testsupport::storedEntries().value("top"), QString("750"));
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"

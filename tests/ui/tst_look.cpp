// How the windows look whatever the desktop does to them, read back from what they paint: every
// text readable under a dark palette, the layout's fonts under another application font, focus
// marks that show on any colour, and at any scale (this program runs again under
// QT_SCALE_FACTOR 1.5 and 2) whole borders, unblurred artwork and positions in unscaled twips.
#include "storedentries.h"
#include "support/form1fixture.h"
#include "ui/about/form2.h"
#include "ui/main/chartbox.h"

#include <QBackingStore>
#include <QGlyphRun>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::showWorkedExample;

namespace {

double luminance(const QColor &c) {
    const auto channel = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of two colours, 1 to 21, as the web's accessibility guidelines define it.
double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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

QString describe(const QRect &where) {
    return QString("the screen and a fresh paint differ in %1,%2 %3x%4 (device pixels)")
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

// The texts that stand on the window's own background or on one that the layout fixes: the
// labels and the options. (The push buttons are the desktop theme's own.)
QList<QWidget *> texts(QWidget *window) {
    QList<QWidget *> found;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->pixmap().isNull() && !label->text().trimmed().isEmpty()) {
            found << label;
        }
    }
    for (QRadioButton *option : window->findChildren<QRadioButton *>()) {
        found << option;
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // Under a dark desktop palette every text still stands out from what it stands on by at
    // least 4.5 to 1; the read-out, the captions and the blue lines above all.
    void everyTextReadableUnderADarkPalette() {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(darkPalette());
        {
            FORM1_FIXTURE(f);
            f.form->RefreshChart(237, 134, 199, 3, 4);
            ui::Form2 *about = openAbout(f);
            QVERIFY(about);
            for (QWidget *window :
                 {static_cast<QWidget *>(f.form.get()), static_cast<QWidget *>(about)}) {
                for (QWidget *text : texts(window)) {
                    const QImage image = painted(text);
                    const double ratio = strongestContrast(image, background(image));
                    QVERIFY2(ratio >= 4.5,
                             qPrintable(window->objectName() + "/" + text->objectName() + ": " +
                                        QString::number(ratio, 'f', 2)));
                }
            }
        }
        QApplication::setPalette(before);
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

    // Every control that takes the focus shows it, clearly, on whatever colour it holds.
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
        QWidget *widget = f.child(control);
        f.child("Command1")->setFocus();
        const QImage unfocused = painted(widget);
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        const QImage focused = painted(widget);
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
        QTest::newRow("a cell clicked into focus") << Change(
            [](Form1Fixture &f) { QTest::mouseClick(f.child("Picture1(5)"), Qt::LeftButton); });
        QTest::newRow("the focus tabbed on from a cell") << Change([](Form1Fixture &f) {
            QTest::mouseClick(f.child("Picture1(5)"), Qt::LeftButton);
            QTest::keyClick(f.child("Picture1(5)"), Qt::Key_Tab);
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

    // The chart paints each of its cells and captions as the control itself would paint it,
    // nothing outside the control's box: around each one the window shows the chart's white and,
    // in its box, what the control paints alone. (A control whose place falls between device
    // pixels is painted with the window's rounding and is left out.)
    void theChartPaintsItsControlsAsTheyWould() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        f.child("Picture1(3)")->setFocus();
        QTRY_VERIFY(f.child("Picture1(3)")->hasFocus());
        const QImage window = f.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = window.devicePixelRatio();
        const int margin = 2 * qCeil(scale);
        int compared = 0;
        for (int i = 1; i <= 32; ++i) {
            for (const QString &name :
                 {QString("Picture1(%1)").arg(i), QString("Label1(%1)").arg(i)}) {
                QWidget *control = f.child(name);
                const QPointF at = QPointF(control->mapTo(f.form.get(), QPoint())) * scale;
                if (at != QPointF(at.toPoint())) {
                    continue;
                }
                const QSize size = (QSizeF(control->size()) * scale).toSize();
                QImage expected(size.grownBy(QMargins(margin, margin, margin, margin)),
                                QImage::Format_RGB32);
                expected.fill(Qt::white);
                QPixmap alone(size);
                alone.setDevicePixelRatio(scale);
                control->setUpdatesEnabled(true);
                control->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
                control->setUpdatesEnabled(false);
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
    // caption's glyphs where the layout places them, and a paint of the chart paints all 32 from
    // it (a caption that the table cannot stand for would be laid out, looking the same).
    void theCaptionsArePaintedFromTheGlyphTable() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        auto *chart = f.child<ui::ChartBox>("MainPic");
        ui::HexTextPainter &hex = chart->captionPainter();
        for (int i = 1; i <= 32; ++i) {
            const QLabel *caption = f.child<QLabel>(QString("Label1(%1)").arg(i));
            QTextLayout layout(caption->text(), caption->font(), chart);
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
                hex.placesFromTable(caption->text(), caption->font(), *chart);
            QVERIFY2(fromTable, qPrintable(caption->objectName() + " " + caption->text()));
            QCOMPARE(*fromTable, laidOut);
        }
        const int before = hex.textsFromTable();
        chart->repaint();
        QCOMPARE(hex.textsFromTable() - before, 32);
    }

    // The borders of the cells and the swatch are whole screen pixels, the same on every side,
    // with none of the fill outside them.
    void bordersAreWholeAtThisScale() {
        FORM1_FIXTURE(f);
        f.form->RefreshChart(255, 255, 255, 1, 8); // the swatch and cell 1 white
        const qreal scale = f.form->devicePixelRatioF();
        const int line = std::max(1, qRound(scale));
        for (const char *name : {"Picture1(1)", "Picture34"}) {
            const QImage image = painted(f.child(name));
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

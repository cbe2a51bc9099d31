// The main window's make-up held against its layout tables: places in pixels (twips / 15), the
// tab chain driven with the Tab key, texts, fonts, colours, ranges, and texts that fit.
#include "support/form1fixture.h"
#include "support/twips.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/picturebox.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFrame>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <numeric>

using testsupport::Form1Fixture;
using testsupport::twips;

class TestForm1Layout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    void window() {
        FORM1_FIXTURE(f);
        QCOMPARE(f.form->windowTitle(), QString("Morvane RGB - Hex Color Chart Maker"));
        QCOMPARE(f.form->size(), QSize(441, 385)); // 6615 x 5775 twips
        QCOMPARE(f.form->minimumSize(), f.form->maximumSize());
        const Qt::WindowFlags flags = f.form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    // The window icon: the theme's pictures of the pen at every size from 16 to 256, each shown
    // at its own size; at 16 and 32 pixels they are the program's 16-colour pictures, as its
    // .ico holds them. They come from their bare pixels, in the format those are stored in: an
    // image file decoded at start-up would hand its pixmap over in another.
    void windowIcon() {
        FORM1_FIXTURE(f);
        const QIcon icon = f.form->windowIcon();
        QList<int> sides;
        for (const QSize &size : icon.availableSizes()) {
            QCOMPARE(size.height(), size.width());
            sides << size.width();
        }
        std::sort(sides.begin(), sides.end());
        QCOMPARE(sides, (QList<int>{16, 32, 48, 64, 128, 256}));

        QImageReader ico(MORVANE_ASSETS_DIR "/morvane-rgb.ico");
        int classic = 0;
        for (int i = 0; i < ico.imageCount(); ++i) {
            QVERIFY(ico.jumpToImage(i));
            const QImage own = ico.read().convertToFormat(QImage::Format_ARGB32);
            if (own.width() != 16 && own.width() != 32)
                continue;
            ++classic;
            QCOMPARE(icon.pixmap(own.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                     own);
        }
        QCOMPARE(classic, 2);
        for (const int side : sides) {
            const QImage png(
                QString(MORVANE_ASSETS_DIR "/hicolor/%1x%1/apps/example.morvane.MorvaneRGB.png")
                    .arg(side));
            QCOMPARE(png.size(), QSize(side, side));
            const QImage shown = icon.pixmap(png.size(), 1.0).toImage();
            QCOMPARE(shown.format(), QImage::Format_RGBA8888);
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                     png.convertToFormat(QImage::Format_ARGB32));
        }
    }

    void places_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Picture34") << "Picture34"
                                   << "Form1" << twips(5640, 3480, 855, 615);
        QTest::newRow("Frame1") << "Frame1"
                                << "Form1" << twips(120, 4560, 5055, 855);
        QTest::newRow("hsbBlue") << "hsbBlue"
                                 << "Form1" << twips(720, 4200, 4695, 255);
        QTest::newRow("hsbGreen") << "hsbGreen"
                                  << "Form1" << twips(720, 3840, 4695, 255);
        QTest::newRow("hsbRed") << "hsbRed"
                                << "Form1" << twips(720, 3480, 4695, 255);
        QTest::newRow("Command2") << "Command2"
                                  << "Form1" << twips(5280, 5040, 1215, 375);
        QTest::newRow("Command1") << "Command1"
                                  << "Form1" << twips(5280, 4680, 1215, 375);
        QTest::newRow("MainPic") << "MainPic"
                                 << "Form1" << twips(120, 120, 6375, 3255);
        QTest::newRow("Label40") << "Label40"
                                 << "Form1" << twips(5640, 4200, 855, 255);
        QTest::newRow("Label37") << "Label37"
                                 << "Form1" << twips(120, 4200, 735, 255);
        QTest::newRow("Label36") << "Label36"
                                 << "Form1" << twips(120, 3840, 855, 255);
        QTest::newRow("Label35") << "Label35"
                                 << "Form1" << twips(120, 3480, 855, 255);
        QTest::newRow("Label34") << "Label34"
                                 << "Form1" << twips(4080, 5520, 2415, 255);
        QTest::newRow("Label33") << "Label33"
                                 << "Form1" << twips(120, 5520, 3615, 255);
        QTest::newRow("Text1") << "Text1"
                               << "Frame1" << twips(4560, 240, 375, 285);
        QTest::newRow("Option3") << "Option3"
                                 << "Frame1" << twips(2280, 360, 855, 255);
        QTest::newRow("Option2") << "Option2"
                                 << "Frame1" << twips(1320, 360, 975, 255);
        QTest::newRow("Option1") << "Option1"
                                 << "Frame1" << twips(240, 360, 975, 255);
        QTest::newRow("Label38") << "Label38"
                                 << "Frame1" << twips(3360, 240, 1095, 495);
        QTest::newRow("first cell") << "Picture1(1)"
                                    << "MainPic" << twips(240, 240, 255, 255);
        QTest::newRow("first label") << "Label1(1)"
                                     << "MainPic" << twips(600, 240, 735, 255);
        QTest::newRow("cell 8") << "Picture1(8)"
                                << "MainPic" << twips(240, 2760, 255, 255);
        QTest::newRow("cell 9") << "Picture1(9)"
                                << "MainPic" << twips(1800, 240, 255, 255);
        QTest::newRow("last cell") << "Picture1(32)"
                                   << "MainPic" << twips(4920, 2760, 255, 255);
        QTest::newRow("last label") << "Label1(32)"
                                    << "MainPic" << twips(5280, 2760, 735, 255);
    }
    void places() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        FORM1_FIXTURE(f);
        const auto at = f.spot(name);
        QVERIFY2(at, qPrintable(name));
        // A control stands in its container, a cell or a caption in the chart that holds it.
        QWidget *control = f.child(name);
        QCOMPARE(control ? control->parentWidget()->objectName() : at.widget->objectName(), parent);
        QCOMPARE(control ? control->geometry() : at.rect, rect);
        QVERIFY(at.widget->isVisible());
        QVERIFY(at.widget->isEnabled());
    }

    // Cells run down four columns of eight, each label 360 twips right of its cell; all 64 lie
    // inside the chart panel, and there is no element 0.
    void chartArrays() {
        FORM1_FIXTURE(f);
        QVERIFY(!f.spot("Picture1(0)"));
        QVERIFY(!f.spot("Label1(0)"));
        QVERIFY(!f.spot("Picture1(33)"));
        // The chart is one control: its cells and captions are its own, not controls inside it.
        QVERIFY(f.chart()->findChildren<QWidget *>().isEmpty());
        const QRect panel = f.chart()->rect();
        for (int i = 1; i <= 32; ++i) {
            const int c = (i - 1) / 8, r = (i - 1) % 8;
            QCOMPARE(f.chart()->Picture1(i).rect, twips(240 + 1560 * c, 240 + 360 * r, 255, 255));
            QCOMPARE(f.chart()->Label1(i).rect, twips(600 + 1560 * c, 240 + 360 * r, 735, 255));
            QVERIFY(panel.contains(f.chart()->Label1(i).rect));
        }
        // The right edges share the 120-twip margin; the bottom labels end at the client's foot.
        for (const char *name :
             {"MainPic", "Picture34", "Label40", "Command1", "Command2", "Label34"}) {
            QCOMPARE(f.child(name)->geometry().right() + 1, 6495 / 15);
        }
        QCOMPARE(f.child("Label33")->geometry().bottom() + 1, 385);
    }

    // Tab visits the picture boxes, buttons, bars, the option group and the step box in
    // increasing tab index, then the web link; other labels and the frame are passed over.
    // Shift+Tab visits them all the other way round.
    void tabChain() {
        FORM1_FIXTURE(f);
        QStringList expected{"MainPic"};
        for (int i = 1; i <= 32; ++i) {
            expected << QString("Picture1(%1)").arg(i);
        }
        expected << "Command1"
                 << "Command2"
                 << "hsbRed"
                 << "hsbGreen"
                 << "hsbBlue"
                 << "Option1"
                 << "Text1"
                 << "Picture34"
                 << "Label34" // the web link, after every control of the layout
                 << "MainPic";
        f.child("MainPic")->setFocus();
        QTRY_VERIFY(f.chart()->hasFocus());
        QStringList visited{f.focusedName()};
        for (int n = 1; n < expected.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << f.focusedName();
        }
        QCOMPARE(visited, expected);
        QStringList back{f.focusedName()};
        for (int n = 1; n < expected.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back << f.focusedName();
        }
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(back, expected);
        // Backwards as well: Shift+Tab from the step box reaches the selected option.
        f.child("Text1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Option1"));
    }

    // Every tab index from 0 to 82 is the layout's for exactly one control, the arrays'
    // included: Picture1(1) 1, Label1(1) to Label1(10) 2 to 11, and so on.
    void tabIndicesAreEachUsedOnce() {
        FORM1_FIXTURE(f);
        QList<int> used;
        for (const QWidget *w : f.form->findChildren<QWidget *>()) {
            if (const QVariant tab = w->property("tabIndex"); tab.isValid()) {
                used << tab.toInt();
            }
        }
        for (int i = 1; i <= 32; ++i) {
            used << f.chart()->Picture1(i).tabIndex << f.chart()->Label1(i).tabIndex;
        }
        std::sort(used.begin(), used.end());
        QList<int> expected(83);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(used, expected);
        QCOMPARE(f.chart()->Picture1(25).tabIndex, 49);
        QCOMPARE(f.chart()->Label1(25).tabIndex, 50);
        QCOMPARE(f.chart()->Label1(11).tabIndex, 20);
    }

    void textsAndControls() {
        FORM1_FIXTURE(f);
        QCOMPARE(f.text("Label35"), QString("Red"));
        QCOMPARE(f.text("Label36"), QString("Green"));
        QCOMPARE(f.text("Label37"), QString("Blue"));
        QCOMPARE(f.text("Label38"), QString("Range (From 1 to 8)"));
        QVERIFY(f.child<QLabel>("Label38")->wordWrap());
        QCOMPARE(f.text("Label34"), QString("https://www.morvane.example"));
        QVERIFY(f.text("Label33").startsWith("Copyright"));
        QCOMPARE(f.child<QPushButton>("Command1")->text(), QString("&About"));
        QCOMPARE(f.child<QPushButton>("Command2")->text(), QString("E&xit"));
        QCOMPARE(f.child<QRadioButton>("Option1")->text(), QString("&Red"));
        QCOMPARE(f.child<QRadioButton>("Option2")->text(), QString("&Green"));
        QCOMPARE(f.child<QRadioButton>("Option3")->text(), QString("&Blue"));
        QVERIFY(f.child<QRadioButton>("Option1")->isChecked());
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString("8"));
        QCOMPARE(f.child<QLineEdit>("Text1")->maxLength(), std::numeric_limits<int>::max());
        for (const char *name : {"hsbRed", "hsbGreen", "hsbBlue"}) {
            auto *bar = f.child<ui::ChannelBar>(name);
            QCOMPARE(bar->orientation(), Qt::Horizontal);
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 255);
            QCOMPARE(bar->singleStep(), 1);
            QCOMPARE(bar->pageStep(), 16);
            QCOMPARE(bar->value(), 0);
        }
        // The bars lie above the caption labels that reach under their left ends.
        QWidget *form = f.form.get();
        QCOMPARE(form->childAt(f.child("hsbRed")->geometry().topLeft() + QPoint(2, 2)),
                 f.child("hsbRed"));
    }

    void fontsAndColours() {
        FORM1_FIXTURE(f);
        const QColor blue(0, 0, 255), white(255, 255, 255);
        for (const char *name : {"Label33", "Label34", "the captions"}) {
            const QFont font = f.child(name) ? f.child(name)->font() : f.chart()->captionFont();
            QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
            QCOMPARE(font.pointSizeF(), 8.25);
            QCOMPARE(font.weight(), QFont::Normal);
            QCOMPARE(font.underline(), QString(name) == "Label34");
        }
        // The default font of the other controls has Arial's metrics too.
        QCOMPARE(QFontInfo(f.child("Option1")->font()).family(), QString("Liberation Sans"));
        QCOMPARE(f.child("Label33")->palette().color(QPalette::WindowText), blue);
        QCOMPARE(f.child("Label34")->palette().color(QPalette::WindowText), blue);
        QCOMPARE(f.child("Label34")->cursor().shape(), Qt::PointingHandCursor);
        // White chart panel, white cell labels, white read-out, painted as such.
        const QImage image = f.form->grab().toImage();
        for (const char *name : {"Label1(5)", "Label40"}) {
            const QRect box = f.rectInWindow(name);
            QCOMPARE(image.pixelColor(box.topLeft() + QPoint(box.width() - 2, 1)), white);
        }
        QCOMPARE(image.pixelColor(f.child("MainPic")->geometry().topLeft() + QPoint(3, 3)), white);
    }

    // No text is clipped: each fits its box in the window's fonts, the wrapped range caption
    // in its two lines.
    void textsFitTheirBoxes() {
        FORM1_FIXTURE(f);
        for (QLabel *label : f.form->findChildren<QLabel *>()) {
            const QFontMetrics metrics(label->font());
            const QRect box = label->contentsRect();
            const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
            const QRect needed =
                metrics.boundingRect(box, flags | int(label->alignment()), label->text());
            QVERIFY2(box.width() >= needed.width() && box.height() >= needed.height(),
                     qPrintable(label->objectName() + " needs " + QString::number(needed.width()) +
                                "x" + QString::number(needed.height())));
        }
        const QFontMetrics captionMetrics(f.chart()->captionFont());
        for (int i = 1; i <= 32; ++i) {
            const QRect box = f.chart()->Label1(i).rect;
            const QRect needed =
                captionMetrics.boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, f.caption(i));
            QVERIFY2(box.width() >= needed.width() && box.height() >= needed.height(),
                     qPrintable(f.chart()->Label1(i).name));
        }
        auto *range = f.child<QLabel>("Label38");
        QVERIFY(range->heightForWidth(range->width()) <= range->height());
        for (QAbstractButton *button : f.form->findChildren<QAbstractButton *>()) {
            const QString shown = QString(button->text()).remove('&');
            QVERIFY2(button->fontMetrics().horizontalAdvance(shown) < button->width() - 16,
                     qPrintable(button->objectName()));
        }
        for (QRadioButton *option : f.form->findChildren<QRadioButton *>()) {
            QVERIFY2(option->sizeHint().width() <= option->width(),
                     qPrintable(option->objectName()));
        }
        auto *step = f.child<QLineEdit>("Text1");
        QVERIFY(step->fontMetrics().height() <= step->height());
    }
};

QTEST_MAIN(TestForm1Layout)
#include "tst_form1layout.moc"

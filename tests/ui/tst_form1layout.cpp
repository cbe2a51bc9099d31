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

    // The window icon: the program's 16-colour pictures at 16 and 32 pixels, as the .ico holds
    // them (and no other picture of the .ico), and the theme's PNGs of the pen at the larger
    // sizes, each shown at its own size.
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
        for (const int side : {48, 64, 128, 256}) {
            const QImage png(
                QString(MORVANE_ASSETS_DIR "/hicolor/%1x%1/apps/example.morvane.MorvaneRGB.png")
                    .arg(side));
            QCOMPARE(png.size(), QSize(side, side));
            QCOMPARE(icon.pixmap(png.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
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
        QWidget *control = f.child(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), rect);
        QVERIFY(control->isVisible());
        QVERIFY(control->isEnabled());
    }

    // Cells run down four columns of eight, each label 360 twips right of its cell; all 64 lie
    // inside the chart panel, and there is no element 0.
    void chartArrays() {
        FORM1_FIXTURE(f);
        QVERIFY(!f.child("Picture1(0)"));
        QVERIFY(!f.child("Label1(0)"));
        QVERIFY(!f.child("Picture1(33)"));
        const QRect panel = f.child("MainPic")->rect();
        for (int i = 1; i <= 32; ++i) {
            const int c = (i - 1) / 8, r = (i - 1) % 8;
            auto *cell = f.child<ui::PictureBox>(QString("Picture1(%1)").arg(i));
            auto *label = f.child<QLabel>(QString("Label1(%1)").arg(i));
            QVERIFY(cell && label);
            QCOMPARE(cell->geometry(), twips(240 + 1560 * c, 240 + 360 * r, 255, 255));
            QCOMPARE(label->geometry(), twips(600 + 1560 * c, 240 + 360 * r, 735, 255));
            QVERIFY(panel.contains(label->geometry()));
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
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int n = 1; n < expected.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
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
        std::sort(used.begin(), used.end());
        QList<int> expected(83);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(used, expected);
        QCOMPARE(f.child("Picture1(25)")->property("tabIndex").toInt(), 49);
        QCOMPARE(f.child("Label1(25)")->property("tabIndex").toInt(), 50);
        QCOMPARE(f.child("Label1(11)")->property("tabIndex").toInt(), 20);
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
        for (const char *name : {"Label33", "Label34", "Label1(1)", "Label1(32)"}) {
            const QFont font = f.child(name)->font();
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
            QWidget *w = f.child(name);
            QCOMPARE(image.pixelColor(w->mapTo(f.form.get(), QPoint(w->width() - 2, 1))), white);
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

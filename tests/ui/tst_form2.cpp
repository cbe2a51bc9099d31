// The About window: its make-up, its placement beside the main window, the ways it closes, and
// the links and commands of both windows.
#include "support/form1fixture.h"
#include "support/recordingshell.h"
#include "support/twips.h"
#include "ui/about/form2.h"
#include "ui/about/form2layout.h"
#include "ui/controls/picturebox.h"

#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::RecordingShell;
using testsupport::showWorkedExample;
using testsupport::twips;

namespace {

int openAboutWindows(const Form1Fixture &f) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(f.form->findChildren<ui::Form2 *>().size());
}

} // namespace

class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    void places_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Command1") << "Command1"
                                  << "Form2" << twips(5040, 4560, 1215, 375);
        QTest::newRow("Frame1") << "Frame1"
                                << "Form2" << twips(120, 120, 6255, 5175);
        QTest::newRow("Label3") << "Label3"
                                << "Frame1" << twips(2040, 240, 2775, 375);
        QTest::newRow("Label4") << "Label4"
                                << "Frame1" << twips(1680, 480, 2895, 375);
        QTest::newRow("Image1") << "Image1"
                                << "Frame1" << twips(480, 840, 480, 480);
        QTest::newRow("Label5") << "Label5"
                                << "Frame1" << twips(1200, 840, 4575, 495);
        QTest::newRow("Picture1") << "Picture1"
                                  << "Frame1" << twips(360, 1560, 1455, 735);
        QTest::newRow("Label6") << "Label6"
                                << "Frame1" << twips(2160, 1560, 3495, 255);
        QTest::newRow("Label7") << "Label7"
                                << "Frame1" << twips(2160, 1920, 3975, 495);
        QTest::newRow("Image2") << "Image2"
                                << "Frame1" << twips(480, 2520, 480, 480);
        QTest::newRow("Label8") << "Label8"
                                << "Frame1" << twips(1200, 2520, 4335, 255);
        QTest::newRow("Label9") << "Label9"
                                << "Frame1" << twips(1200, 2760, 4935, 375);
        QTest::newRow("Label10") << "Label10"
                                 << "Frame1" << twips(480, 3120, 855, 255);
        QTest::newRow("Label11") << "Label11"
                                 << "Frame1" << twips(1200, 3120, 4575, 255);
        QTest::newRow("Label12") << "Label12"
                                 << "Frame1" << twips(1200, 3360, 4935, 255);
        QTest::newRow("Label13") << "Label13"
                                 << "Frame1" << twips(1680, 3600, 4455, 255);
        QTest::newRow("Label15") << "Label15"
                                 << "Frame1" << twips(120, 3960, 6015, 375);
        QTest::newRow("Label16") << "Label16"
                                 << "Frame1" << twips(1320, 4200, 3495, 255);
        QTest::newRow("Label14") << "Label14"
                                 << "Frame1" << twips(120, 4440, 4815, 255);
        QTest::newRow("Label1") << "Label1"
                                << "Frame1" << twips(120, 4800, 3255, 255);
        QTest::newRow("Label2") << "Label2"
                                << "Frame1" << twips(3360, 4800, 2415, 255);
    }
    void places() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QCOMPARE(about->size(), QSize(435, 362)); // 6525 x 5430 twips
        QCOMPARE(about->windowTitle(), QString("Morvane RGB - Hex Color Chart Maker"));
        QWidget *control = about->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), rect);
        QVERIFY(control->isVisible());
    }

    void texts() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        const auto text = [about](const char *name) {
            return about->findChild<QLabel *>(name)->text();
        };
        QCOMPARE(text("Label3"), QString("Morvane"));
        QCOMPARE(text("Label5"), QString("Morvane RGB - beta 1.0 is a universal hex color chart "
                                         "maker designed to help you create the right colors "
                                         "for your web pages. "));
        QCOMPARE(text("Label6"), QString("color=?, bgcolor=?, link=?, alink=?, vlink=?"));
        QCOMPARE(text("Label7"), QString("You can browse through 16,777,216 colors displayed "
                                         "with the associated hex values"));
        QCOMPARE(text("Label8"), QString("1) Create a color with the R G B scroll bars"));
        QCOMPARE(text("Label9"),
                 QString("2) Enter a value (1 to 8) and select an option (Red/Green/Blue)"));
        QCOMPARE(text("Label10"), QString("Example :"));
        QCOMPARE(text("Label11"), QString("IF your first color is ED86C7, range=4, option=blue "));
        QCOMPARE(text("Label12"),
                 QString("THEN second color (ED86CB) = first color with blue + 4"));
        QCOMPARE(text("Label13"), QString("third color (ED86CF) = second color with blue + 4 ..."));
        QCOMPARE(text("Label1"), QString("Please report suggestions and comments to"));
        QCOMPARE(text("Label2"), QString("support@morvane.example"));
        QVERIFY(!text("Label4").isEmpty());
        QVERIFY(!text("Label14").isEmpty());
        QVERIFY(!text("Label15").isEmpty());
        QVERIFY(!text("Label16").isEmpty());
        QCOMPARE(about->findChild<QPushButton *>("Command1")->text(), QString("OK"));
    }

    void fontsColoursAndFocus() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        const QColor blue(0, 0, 255);
        for (const char *name : {"Label3", "Label4", "Label15", "Label16", "Label2"}) {
            QCOMPARE(about->findChild<QWidget *>(name)->palette().color(QPalette::WindowText),
                     blue);
        }
        for (const char *name : {"Label3", "Label4"}) {
            const QFont font = about->findChild<QWidget *>(name)->font();
            QCOMPARE(font.weight(), QFont::Bold);
            QCOMPARE(font.pointSizeF(), 8.25);
            QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
        }
        const QFont mail = about->findChild<QWidget *>("Label2")->font();
        QCOMPARE(mail.weight(), QFont::Normal);
        QVERIFY(mail.underline());
        QCOMPARE(about->findChild<QWidget *>("Label2")->cursor().shape(), Qt::PointingHandCursor);

        // The focus starts on OK, which lies above the frame; Tab goes to the picture, then to
        // the mail link, and back.
        QWidget *ok = about->findChild<QWidget *>("Command1");
        QCOMPARE(QApplication::focusWidget(), ok);
        QCOMPARE(about->childAt(ok->geometry().center()), ok);
        QTest::keyClick(ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Picture1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Label2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QCOMPARE(about->findChild<QWidget *>("Image1")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(about->findChild<QWidget *>("Image2")->focusPolicy(), Qt::NoFocus);
    }

    // The pictures are in place: the pens as 32 x 32 icons, the spectrum from the box's top-left
    // corner, clipped by the box that is a pixel smaller than it.
    void pictures() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        const QImage window = about->grab().toImage();
        auto *picture = about->findChild<ui::PictureBox *>("Picture1");
        const QPoint origin = picture->mapTo(about, QPoint(0, 0));
        const QImage spectrum(MORVANE_ASSETS_DIR "/colour-band.bmp");
        QCOMPARE(spectrum.size(), QSize(98, 50));
        QCOMPARE(picture->size(), QSize(97, 49));
        for (const QPoint p : {QPoint(0, 0), QPoint(48, 20), QPoint(96, 48)}) {
            QCOMPARE(window.pixelColor(origin + p), spectrum.pixelColor(p));
        }
        QVERIFY(window.pixelColor(origin + QPoint(1, 1)).red() > 200);
        for (const char *name : {"Image1", "Image2"}) {
            auto *image = about->findChild<QLabel *>(name);
            QCOMPARE(image->pixmap().size(), QSize(32, 32));
        }
        const QColor pen =
            window.pixelColor(about->findChild<QWidget *>("Image2")->mapTo(about, QPoint(16, 16)));
        QVERIFY2(pen.green() > 100 && pen.blue() > 100, qPrintable(pen.name()));
    }

    // Every text is whole in its box; the labels whose boxes overlap keep their texts apart.
    void textsFitAndStayVisible() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QHash<QString, QRect> inked; // where each label's text lies, in frame coordinates
        for (QLabel *label : about->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull()) {
                continue;
            }
            const QFontMetrics metrics(label->font());
            const QRect needed = metrics.boundingRect(
                label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
            QVERIFY2(label->contentsRect().contains(needed),
                     qPrintable(label->objectName() + ": " + QString::number(needed.width()) + "x" +
                                QString::number(needed.height())));
            inked[label->objectName()] = needed.translated(label->pos());
            QVERIFY(!label->autoFillBackground());
        }
        const QList<QPair<QString, QString>> neighbours{
            {"Label3", "Label4"},   {"Label12", "Label13"}, {"Label15", "Label16"},
            {"Label10", "Label11"}, {"Label1", "Label2"},   {"Label5", "Label4"}};
        for (const auto &[a, b] : neighbours) {
            QVERIFY2(!inked[a].intersects(inked[b]), qPrintable(a + " and " + b));
        }
    }

    // 100 twips right of and 350 below the main window's frame, each window standing on whole
    // pixels: the main window stands on the pixel nearest to where it was put and reports that
    // place, and the About window stands on the pixel nearest to that place plus the offsets.
    void placement_data() {
        QTest::addColumn<double>("mainLeft");
        QTest::addColumn<double>("mainTop");
        QTest::addColumn<QPoint>("aboutPosition"); // twips
        QTest::addColumn<bool>("onScreen");        // wholly on the 800 x 800 screen
        QTest::newRow("2000, 1500") << 2000.0 << 1500.0 << QPoint(2100, 1845) << true;
        QTest::newRow("on whole pixels") << 3000.0 << 600.0 << QPoint(3105, 945) << true;
        QTest::newRow("half a twip") << 4372.5 << 1207.5 << QPoint(4485, 1560) << true;
        // Not pulled back onto the screen.
        QTest::newRow("near the lower right corner")
            << 11000.0 << 11500.0 << QPoint(11100, 11850) << false;
    }
    void placement() {
        QFETCH(double, mainLeft);
        QFETCH(double, mainTop);
        QFETCH(QPoint, aboutPosition);
        QFETCH(bool, onScreen);
        FORM1_FIXTURE(f);
        f.form->position().setLeft(mainLeft);
        f.form->position().setTop(mainTop);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QCOMPARE(about->position().left(), double(aboutPosition.x()));
        QCOMPARE(about->position().top(), double(aboutPosition.y()));
        QCOMPARE(about->pos(), aboutPosition / 15);
        // Frame to frame: 6 2/3 and 23 1/3 pixels.
        QCOMPARE(about->frameGeometry().topLeft() - f.form->frameGeometry().topLeft(),
                 QPoint(7, 23));
        QCOMPARE(about->screen()->geometry().contains(about->frameGeometry()), onScreen);
    }

    // The sums are worked out in single precision: past 2^24 twips a float holds only even
    // numbers, so 16777217 + 100 is 16777316, where double precision would give 16777317.
    void placementSumsInSinglePrecision() {
        QCOMPARE(ui::form2layout::aboutEdge(16777217, 100), 16777316.0);
        QCOMPARE(ui::form2layout::aboutEdge(2000, 350), 2350.0);
    }

    void placedAnewAtEveryOpening() {
        FORM1_FIXTURE(f);
        f.form->move(133, 100);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QTest::mouseClick(about->findChild<QWidget *>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(!f.form->aboutWindow());
        f.form->move(200, 40);
        about = openAbout(f);
        QVERIFY(about);
        QCOMPARE(about->pos(), QPoint(207, 63));
    }

    void closesOnOkAndOnItsCloseBox() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QPointer<ui::Form2> watched(about);
        QTest::mouseClick(about->findChild<QWidget *>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(!watched); // closed and destroyed
        about = openAbout(f);
        QVERIFY(about);
        watched = about;
        about->windowHandle()->close(); // what the close box asks
        QTRY_VERIFY(!watched);
        QVERIFY(f.form->isVisible());
    }

    // Enter presses the focused button, as Space does: "&About" opens, "OK" closes.
    void enterPressesTheFocusedButton() {
        FORM1_FIXTURE(f);
        QWidget *aboutButton = f.child("Command1");
        aboutButton->setFocus();
        QTest::keyClick(aboutButton, Qt::Key_Return);
        QTRY_VERIFY(f.form->aboutWindow());
        QPointer<ui::Form2> watched(f.form->aboutWindow());
        QTRY_COMPARE(QGuiApplication::focusWindow(), watched->windowHandle());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!watched);
    }

    // It closes when another window of the program becomes active, not when the user switches
    // to another application such as the mail program.
    void closesWhenTheMainWindowBecomesActive() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QPointer<ui::Form2> watched(about);
        emit qApp->focusWindowChanged(nullptr); // another application took over
        QCoreApplication::processEvents();
        QVERIFY(watched && watched->isVisible());
        f.form->activateWindow();
        QTRY_VERIFY(!watched);
        QVERIFY(f.form->isVisible());
    }

    // The click on "&About" may make the main window active only after the About window has
    // come up (the desktop hands the activation on late): that activation does not close it,
    // which has not yet been active itself.
    void theMainWindowsLateActivationLeavesItOpen() {
        FORM1_FIXTURE(f);
        QTest::mouseClick(f.child("Command1"), Qt::LeftButton);
        QPointer<ui::Form2> watched(f.form->aboutWindow());
        QVERIFY(watched && watched->isVisible());
        QVERIFY(QGuiApplication::focusWindow() != watched->windowHandle());
        emit qApp->focusWindowChanged(f.form->windowHandle());
        QCoreApplication::processEvents();
        QVERIFY(watched && watched->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), watched->windowHandle());
        QVERIFY(watched && watched->isVisible());
    }

    // A click anywhere on the main window closes the About window, and then acts as usual.
    void clickOnTheMainWindowClosesItAndActs() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QPointer<ui::Form2> watched(about);
        QTest::mouseClick(f.child("Option2"), Qt::LeftButton);
        QTRY_VERIFY(!watched);
        QCOMPARE(f.form->channelChoice(), 2.0);
    }

    void exitWhileOpenClosesBoth() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QPointer<ui::Form2> watched(about);
        QTest::mouseClick(f.child("Command2"), Qt::LeftButton);
        QTRY_VERIFY(!watched);
        QVERIFY(!f.form->isVisible());
    }

    // "&About" while it is open: it closes, opens anew and is placed again; never two.
    void aboutWhileOpenLeavesOne() {
        FORM1_FIXTURE(f);
        QVERIFY(openAbout(f));
        f.form->move(100, 100);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QCOMPARE(openAboutWindows(f), 1);
        QCOMPARE(about->pos(), QPoint(107, 123));
        // By its access key too.
        QTest::keyClick(f.form.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(f.form->aboutWindow() && f.form->aboutWindow()->isActiveWindow());
        QCOMPARE(openAboutWindows(f), 1);
    }

    void closingTheMainWindowClosesIt() {
        FORM1_FIXTURE(f);
        QPointer<ui::Form2> watched(openAbout(f));
        QVERIFY(watched);
        f.form->close();
        QTRY_VERIFY(!watched);
    }

    // The links: each hands its fixed item to the shell with its own window as the owner.
    void mailLinkKeepsTheAboutWindowOpen() {
        RecordingShell shell;
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QTest::mouseClick(about->findChild<QWidget *>("Label2"), Qt::LeftButton);
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls()[0].file, QString("mailto:support@morvane.example"));
        QCOMPARE(shell.calls()[0].window, shell::WindowHandle(about->winId()));
        QVERIFY(about->isVisible());
        // The invitation to the web site is no link.
        QTest::mouseClick(about->findChild<QWidget *>("Label14"), Qt::LeftButton);
        QCOMPARE(shell.calls().size(), 1);
        QVERIFY(about->isVisible());
    }

    // Each window calls through its own binding, which the program keeps for the run: the mail
    // link binds the About window's, and reopening the window does not look the routine up again.
    void eachWindowKeepsItsOwnBinding() {
        RecordingShell shell;
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QTest::mouseClick(about->findChild<QWidget *>("Label2"), Qt::LeftButton);
        QCOMPARE(shell.lookups(), 1);
        QTest::mouseClick(about->findChild<QWidget *>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(!f.form->aboutWindow());
        about = openAbout(f);
        QVERIFY(about);
        QTest::mouseClick(about->findChild<QWidget *>("Label2"), Qt::LeftButton);
        QCOMPARE(shell.lookups(), 1);
        // The About window's binding is the one that was filled; the main window's is empty.
        shell::callThroughBinding(shell::Binding::AboutWindow, 0, nullptr, "", nullptr, "", 1);
        QCOMPARE(shell.lookups(), 1);
        QTest::mouseClick(f.child("Label34"), Qt::LeftButton);
        QCOMPARE(shell.lookups(), 2);
        QTest::mouseClick(f.child("Label34"), Qt::LeftButton);
        QCOMPARE(shell.lookups(), 2);
        QCOMPARE(shell.calls().size(), 5);
    }

    void webLinkOpensTheMakersPage() {
        RecordingShell shell;
        FORM1_FIXTURE(f);
        const QString before = f.text("Label40");
        QTest::mouseClick(f.child("Label34"), Qt::LeftButton);
        QTest::mouseClick(f.child("Label34"), Qt::LeftButton);
        QCOMPARE(shell.calls().size(), 2);
        for (const auto &call : shell.calls()) {
            QCOMPARE(call.file, QString("https://www.morvane.example"));
            QCOMPARE(call.window, shell::WindowHandle(f.form->winId()));
        }
        QCOMPARE(f.text("Label40"), before);
        QVERIFY(f.form->isVisible());
        // The copyright notice is no link.
        QTest::mouseClick(f.child("Label33"), Qt::LeftButton);
        QCOMPARE(shell.calls().size(), 2);
    }

    // Keyboard users reach both links with Tab, and Enter or Space opens them as a click does.
    void linksOpenFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void linksOpenFromTheKeyboard() {
        QFETCH(int, key);
        RecordingShell shell;
        FORM1_FIXTURE(f);
        f.child("Picture34")->setFocus();
        QTest::keyClick(f.child("Picture34"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.child("Label34"));
        QTest::keyClick(f.child("Label34"), Qt::Key(key));
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        QWidget *mail = about->findChild<QWidget *>("Label2");
        mail->setFocus();
        QTest::keyClick(mail, Qt::Key(key));
        QCOMPARE(shell.calls().size(), 2);
        QCOMPARE(shell.calls()[0].file, QString("https://www.morvane.example"));
        QCOMPARE(shell.calls()[1].file, QString("mailto:support@morvane.example"));
        QVERIFY(about->isVisible());
    }

    // Escape closes the About window as "OK" does.
    void escapeCloses() {
        FORM1_FIXTURE(f);
        QPointer<ui::Form2> watched(openAbout(f));
        QVERIFY(watched);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!watched);
        QVERIFY(f.form->isVisible());
    }
};

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"

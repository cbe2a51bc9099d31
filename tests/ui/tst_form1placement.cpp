// Where the main window's frame stands at start-up on a screen smaller than the window, away
// from the origin of the desktop (400 x 300 at 1000, 200): a centred frame larger than the screen
// stands at the screen's corner, and a stored place is kept only where the user can take hold of
// the title bar to move the window.
#include "storedentries.h"
#include "support/recordingstore.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using testsupport::Form1Fixture;
using testsupport::Store;
using testsupport::store;
using testsupport::Stored;
using testsupport::storedEntries;

namespace {

// The screen's corner, where the 445 x 389 frame (the window with the offscreen platform's frame
// of 2 pixels all round) stands centred.
const QPoint corner(1000, 200);

QString twips(int pixels) {
    return QString::number(pixels * 15);
}

// Qt's placement, which records when the window asks for its frame: how many controls the window
// had by then, and its size.
class RecordingPlacement final : public ui::WindowPlacement {
public:
    std::unique_ptr<ui::WindowPlacement> qt = ui::qtPlacement();
    QStringList asked;

    bool knowsPosition() const override { return true; }
    void askFrame(const QWidget &window) override {
        asked << QString("asked with %1 controls at %2x%3")
                     .arg(window.findChildren<QWidget *>().size())
                     .arg(window.width())
                     .arg(window.height());
    }
    ui::FrameSize frameBeforeShow(const QWidget &window) override {
        asked << "taken";
        return qt->frameBeforeShow(window);
    }
    void whenFramed(QWidget &window, std::function<void(QRect)> framed) override {
        qt->whenFramed(window, std::move(framed));
    }
};

// Qt's placement under a window manager that places windows itself: once the window is shown it
// stands at `at`, whatever the program asked, and the window manager tells it framed there.
class SelfPlacingManager final : public ui::WindowPlacement {
public:
    explicit SelfPlacingManager(QPoint at) : at_(at) {}

    bool knowsPosition() const override { return true; }
    ui::FrameSize frameBeforeShow(const QWidget &window) override {
        return qt_->frameBeforeShow(window);
    }
    void whenFramed(QWidget &window, std::function<void(QRect)> framed) override {
        QTimer::singleShot(0, &window, [&window, framed = std::move(framed), at = at_] {
            window.move(at);
            framed(QRect(at, window.frameGeometry().size()));
        });
    }

private:
    std::unique_ptr<ui::WindowPlacement> qt_ = ui::qtPlacement();
    QPoint at_;
};

} // namespace

class TestForm1Placement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    void startUpPlacesTheFrame_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QPoint>("frame");
        QTest::newRow("nothing stored: larger than the screen, at its corner")
            << Stored{} << corner;
        QTest::newRow("40 pixels of the title bar on the screen: kept")
            << Stored{{"left", twips(1360)}, {"top", twips(300)}} << QPoint(1360, 300);
        QTest::newRow("39 pixels: centred")
            << Stored{{"left", twips(1361)}, {"top", twips(300)}} << corner;
        QTest::newRow("the title bar above the screen, the rest on it: centred")
            << Stored{{"left", twips(1100)}, {"top", twips(180)}} << corner;
        QTest::newRow("its last row on the screen: kept")
            << Stored{{"left", twips(1100)}, {"top", twips(181)}} << QPoint(1100, 181);
        QTest::newRow("the top alone, kept; the left centred")
            << Stored{{"top", twips(250)}} << QPoint(1000, 250);
        QTest::newRow("the top alone, off the screen: centred")
            << Stored{{"top", twips(500)}} << corner;
        QTest::newRow("where the screen is not: centred")
            << Stored{{"left", "0"}, {"top", "0"}} << corner;
    }
    void startUpPlacesTheFrame() {
        QFETCH(Stored, stored);
        QFETCH(QPoint, frame);
        store(stored);
        FORM1_FIXTURE(f, Store::AsLeft);
        QCOMPARE(f.form->frameGeometry().topLeft(), frame);
        f.form->close();
        QCOMPARE(storedEntries().value("left"), twips(frame.x()));
        QCOMPARE(storedEntries().value("top"), twips(frame.y()));
    }

    // Where a window manager stands the window elsewhere than the program put it, closing keeps
    // the texts start-up read (a missing one stays missing), until the user moves the window.
    void aPlaceTheWindowManagerChoseIsNotWritten_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QPoint>("userMove"); // null: none
        QTest::addColumn<Stored>("written");
        const QPoint none;
        const Stored stored{{"left", twips(1100)}, {"top", twips(181)}};
        QTest::newRow("stored place, never moved: kept as read") << stored << none << stored;
        QTest::newRow("the top alone stored: the left stays missing")
            << Stored{{"top", "3765"}} << none << Stored{{"top", "3765"}};
        QTest::newRow("texts as read, not as start-up took them")
            << Stored{{"left", "16500.4"}, {"top", "2715.0"}} << none
            << Stored{{"left", "16500.4"}, {"top", "2715.0"}};
        QTest::newRow("moved by the user: where it stands")
            << stored << QPoint(1200, 250) << Stored{{"left", twips(1200)}, {"top", twips(250)}};
    }
    void aPlaceTheWindowManagerChoseIsNotWritten() {
        QFETCH(Stored, stored);
        QFETCH(QPoint, userMove);
        QFETCH(Stored, written);
        store(stored);
        const QPoint chosen(1010, 210);
        ui::Form1 form(std::make_unique<settings::QSettingsStore>(),
                       std::make_unique<SelfPlacingManager>(chosen));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.pos(), chosen);
        if (!userMove.isNull()) {
            form.move(userMove);
        }
        form.close();
        QMap<QString, QString> edges, expected;
        const QMap<QString, QString> entries = storedEntries();
        for (const QString key : {"left", "top"}) {
            if (entries.contains(key)) {
                edges[key] = entries[key];
            }
        }
        for (const auto &[key, text] : written) {
            expected[key] = text;
        }
        QCOMPARE(edges, expected);
    }

    // The window manager is asked for the frame as soon as the window has its size, and answers
    // while the controls are built; the answer is taken only when the window is placed.
    void theFrameIsAskedForBeforeTheControlsAreBuilt() {
        auto placement = std::make_unique<RecordingPlacement>();
        RecordingPlacement *recorded = placement.get();
        ui::Form1 form(std::make_unique<testsupport::RecordingStore>(), std::move(placement));
        QCOMPARE(recorded->asked, QStringList({"asked with 0 controls at 441x385", "taken"}));
    }
};

// The screen is the platform's, chosen before the application starts. Its file is named from
// the folder that holds it: the platform's arguments are parted at colons, and a Windows path
// has one after its drive.
int main(int argc, char *argv[]) {
    QTemporaryDir dir;
    QFile file(dir.filePath("screen.json"));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        qFatal("No screen for the test");
    }
    file.write(R"({"screens": [{"name": "s", "x": 1000, "y": 200, "width": 400, "height": 300,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    const QString here = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    QApplication app(argc, argv);
    QDir::setCurrent(here);
    TestForm1Placement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1placement.moc"

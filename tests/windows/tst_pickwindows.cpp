// The Windows program's own screen pick on a real display (Wine on a private X server, through
// pick_under_wine.sh): a window of another program (this one, started again with "board"), a
// one-pixel checkerboard of #ED86C7 where a pixel's x + y is odd and #123456 where it is even,
// stands beside a main window; the pointer is put on it and the keys and the button are pressed
// through SendInput, as a user's would come:
//   - the pick previews the pixel under the pointer, and covers every screen with what it
//     showed, the main window's frame left open;
//   - Right moves the pointer by one physical pixel onto the other colour, and Enter picks it;
//   - a left click picks the pixel under the pointer, Escape and a right click cancel.
#include "ui/platform/screenpicker.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <windows.h>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(colour::Rgb)
Q_DECLARE_METATYPE(std::optional<colour::Rgb>)

namespace {

class Checkerboard final : public QWidget {
public:
    Checkerboard() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const QPoint corner = mapToGlobal(QPoint(0, 0));
        QImage pixels(size(), QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const bool odd = (corner.x() + x + corner.y() + y) % 2 != 0;
                pixels.setPixel(x, y, odd ? qRgb(0xED, 0x86, 0xC7) : qRgb(0x12, 0x34, 0x56));
            }
        }
        QPainter(this).drawImage(0, 0, pixels);
    }
};

void sendKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

void sendClick(DWORD down, DWORD up) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = down;
    input[1].mi.dwFlags = up;
    SendInput(2, input, sizeof(INPUT));
}

QPoint pointer() {
    POINT at;
    GetPhysicalCursorPos(&at);
    return {at.x, at.y};
}

const colour::Rgb pink{0xED, 0x86, 0xC7};
const colour::Rgb blue{0x12, 0x34, 0x56};

// The covers and the magnifier in view.
int pickWindowsShown() {
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const QString name = w->objectName();
        shown += w->isVisible() && (name == "PickCover" || name == "Magnifier");
    }
    return shown;
}

enum class Ending { Enter, LeftClick, Escape, RightClick };

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestPickWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qRegisterMetaType<colour::Rgb>();
        window_.setWindowTitle("main");
        window_.setGeometry(20, 40, 200, 150);
        window_.show();
        board_.start(QCoreApplication::applicationFilePath(), {"board"});
        QVERIFY(board_.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(451, 150), qRgb(0xED, 0x86, 0xC7), 20000);
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void aPickEndsWithThePixelUnderThePointer_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("moveRight");
        QTest::addColumn<std::optional<colour::Rgb>>("picked");
        QTest::newRow("Right, then Enter") << Ending::Enter << true << std::optional(blue);
        QTest::newRow("left click") << Ending::LeftClick << false << std::optional(pink);
        QTest::newRow("Escape") << Ending::Escape << false << std::optional<colour::Rgb>();
        QTest::newRow("right click") << Ending::RightClick << false << std::optional<colour::Rgb>();
    }
    void aPickEndsWithThePixelUnderThePointer() {
        QFETCH(Ending, ending);
        QFETCH(bool, moveRight);
        QFETCH(std::optional<colour::Rgb>, picked);
        const std::unique_ptr<ui::ScreenPicker> picker = ui::platformScreenPicker(nullptr);
        QSignalSpy hovered(picker.get(), &ui::ScreenPicker::hovered);
        QSignalSpy pickedSpy(picker.get(), &ui::ScreenPicker::picked);
        QSignalSpy cancelled(picker.get(), &ui::ScreenPicker::cancelled);
        QSignalSpy unavailable(picker.get(), &ui::ScreenPicker::unavailable);
        // On a pink pixel: x + y odd.
        SetPhysicalCursorPos(451, 150);
        QCOMPARE(pointer(), QPoint(451, 150));
        picker->start(&window_);
        QTRY_VERIFY(hovered.count() > 0 || unavailable.count() > 0);
        QCOMPARE(unavailable.count(), 0);
        QCOMPARE(hovered.last().at(0).value<colour::Rgb>(), pink);

        // One cover for each screen, the main window's frame left open.
        int covers = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "PickCover" && w->isVisible()) {
                ++covers;
                QVERIFY(w->mask().contains(w->mapFromGlobal(QPoint(451, 150))));
                QVERIFY(!w->mask().contains(w->mapFromGlobal(window_.geometry().center())));
            }
        }
        QCOMPARE(covers, int(QGuiApplication::screens().size()));

        if (moveRight) {
            sendKey(VK_RIGHT);
            QTRY_COMPARE(pointer(), QPoint(452, 150));
            QTRY_COMPARE(hovered.last().at(0).value<colour::Rgb>(), blue);
        }
        switch (ending) {
        case Ending::Enter:
            sendKey(VK_RETURN);
            break;
        case Ending::LeftClick:
            sendClick(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            break;
        case Ending::Escape:
            sendKey(VK_ESCAPE);
            break;
        case Ending::RightClick:
            sendClick(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
            break;
        }
        QTRY_COMPARE(pickedSpy.count() + cancelled.count(), 1);
        QCOMPARE(pickedSpy.count(), picked ? 1 : 0);
        if (picked) {
            QCOMPARE(pickedSpy.at(0).at(0).value<colour::Rgb>(), *picked);
        }
        QVERIFY(!picker->running());
        QTRY_COMPARE(pickWindowsShown(), 0);
    }

    void cleanupTestCase() {
        board_.kill();
        board_.waitForFinished();
    }

private:
    static QRgb screenPixel(int x, int y) {
        return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
    }

    QWidget window_;
    QProcess board_;
};

int main(int argc, char **argv) {
    // On the display, not on the offscreen platform that the prefix gives the other tests.
    qputenv("QT_QPA_PLATFORM", "windows");
    QApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "board") {
        Checkerboard board;
        board.setGeometry(400, 100, 200, 200);
        board.show();
        return app.exec();
    }
    TestPickWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pickwindows.moc"

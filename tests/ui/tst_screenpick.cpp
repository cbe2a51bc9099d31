// The program's own pick over an image of the screen, X11's and Windows' way: the colour of a
// device pixel of the image, where screens stand in device and logical pixels, where the
// magnifier goes, what each key does, and a whole pick driven through its magnifier over a
// window system that the test plays (the pointer is where the test puts it). The real window
// systems are tested by tests/x11/pick_under_x11.sh.
#include "ui/platform/screenimagepicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(colour::Rgb)
Q_DECLARE_METATYPE(std::optional<colour::Rgb>)
Q_DECLARE_METATYPE(ui::PickKey)
Q_DECLARE_METATYPE(std::vector<colour::Rgb>)

namespace {

// A screen whose every device pixel has a colour of its own: red and green the pixel's x and y
// in their low bytes, blue their high bytes and `tag`.
QRgb pixelColour(int x, int y, int tag = 0) {
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4 | (y >> 8)) + tag);
}
QImage screenPixels(QSize size, int tag = 0) {
    QImage pixels(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            pixels.setPixel(x, y, pixelColour(x, y, tag));
        }
    }
    return pixels;
}
colour::Rgb rgb(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// A screen of `side` × `side` device pixels, a one-pixel checkerboard: white where x + y is odd,
// black where it is even.
ui::ScreenImage checkerboard(int side = 8) {
    QImage pixels(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    return ui::composeScreenImage({{QRect(0, 0, side, side), pixels}});
}
colour::Rgb grey(int value) {
    return {value, value, value};
}

// Two screens side by side: a 400 × 300 one at a scale of 2 (800 × 600 device pixels) and, to
// its right, a 640 × 480 one at a scale of 1. Qt keeps each screen's corner in device pixels.
ui::ScreenImage twoScreens() {
    return ui::composeScreenImage({{QRect(0, 0, 400, 300), screenPixels({800, 600}, 0)},
                                   {QRect(800, 0, 640, 480), screenPixels({640, 480}, 128)}});
}

// The window system as the test has it: one screen of 800 × 600 device pixels unless the test
// gives another, the pointer where the test puts it and where warps move it.
class FakeDesktop final : public ui::PickDesktop {
public:
    ui::ScreenImage screen =
        ui::composeScreenImage({{QRect(0, 0, 800, 600), screenPixels({800, 600})}});
    std::optional<QPoint> at{QPoint(100, 100)};
    QList<QPoint> warps;
    bool readable = true;
    std::optional<QString> refusal;
    int releases = 0;

    ui::ScreenImage takeImage() override { return readable ? screen : ui::ScreenImage{}; }
    std::optional<QPoint> pointer() const override { return at; }
    void warpPointer(QPoint device) override {
        warps << device;
        at = device;
    }
    std::optional<QString> capture(QWidget *, const ui::ScreenImage &, QWidget *) override {
        return refusal;
    }
    void release() override { ++releases; }
};

// A pick over the fake desktop above a shown main window, with every signal it sends recorded.
struct PickFixture {
    PickFixture() {
        window.resize(200, 100);
        window.show();
        window.activateWindow();
        auto owned = std::make_unique<FakeDesktop>();
        desktop = owned.get();
        picker = std::make_unique<ui::ImageScreenPicker>(std::move(owned), nullptr);
        hovered = std::make_unique<QSignalSpy>(picker.get(), &ui::ScreenPicker::hovered);
        picked = std::make_unique<QSignalSpy>(picker.get(), &ui::ScreenPicker::picked);
        cancelled = std::make_unique<QSignalSpy>(picker.get(), &ui::ScreenPicker::cancelled);
        unavailable = std::make_unique<QSignalSpy>(picker.get(), &ui::ScreenPicker::unavailable);
    }
    // Starts the pick and waits for the magnifier; false where it did not come.
    bool start() {
        picker->start(&window);
        return QTest::qWaitFor([this] { return picker->magnifier() != nullptr; });
    }
    QWidget *magnifier() const { return picker->magnifier(); }
    // Puts the pointer at `device` and lets the magnifier see it move (Qt drops a move to where
    // the pointer was last seen, so each goes to another point of the magnifier).
    void movePointer(QPoint device) {
        static int moves = 0;
        desktop->at = device;
        QTest::mouseMove(magnifier(), QPoint(5 + ++moves % 20, 5));
    }
    colour::Rgb lastHovered() const { return hovered->last().at(0).value<colour::Rgb>(); }
    int endings() const { return picked->count() + cancelled->count() + unavailable->count(); }

    QWidget window;
    FakeDesktop *desktop = nullptr;
    std::unique_ptr<ui::ImageScreenPicker> picker;
    std::unique_ptr<QSignalSpy> hovered, picked, cancelled, unavailable;
};

enum class Ending {
    Return,
    Enter,
    Space,
    LeftClick,
    ShiftReturn,
    ShiftClick,
    Escape,
    RightClick,
    OtherProgram
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestScreenPick : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<colour::Rgb>(); }

    // Each screen's image stands at its device rectangle; a point reads exactly its own pixel,
    // at either scale; a gap between screens is black and beyond the screens there is none.
    void aDevicePointReadsItsOwnPixel_data() {
        QTest::addColumn<QPoint>("device");
        QTest::addColumn<std::optional<colour::Rgb>>("expected");
        QTest::newRow("first pixel") << QPoint(0, 0) << std::optional(rgb(pixelColour(0, 0)));
        QTest::newRow("odd pixel at a scale of 2")
            << QPoint(301, 203) << std::optional(rgb(pixelColour(301, 203)));
        QTest::newRow("its neighbour")
            << QPoint(302, 203) << std::optional(rgb(pixelColour(302, 203)));
        QTest::newRow("last pixel of the first screen")
            << QPoint(799, 599) << std::optional(rgb(pixelColour(799, 599)));
        QTest::newRow("first pixel of the second screen")
            << QPoint(800, 0) << std::optional(rgb(pixelColour(0, 0, 128)));
        QTest::newRow("far corner of the second screen")
            << QPoint(1439, 479) << std::optional(rgb(pixelColour(639, 479, 128)));
        QTest::newRow("under the second screen, a gap")
            << QPoint(900, 500) << std::optional(colour::Rgb{0, 0, 0});
        QTest::newRow("left of every screen") << QPoint(-1, 0) << std::optional<colour::Rgb>();
        QTest::newRow("right of every screen") << QPoint(1440, 0) << std::optional<colour::Rgb>();
    }
    void aDevicePointReadsItsOwnPixel() {
        QFETCH(QPoint, device);
        QFETCH(std::optional<colour::Rgb>, expected);
        const ui::ScreenImage image = twoScreens();
        QCOMPARE(image.pixels.size(), QSize(1440, 600));
        QCOMPARE(image.colourAt(device), expected);
    }

    void aScreenThatCannotBeReadLeavesNoImage() {
        QVERIFY(ui::composeScreenImage({}).isNull());
        QVERIFY(ui::composeScreenImage({{QRect(0, 0, 400, 300), screenPixels({800, 600})},
                                        {QRect(800, 0, 640, 480), QImage()}})
                    .isNull());
    }

    // A device point in logical pixels about its screen's corner, rounded down: at a scale of 2
    // two device pixels share one logical one, at 1.5 three share two.
    void aDevicePointInLogicalPixels_data() {
        QTest::addColumn<QRect>("logical");
        QTest::addColumn<QSize>("deviceSize");
        QTest::addColumn<QPoint>("device");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("scale 1") << QRect(0, 0, 1024, 768) << QSize(1024, 768) << QPoint(751, 150)
                                 << QPoint(751, 150);
        QTest::newRow("scale 2, even")
            << QRect(0, 0, 800, 600) << QSize(1600, 1200) << QPoint(1050, 150) << QPoint(525, 75);
        QTest::newRow("scale 2, odd")
            << QRect(0, 0, 800, 600) << QSize(1600, 1200) << QPoint(1051, 151) << QPoint(525, 75);
        QTest::newRow("scale 1.5")
            << QRect(0, 0, 683, 512) << QSize(1024, 768) << QPoint(1052, 151) << QPoint(701, 100);
        QTest::newRow("a screen right of another, scale 2")
            << QRect(1920, 0, 960, 540) << QSize(1920, 1080) << QPoint(1923, 5) << QPoint(1921, 2);
    }
    void aDevicePointInLogicalPixels() {
        QFETCH(QRect, logical);
        QFETCH(QSize, deviceSize);
        QFETCH(QPoint, device);
        QFETCH(QPoint, expected);
        const std::vector<ui::ScreenPlace> screens{{logical, QRect(logical.topLeft(), deviceSize)}};
        QCOMPARE(ui::logicalPoint(screens, device), expected);
    }

    // The magnifier stands below and right of the pointer, moves left and up at the screen's
    // edges, stays on the screen and never covers the pointer.
    void theMagnifierStandsAsideAtTheEdges_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("middle") << QPoint(500, 400) << screen << QPoint(516, 416);
        QTest::newRow("right edge") << QPoint(1000, 400) << screen << QPoint(894, 416);
        QTest::newRow("just fits right") << QPoint(918, 400) << screen << QPoint(934, 416);
        QTest::newRow("one pixel too far right") << QPoint(919, 400) << screen << QPoint(813, 416);
        QTest::newRow("bottom edge") << QPoint(500, 760) << screen << QPoint(516, 636);
        QTest::newRow("bottom right corner") << QPoint(1023, 767) << screen << QPoint(917, 643);
        QTest::newRow("top left corner") << QPoint(0, 0) << screen << QPoint(16, 16);
        QTest::newRow("a screen right of another")
            << QPoint(2000, 10) << QRect(1024, 0, 1024, 768) << QPoint(1894, 26);
    }
    void theMagnifierStandsAsideAtTheEdges() {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        const QSize size(90, 108);
        const QPoint place = ui::magnifierPlace(pointer, size, screen);
        QCOMPARE(place, expected);
        QVERIFY(screen.contains(QRect(place, size)));
        QVERIFY(!QRect(place, size).contains(pointer));
    }

    void eachKeyDoesItsPart_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<ui::PickKey>("expected");
        const Qt::KeyboardModifiers none;
        using ui::PickKey;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << PickKey{PickKey::Move, {-1, 0}};
        QTest::newRow("Right") << int(Qt::Key_Right) << none << PickKey{PickKey::Move, {1, 0}};
        QTest::newRow("Up") << int(Qt::Key_Up) << none << PickKey{PickKey::Move, {0, -1}};
        QTest::newRow("Down") << int(Qt::Key_Down) << none << PickKey{PickKey::Move, {0, 1}};
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                    << PickKey{PickKey::Move, {-10, 0}};
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                    << PickKey{PickKey::Move, {0, 10}};
        QTest::newRow("keypad Right")
            << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier)
            << PickKey{PickKey::Move, {1, 0}};
        QTest::newRow("Return") << int(Qt::Key_Return) << none << PickKey{PickKey::Pick, {}};
        QTest::newRow("Enter") << int(Qt::Key_Enter) << none << PickKey{PickKey::Pick, {}};
        QTest::newRow("Space") << int(Qt::Key_Space) << none << PickKey{PickKey::Pick, {}};
        const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
        QTest::newRow("Shift+Return")
            << int(Qt::Key_Return) << shift << PickKey{PickKey::Pick, {}, true};
        QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << (shift | Qt::KeypadModifier)
                                            << PickKey{PickKey::Pick, {}, true};
        QTest::newRow("Shift+Space")
            << int(Qt::Key_Space) << shift << PickKey{PickKey::Pick, {}, true};
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << PickKey{PickKey::Cancel, {}};
        QTest::newRow("+, shifted") << int(Qt::Key_Plus) << shift << PickKey{PickKey::Grow, {}};
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << PickKey{PickKey::Grow, {}};
        QTest::newRow("= on the + key") << int(Qt::Key_Equal) << none << PickKey{PickKey::Grow, {}};
        QTest::newRow("-") << int(Qt::Key_Minus) << none << PickKey{PickKey::Shrink, {}};
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << PickKey{PickKey::Shrink, {}};
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier)
                                << PickKey{PickKey::Close, {}};
        QTest::newRow("F4 alone") << int(Qt::Key_F4) << none << PickKey{};
        QTest::newRow("a letter") << int(Qt::Key_A) << none << PickKey{};
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << PickKey{};
    }
    void eachKeyDoesItsPart() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(ui::PickKey, expected);
        QCOMPARE(ui::pickKey(key, modifiers), expected);
    }

    // The mean is taken in linear light, channel by channel, and rounded to the nearest value:
    // equal parts of black and white are half of white's light, not half its number.
    void theMeanIsTakenInLinearLight_data() {
        QTest::addColumn<std::vector<colour::Rgb>>("colours");
        QTest::addColumn<colour::Rgb>("expected");
        const colour::Rgb black = grey(0), white = grey(255);
        QTest::newRow("one colour is itself")
            << std::vector{colour::Rgb{237, 134, 199}} << colour::Rgb{237, 134, 199};
        QTest::newRow("nine of one colour")
            << std::vector(9, colour::Rgb{18, 52, 86}) << colour::Rgb{18, 52, 86};
        QTest::newRow("black and white, half each")
            << std::vector{black, white, white, black} << grey(0xBC);
        QTest::newRow("five white of nine")
            << std::vector{white, white, white, white, white, black, black, black, black}
            << grey(0xC5);
        QTest::newRow("40 and C0") << std::vector{grey(0x40), grey(0xC0)} << grey(0x92);
        QTest::newRow("each channel on its own")
            << std::vector{colour::Rgb{255, 0, 0}, colour::Rgb{0, 0, 255}}
            << colour::Rgb{0xBC, 0, 0xBC};
        QTest::newRow("two colours")
            << std::vector{colour::Rgb{237, 134, 199}, colour::Rgb{18, 52, 86}}
            << colour::Rgb{175, 103, 156};
        QTest::newRow("none is black") << std::vector<colour::Rgb>{} << black;
    }
    void theMeanIsTakenInLinearLight() {
        QFETCH(std::vector<colour::Rgb>, colours);
        QFETCH(colour::Rgb, expected);
        QCOMPARE(ui::meanColour(colours), expected);
    }

    // The square is centred on the point and counts only its pixels on the screen; + and -
    // step through the sides and stop at the ends.
    void theSquareAroundAPoint_data() {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("side");
        QTest::addColumn<std::optional<colour::Rgb>>("expected");
        QTest::newRow("one white pixel") << QPoint(3, 2) << 1 << std::optional(grey(255));
        QTest::newRow("3 x 3 on white: five white")
            << QPoint(3, 2) << 3 << std::optional(grey(0xC5));
        QTest::newRow("3 x 3 on black: four white")
            << QPoint(3, 3) << 3 << std::optional(grey(0xB2));
        QTest::newRow("3 x 3 in the corner: four pixels, half white")
            << QPoint(0, 0) << 3 << std::optional(grey(0xBC));
        QTest::newRow("5 x 5 on white") << QPoint(3, 4) << 5 << std::optional(grey(0xBF));
        QTest::newRow("off the screen") << QPoint(8, 3) << 3 << std::optional<colour::Rgb>();
    }
    void theSquareAroundAPoint() {
        QFETCH(QPoint, centre);
        QFETCH(int, side);
        QFETCH(std::optional<colour::Rgb>, expected);
        QCOMPARE(checkerboard().colourAround(centre, side), expected);
    }
    void theSidesStepAndStop() {
        QCOMPARE(ui::steppedAreaSide(1, true), 3);
        QCOMPARE(ui::steppedAreaSide(5, true), 9);
        QCOMPARE(ui::steppedAreaSide(9, true), 9);
        QCOMPARE(ui::steppedAreaSide(9, false), 5);
        QCOMPARE(ui::steppedAreaSide(3, false), 1);
        QCOMPARE(ui::steppedAreaSide(1, false), 1);
    }

    // A step lands on whichever screen holds the new point; off every screen it stops at the
    // edge of the screen the pointer was on.
    void aStepStaysOnTheScreens_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("within") << QPoint(10, 10) << QPoint(1, 0) << QPoint(11, 10);
        QTest::newRow("onto the next screen") << QPoint(799, 10) << QPoint(1, 0) << QPoint(800, 10);
        QTest::newRow("ten back onto the first")
            << QPoint(805, 10) << QPoint(-10, 0) << QPoint(795, 10);
        QTest::newRow("off the left edge") << QPoint(3, 10) << QPoint(-10, 0) << QPoint(0, 10);
        QTest::newRow("off the top edge") << QPoint(3, 0) << QPoint(0, -1) << QPoint(3, 0);
        QTest::newRow("below the shorter screen")
            << QPoint(900, 475) << QPoint(0, 10) << QPoint(900, 479);
        QTest::newRow("off the far right") << QPoint(1439, 10) << QPoint(1, 0) << QPoint(1439, 10);
    }
    void aStepStaysOnTheScreens() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, step);
        QFETCH(QPoint, expected);
        QCOMPARE(ui::movedPointer(twoScreens().screens, from, step), expected);
    }

    // A pick previews the pixel under the pointer and ends exactly once: with that very pixel,
    // or cancelled, leaving nothing shown or held.
    void aPickEndsOnce_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("picks");
        QTest::addColumn<bool>("copies");
        QTest::newRow("Return") << Ending::Return << true << false;
        QTest::newRow("Enter") << Ending::Enter << true << false;
        QTest::newRow("Space") << Ending::Space << true << false;
        QTest::newRow("left click") << Ending::LeftClick << true << false;
        QTest::newRow("Shift+Return") << Ending::ShiftReturn << true << true;
        QTest::newRow("Shift+click") << Ending::ShiftClick << true << true;
        QTest::newRow("Escape") << Ending::Escape << false << false;
        QTest::newRow("right click") << Ending::RightClick << false << false;
        QTest::newRow("another program activated") << Ending::OtherProgram << false << false;
    }
    void aPickEndsOnce() {
        QFETCH(Ending, ending);
        QFETCH(bool, picks);
        QFETCH(bool, copies);
        PickFixture f;
        f.desktop->at = QPoint(301, 203);
        QVERIFY(f.start());
        QVERIFY(f.picker->running());
        QCOMPARE(f.hovered->count(), 1);
        QCOMPARE(f.lastHovered(), rgb(pixelColour(301, 203)));
        // The pointer moves: the preview follows.
        f.movePointer(QPoint(302, 204));
        QCOMPARE(f.lastHovered(), rgb(pixelColour(302, 204)));
        QPointer<QWidget> magnifier = f.magnifier();
        switch (ending) {
        case Ending::Return:
            QTest::keyClick(magnifier, Qt::Key_Return);
            break;
        case Ending::Enter:
            QTest::keyClick(magnifier, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Ending::Space:
            QTest::keyClick(magnifier, Qt::Key_Space);
            break;
        case Ending::LeftClick:
            QTest::mouseClick(magnifier, Qt::LeftButton);
            break;
        case Ending::ShiftReturn:
            QTest::keyClick(magnifier, Qt::Key_Return, Qt::ShiftModifier);
            break;
        case Ending::ShiftClick:
            QTest::mouseClick(magnifier, Qt::LeftButton, Qt::ShiftModifier);
            break;
        case Ending::Escape:
            QTest::keyClick(magnifier, Qt::Key_Escape);
            break;
        case Ending::RightClick:
            QTest::mouseClick(magnifier, Qt::RightButton);
            break;
        case Ending::OtherProgram:
            emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
            break;
        }
        QCOMPARE(f.endings(), 1);
        QCOMPARE(f.picked->count(), picks ? 1 : 0);
        if (picks) {
            QCOMPARE(f.picked->at(0).at(0).value<colour::Rgb>(), rgb(pixelColour(302, 204)));
            QCOMPARE(f.picked->at(0).at(1).toBool(), copies);
        }
        QVERIFY(!f.picker->running());
        QCOMPARE(f.desktop->releases, 1);
        QVERIFY(!f.magnifier());
        QVERIFY(!QWidget::mouseGrabber());
        QVERIFY(!QWidget::keyboardGrabber());
        QTRY_VERIFY(!magnifier);
        // Later keys and state changes end nothing more.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(f.endings(), 1);
    }

    // The arrows move the pointer through the window system by one device pixel, ten with
    // Shift, and the preview and the pick follow it.
    void theArrowsMoveThePointer() {
        PickFixture f;
        f.desktop->at = QPoint(301, 203);
        QVERIFY(f.start());
        QTest::keyClick(f.magnifier(), Qt::Key_Right);
        QTest::keyClick(f.magnifier(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(f.magnifier(), Qt::Key_Left);
        QTest::keyClick(f.magnifier(), Qt::Key_Up);
        QCOMPARE(f.desktop->warps, (QList<QPoint>{{302, 203}, {302, 213}, {301, 213}, {301, 212}}));
        QCOMPARE(f.lastHovered(), rgb(pixelColour(301, 212)));
        QTest::keyClick(f.magnifier(), Qt::Key_A);
        QCOMPARE(f.endings(), 0);
        QTest::keyClick(f.magnifier(), Qt::Key_Space);
        QCOMPARE(f.picked->count(), 1);
        QCOMPARE(f.picked->at(0).at(0).value<colour::Rgb>(), rgb(pixelColour(301, 212)));
    }

    // + and - size the square a pick samples: the preview and the pick take its mean, the
    // magnifier frames it, and the next pick starts from one pixel again.
    void plusAndMinusSizeTheSquare() {
        PickFixture f;
        f.desktop->screen = checkerboard(200);
        f.desktop->at = QPoint(101, 100);
        QVERIFY(f.start());
        QCOMPARE(f.lastHovered(), grey(255));
        // Where the black outer line of a 3 × 3 square's mark runs: a white cell of the
        // checkerboard while one pixel is sampled.
        const auto markOfThree = [&f] {
            const QImage shown = f.magnifier()->grab().toImage();
            return rgb(shown.pixel((shown.width() - 88) / 2 + 30, 31));
        };
        QCOMPARE(markOfThree(), grey(255));
        QTest::keyClick(f.magnifier(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(f.picker->areaSide(), 3);
        QCOMPARE(f.lastHovered(), grey(0xC5));
        QCOMPARE(markOfThree(), grey(0));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(f.magnifier(), Qt::Key_Plus, Qt::ShiftModifier);
        }
        QCOMPARE(f.picker->areaSide(), 9);
        QCOMPARE(f.lastHovered(), grey(0xBD));
        QTest::keyClick(f.magnifier(), Qt::Key_Minus);
        QCOMPARE(f.lastHovered(), grey(0xBF));
        QTest::keyClick(f.magnifier(), Qt::Key_Return);
        QCOMPARE(f.picked->at(0).at(0).value<colour::Rgb>(), grey(0xBF));
        QVERIFY(f.start());
        QCOMPARE(f.picker->areaSide(), 1);
        QCOMPARE(f.lastHovered(), grey(255));
    }

    // Alt+F4, which the pick holds from the window manager, ends the pick as Escape does and
    // then closes the window that was active.
    void altF4EndsThePickThenClosesTheWindow() {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QVERIFY(f.start());
        QTest::keyClick(f.magnifier(), Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(f.cancelled->count(), 1);
        QCOMPARE(f.endings(), 1);
        QVERIFY(!f.picker->running());
        QVERIFY(!f.window.isVisible());
    }

    // However fast the pointer moves, the preview follows it once a frame of the screen at
    // most, and ends where the pointer stopped.
    void movesAreShownOnceAFrame() {
        PickFixture f;
        f.desktop->at = QPoint(301, 203);
        QVERIFY(f.start());
        const int before = f.hovered->count();
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= 50; ++i) {
            f.movePointer(QPoint(301 + i, 203));
        }
        // The first move at once, then one a frame of 60 Hz.
        QVERIFY2(f.hovered->count() - before <= 2 + clock.elapsed() / 16,
                 qPrintable(QString("%1 previews in %2 ms")
                                .arg(f.hovered->count() - before)
                                .arg(clock.elapsed())));
        QTRY_COMPARE(f.lastHovered(), rgb(pixelColour(351, 203)));
    }

    // The magnifier shows the device pixels around the pointer, one to a square of 8 × 8, the
    // one under the pointer in the middle; it stands beside the pointer.
    void theMagnifierShowsThePixelsAround() {
        PickFixture f;
        f.desktop->at = QPoint(301, 203);
        QVERIFY(f.start());
        QCOMPARE(f.magnifier()->pos(), QPoint(317, 219));
        const QImage shown = f.magnifier()->grab().toImage();
        // The square of the pixel at (dx, dy) from the pointer, at its middle: past the one-pixel
        // frame, and clear of the mark around the middle square. The cells stand in the middle
        // of the magnifier's width.
        const int left = (shown.width() - 88) / 2;
        const auto square = [&](int dx, int dy) {
            return rgb(shown.pixel(left + (dx + 5) * 8 + 4, 1 + (dy + 5) * 8 + 4));
        };
        for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(-5, -5), QPoint(5, 5),
                               QPoint(-1, 3), QPoint(4, -2)}) {
            QCOMPARE(square(d.x(), d.y()), rgb(pixelColour(301 + d.x(), 203 + d.y())));
        }
    }

    // Where the screen cannot be read or the pointer cannot be taken, the pick says why, once,
    // and leaves nothing shown or held.
    void aPickThatCannotRunSaysWhy_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("why");
        QTest::newRow("no image") << false << QString()
                                  << "The screen could not be read, so no colour can be picked "
                                     "from it.";
        QTest::newRow("pointer held elsewhere") << true << "Held."
                                                << "Held.";
    }
    void aPickThatCannotRunSaysWhy() {
        QFETCH(bool, readable);
        QFETCH(QString, refusal);
        QFETCH(QString, why);
        PickFixture f;
        f.desktop->readable = readable;
        if (!refusal.isEmpty()) {
            f.desktop->refusal = refusal;
        }
        f.picker->start(&f.window);
        QTRY_COMPARE(f.endings(), 1);
        QCOMPARE(f.unavailable->at(0).at(0).toString(), why);
        QCOMPARE(f.hovered->count(), 0);
        QVERIFY(!f.picker->running());
        QVERIFY(!f.magnifier());
        QVERIFY(!QWidget::mouseGrabber());
        QVERIFY(!QWidget::keyboardGrabber());
    }
};

QTEST_MAIN(TestScreenPick)
#include "tst_screenpick.moc"

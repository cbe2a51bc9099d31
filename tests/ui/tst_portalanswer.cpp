// What a pick through the desktop's portal reports for each answer the portal can give, and how
// it names the window that asks. The answers as they come over the bus are tested against the
// real portal (tst_portalpicker).
#include "ui/platform/portalanswer.h"

#include <QTest>

#include <cmath>
#include <limits>

using Colour = std::optional<std::array<double, 3>>;
Q_DECLARE_METATYPE(Colour)

class TestPortalAnswer : public QObject {
    Q_OBJECT
private slots:
    // A channel is the nearest whole value of 255 times the portal's number, halves away from
    // zero; a number past 0 or 1 counts as that end, and one that is not a number at all is no
    // channel.
    void channels_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("channel"); // -1: none
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("1") << 1.0 << 255;
        QTest::newRow("237/255, a little under") << std::nextafter(237.0 / 255, 0.0) << 237;
        QTest::newRow("237/255, a little over") << std::nextafter(237.0 / 255, 1.0) << 237;
        QTest::newRow("a half rounds up") << 0.5 << 128;
        QTest::newRow("just under a half") << 127.49 / 255 << 127;
        QTest::newRow("the smallest that makes 1") << 0.5 / 255 << 1;
        QTest::newRow("below 0") << -0.25 << 0;
        QTest::newRow("above 1") << 1.5 << 255;
        QTest::newRow("very large") << 1e300 << 255;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << -1;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << -1;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -1;
    }
    void channels() {
        QFETCH(double, value);
        QFETCH(int, channel);
        QCOMPARE(ui::channelFromPortal(value).value_or(-1), channel);
    }

    // Response 0 with a colour is that colour; 1 is the user's cancel whatever came with it;
    // every other code, and a success whose colour is missing or not a number, fails with a
    // reason and never reports black.
    void answers_data() {
        QTest::addColumn<unsigned>("response");
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<QString>("outcome");
        const Colour pink = std::array{237 / 255.0, 134 / 255.0, 199 / 255.0};
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("a colour") << 0u << pink << "picked 237 134 199";
        QTest::newRow("black") << 0u << Colour(std::array{0.0, 0.0, 0.0}) << "picked 0 0 0";
        QTest::newRow("cancelled") << 1u << Colour() << "cancelled";
        QTest::newRow("cancelled with a colour") << 1u << pink << "cancelled";
        QTest::newRow("an error")
            << 2u << Colour()
            << "failed: The desktop's screen colour picker failed and gave no colour.";
        QTest::newRow("an error with a colour")
            << 2u << pink
            << "failed: The desktop's screen colour picker failed and gave no colour.";
        QTest::newRow("an unknown code")
            << 3u << pink
            << "failed: The desktop's screen colour picker failed and gave no colour.";
        QTest::newRow("success without a colour")
            << 0u << Colour()
            << "failed: The desktop's screen colour picker ended without a colour.";
        QTest::newRow("success with a channel not a number")
            << 0u << Colour(std::array{0.5, nan, 0.5})
            << "failed: The desktop's screen colour picker ended without a colour.";
    }
    void answers() {
        QFETCH(unsigned, response);
        QFETCH(Colour, colour);
        QFETCH(QString, outcome);
        const ui::PortalAnswer answer = ui::portalAnswer(response, colour);
        switch (answer.kind) {
        case ui::PortalAnswer::Kind::Picked:
            QCOMPARE(QString("picked %1 %2 %3")
                         .arg(answer.colour.red)
                         .arg(answer.colour.green)
                         .arg(answer.colour.blue),
                     outcome);
            break;
        case ui::PortalAnswer::Kind::Cancelled:
            QCOMPARE(QString("cancelled"), outcome);
            break;
        case ui::PortalAnswer::Kind::Failed:
            QCOMPARE("failed: " + answer.why, outcome);
            break;
        }
    }

    // On an X server (XWayland among them) the portal is told the X window, "x11:" and its id
    // in lowercase hexadecimal, so that its picker stands above the window; elsewhere nothing.
    void parentWindows_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<unsigned long long>("window");
        QTest::addColumn<QString>("parent");
        QTest::newRow("X11") << "xcb" << 0x1a0000full << "x11:1a0000f";
        QTest::newRow("X11, a high id") << "xcb" << 0xfffffffeull << "x11:fffffffe";
        QTest::newRow("Wayland") << "wayland" << 0x1a0000full << "";
        QTest::newRow("offscreen") << "offscreen" << 0ull << "";
    }
    void parentWindows() {
        QFETCH(QString, platform);
        QFETCH(unsigned long long, window);
        QFETCH(QString, parent);
        QCOMPARE(ui::portalParentWindow(platform, window), parent);
    }
};

QTEST_APPLESS_MAIN(TestPortalAnswer)
#include "tst_portalanswer.moc"

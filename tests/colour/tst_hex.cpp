// Channel and colour hex texts, the style-sheet forms, PadHex and the colour number.
#include "colour/hex.h"

#include <QTest>

using namespace colour;

class TestHex : public QObject {
    Q_OBJECT
private slots:
    void padHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("padded");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("one digit gets a zero") << "7"
                                               << "07";
        QTest::newRow("one letter gets a zero") << "A"
                                                << "0A";
        QTest::newRow("two characters unchanged") << "FF"
                                                  << "FF";
        QTest::newRow("three characters unchanged, not cut") << "ABC"
                                                             << "ABC";
    }
    void padHex() {
        QFETCH(QString, text);
        QFETCH(QString, padded);
        const std::string argument = text.toStdString();
        QCOMPARE(QString::fromStdString(PadHex(argument)), padded);
        QCOMPARE(QString::fromStdString(argument), text); // taken by value
    }

    void channelHexText_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("5") << 5 << "05";
        QTest::newRow("10 upper case") << 10 << "0A";
        QTest::newRow("15") << 15 << "0F";
        QTest::newRow("16") << 16 << "10";
        QTest::newRow("128") << 128 << "80";
        QTest::newRow("171") << 171 << "AB";
        QTest::newRow("255") << 255 << "FF";
    }
    void channelHexText() {
        QFETCH(int, value);
        QFETCH(QString, hex);
        QCOMPARE(QString::fromStdString(colour::channelHexText(value)), hex);
    }

    void everyChannelValueHasTwoUpperCaseDigits() {
        for (int v = 0; v <= 255; ++v) {
            const QString hex = QString::fromStdString(colour::channelHexText(v));
            QCOMPARE(hex.size(), 2);
            QCOMPARE(hex.toInt(nullptr, 16), v);
            QCOMPARE(hex, hex.toUpper());
            // The same two digits in each channel of a colour's text.
            const QString other = QString::fromStdString(colour::channelHexText(255 - v));
            QCOMPARE(QString::fromStdString(colour::colourHexText(v, 255 - v, v)),
                     hex + other + hex);
        }
    }

    void colourTexts_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("rgb"); // the style sheet's rgb() form
        QTest::newRow("black") << 0 << 0 << 0 << "000000" << 0 << "rgb(0, 0, 0)";
        QTest::newRow("white") << 255 << 255 << 255 << "FFFFFF" << 16777215 << "rgb(255, 255, 255)";
        QTest::newRow("FF3300") << 255 << 51 << 0 << "FF3300" << 0x0033FF << "rgb(255, 51, 0)";
        QTest::newRow("ABCDEF") << 171 << 205 << 239 << "ABCDEF" << 0xEFCDAB
                                << "rgb(171, 205, 239)";
        QTest::newRow("0033FA") << 0 << 51 << 250 << "0033FA" << 0xFA3300 << "rgb(0, 51, 250)";
        // The hex text orders the channels red first; the number holds red in its low byte.
        QTest::newRow("F78040, number 4080F7")
            << 247 << 128 << 64 << "F78040" << 0x4080F7 << "rgb(247, 128, 64)";
    }
    void colourTexts() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, hex);
        QFETCH(int, number);
        QFETCH(QString, rgb);
        QCOMPARE(QString::fromStdString(colourHexText(red, green, blue)), hex);
        QCOMPARE(QString::fromStdString(styleHexText(rgbOf(number))), "#" + hex);
        QCOMPARE(QString::fromStdString(styleRgbText(rgbOf(number))), rgb);
        QCOMPARE(colourNumber(red, green, blue), number);
        QCOMPARE(redOf(number), red);
        QCOMPARE(greenOf(number), green);
        QCOMPARE(blueOf(number), blue);
    }

    // Whole numbers where they name the colour exactly, else one decimal for all three.
    void styleHslText_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("hsl");
        QTest::newRow("ED86C7: whole numbers would read ED87C8")
            << 237 << 134 << 199 << "hsl(322.1, 74.1%, 72.7%)";
        QTest::newRow("red, whole") << 255 << 0 << 0 << "hsl(0, 100%, 50%)";
        QTest::newRow("blue, whole") << 0 << 0 << 255 << "hsl(240, 100%, 50%)";
        QTest::newRow("00FF80: whole numbers would land blue on the tie 127.5")
            << 0 << 255 << 128 << "hsl(150.1, 100.0%, 50.0%)";
        QTest::newRow("008099: whole numbers would land green on the tie 127.5")
            << 0 << 128 << 153 << "hsl(189.8, 100.0%, 30.0%)";
        QTest::newRow("black") << 0 << 0 << 0 << "hsl(0, 0%, 0%)";
        QTest::newRow("white") << 255 << 255 << 255 << "hsl(0, 0%, 100%)";
        QTest::newRow("grey 808080: 50% would be the tie 127.5")
            << 128 << 128 << 128 << "hsl(0.0, 0.0%, 50.2%)";
        QTest::newRow("grey 999999, whole") << 153 << 153 << 153 << "hsl(0, 0%, 60%)";
        QTest::newRow("grey 7F7F7F: 50% would read 808080")
            << 127 << 127 << 127 << "hsl(0.0, 0.0%, 49.8%)";
        QTest::newRow("FF0001: hue 359.8, whole it would be 0 and read FF0000")
            << 255 << 0 << 1 << "hsl(359.8, 100.0%, 50.0%)";
        QTest::newRow("channels outside 0..255 are held to it")
            << 300 << -5 << 0 << "hsl(0, 100%, 50%)";
    }
    void styleHslText() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, hsl);
        QCOMPARE(QString::fromStdString(colour::styleHslText(Rgb{red, green, blue})), hsl);
    }

    // The fewest decimals that name the colour: CSS Color 4's figures for FF0000, 62.7955%
    // 0.257683 29.2339, and for ED86C7, 75.074% 0.14727 342.7303, rounded as far as they may be.
    void styleOklchText_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("oklch");
        QTest::newRow("red") << 255 << 0 << 0 << "oklch(62.8% 0.2577 29.23)";
        QTest::newRow("ED86C7") << 237 << 134 << 199 << "oklch(75% 0.147 342.7)";
        QTest::newRow("white: a grey has hue 0") << 255 << 255 << 255 << "oklch(100% 0 0)";
        QTest::newRow("black") << 0 << 0 << 0 << "oklch(0% 0 0)";
        QTest::newRow("channels outside 0..255 are held to it")
            << 300 << -5 << 0 << "oklch(62.8% 0.2577 29.23)";
    }
    void styleOklchText() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, oklch);
        QCOMPARE(QString::fromStdString(colour::styleOklchText(Rgb{red, green, blue})), oklch);
    }

    void valuesOutsideTheChannelRangeAreHeldToIt() {
        QCOMPARE(QString::fromStdString(colour::channelHexText(-1)), QString("00"));
        QCOMPARE(QString::fromStdString(colour::channelHexText(256)), QString("FF"));
        QCOMPARE(colourNumber(300, -5, 0), 255);
    }
};

QTEST_GUILESS_MAIN(TestHex)
#include "tst_hex.moc"

// The contrast of black and of white text on a colour, the levels it reaches, and the colour's
// description that says both.
#include "colour/contrast.h"

#include <QTest>

using namespace colour;

Q_DECLARE_METATYPE(colour::Rgb)

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    // Both branches of the linearisation: 10 / 255 is below 0.03928, 11 / 255 above.
    void relativeLuminance_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<double>("luminance");
        QTest::newRow("black") << Rgb{0, 0, 0} << 0.0;
        QTest::newRow("white") << Rgb{255, 255, 255} << 1.0;
        QTest::newRow("0A0A0A, linear part") << Rgb{10, 10, 10} << 10 / 255.0 / 12.92;
        QTest::newRow("0B0B0B, curved part") << Rgb{11, 11, 11} << 0.0033465;
        QTest::newRow("808080") << Rgb{128, 128, 128} << 0.2158605;
        QTest::newRow("red weighs 0.2126") << Rgb{255, 0, 0} << 0.2126;
        QTest::newRow("green weighs 0.7152") << Rgb{0, 255, 0} << 0.7152;
        QTest::newRow("blue weighs 0.0722") << Rgb{0, 0, 255} << 0.0722;
    }
    void relativeLuminance() {
        QFETCH(Rgb, colour);
        QFETCH(double, luminance);
        QVERIFY2(std::abs(colour::relativeLuminance(colour) - luminance) < 1e-7,
                 qPrintable(QString::number(colour::relativeLuminance(colour), 'g', 10)));
    }

    // The figures shown and the levels, for black text and for white text on the colour.
    void textOnAColour_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<QString>("black");
        QTest::addColumn<QString>("white");
        QTest::newRow("ED86C7") << Rgb{237, 134, 199} << "8.83:1 AAA"
                                << "2.37:1 fails AA";
        QTest::newRow("black") << Rgb{0, 0, 0} << "1.00:1 fails AA"
                               << "21.00:1 AAA";
        QTest::newRow("white") << Rgb{255, 255, 255} << "21.00:1 AAA"
                               << "1.00:1 fails AA";
        // Red on white is 3.9985: rounded it would show 4.00, cut it shows 3.99.
        QTest::newRow("FF0000, cut to 3.99") << Rgb{255, 0, 0} << "5.25:1 AA"
                                             << "3.99:1 AA large";
        QTest::newRow("777777 just misses AA with white") << Rgb{0x77, 0x77, 0x77} << "4.68:1 AA"
                                                          << "4.47:1 AA large";
        QTest::newRow("767676 just reaches AA with white") << Rgb{0x76, 0x76, 0x76} << "4.62:1 AA"
                                                           << "4.54:1 AA";
        QTest::newRow("595959 just reaches AAA with white")
            << Rgb{0x59, 0x59, 0x59} << "2.99:1 fails AA"
            << "7.00:1 AAA";
        QTest::newRow("5A5A5A just misses AAA with white")
            << Rgb{0x5A, 0x5A, 0x5A} << "3.04:1 AA large"
            << "6.89:1 AA";
        QTest::newRow("949494 just reaches AA large with white")
            << Rgb{0x94, 0x94, 0x94} << "6.92:1 AA"
            << "3.03:1 AA large";
        QTest::newRow("959595 just misses AA large with white")
            << Rgb{0x95, 0x95, 0x95} << "7.01:1 AAA"
            << "2.99:1 fails AA";
    }
    void textOnAColour() {
        QFETCH(Rgb, colour);
        QFETCH(QString, black);
        QFETCH(QString, white);
        const auto shown = [&](Rgb text) {
            const double ratio = contrastRatio(text, colour);
            return QString::fromStdString(colour::contrastRatioText(ratio)) + " " +
                   QString::fromUtf8(contrastLevelText(colour::contrastLevel(ratio)));
        };
        QCOMPARE(shown(Rgb{0, 0, 0}), black);
        QCOMPARE(shown(Rgb{255, 255, 255}), white);
        // The lighter over the darker, whichever comes first.
        QCOMPARE(contrastRatio(colour, Rgb{0, 0, 0}), contrastRatio(Rgb{0, 0, 0}, colour));
    }

    void contrastLevel_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("level");
        QTest::newRow("7 is AAA") << 7.0 << "AAA";
        QTest::newRow("a hair below 7 is AA") << std::nextafter(7.0, 0.0) << "AA";
        QTest::newRow("4.5 is AA") << 4.5 << "AA";
        QTest::newRow("a hair below 4.5 is AA large") << std::nextafter(4.5, 0.0) << "AA large";
        QTest::newRow("3 is AA large") << 3.0 << "AA large";
        QTest::newRow("a hair below 3 fails AA") << std::nextafter(3.0, 0.0) << "fails AA";
        QTest::newRow("1 fails AA") << 1.0 << "fails AA";
    }
    void contrastLevel() {
        QFETCH(double, ratio);
        QFETCH(QString, level);
        QCOMPARE(QString::fromUtf8(contrastLevelText(colour::contrastLevel(ratio))), level);
    }

    // The figure is cut, and a ratio a hair below a level never shows that level's figure,
    // even where the ratio times 100 rounds up onto it.
    void contrastRatioText_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text");
        QTest::newRow("3.9985 cut, not rounded") << 3.9985 << "3.99:1";
        QTest::newRow("8.835") << 8.835 << "8.83:1";
        QTest::newRow("one decimal gets a zero") << 4.5 << "4.50:1";
        QTest::newRow("hundredths below ten") << 2.05 << "2.05:1";
        QTest::newRow("21") << 21.0 << "21.00:1";
        QTest::newRow("a hair below 4.5") << std::nextafter(4.5, 0.0) << "4.49:1";
        QTest::newRow("a hair below 7") << std::nextafter(7.0, 0.0) << "6.99:1";
        QTest::newRow("a hair below 3") << std::nextafter(3.0, 0.0) << "2.99:1";
    }
    void contrastRatioText() {
        QFETCH(double, ratio);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(colour::contrastRatioText(ratio)), text);
    }

    // For every colour, with black text and with white, the figure shown reaches the very
    // levels that the ratio reaches: no failing colour shows a passing figure, and no passing
    // one a failing figure.
    void everyShownFigureReachesTheRatiosLevel() {
        for (int n = 0; n <= 0xFFFFFF; ++n) {
            const Rgb background{n >> 16, (n >> 8) & 0xFF, n & 0xFF};
            for (const Rgb text : {Rgb{0, 0, 0}, Rgb{255, 255, 255}}) {
                const double ratio = contrastRatio(text, background);
                const int shown = shownContrastHundredths(ratio);
                if (colour::contrastLevel(shown / 100.0) != colour::contrastLevel(ratio)) {
                    QFAIL(qPrintable(QString("%1 on %2: ratio %3 shown %4")
                                         .arg(text.red)
                                         .arg(n, 6, 16, QChar('0'))
                                         .arg(ratio, 0, 'g', 17)
                                         .arg(shown)));
                }
            }
        }
    }

    void colourDescription_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<QString>("description");
        QTest::newRow("ED86C7, two lines")
            << Rgb{237, 134, 199} << "\n"
            << QString::fromUtf8("ED86C7 \u00B7 rgb(237, 134, 199) \u00B7 hsl(322.1, 74.1%, 72.7%) "
                                 "\u00B7 \u2248 violet\n"
                                 "Black text 8.83:1 AAA \u00B7 White text 2.37:1 fails AA");
        QTest::newRow("ED86C7, for a screen reader")
            << Rgb{237, 134, 199} << "; "
            << QString::fromUtf8("ED86C7 \u00B7 rgb(237, 134, 199) \u00B7 hsl(322.1, 74.1%, 72.7%) "
                                 "\u00B7 \u2248 violet; "
                                 "Black text 8.83:1 AAA \u00B7 White text 2.37:1 fails AA");
        QTest::newRow("red, whole hsl")
            << Rgb{255, 0, 0} << "\n"
            << QString::fromUtf8(
                   "FF0000 \u00B7 rgb(255, 0, 0) \u00B7 hsl(0, 100%, 50%) \u00B7 = red\n"
                   "Black text 5.25:1 AA \u00B7 White text 3.99:1 AA large");
    }
    void colourDescription() {
        QFETCH(Rgb, colour);
        QFETCH(QString, lineBreak);
        QFETCH(QString, description);
        const std::string text = colour::colourDescription(colour, lineBreak.toStdString());
        QCOMPARE(QString::fromUtf8(text), description);
    }

    // A cell's line against the colour being mixed: three cells of the chart of ED86C7 on the
    // blue channel with step 4 (cells 2, 16 and 24 hold blue 203, 4 and 36), the figures worked
    // out apart from the program, and the extremes.
    void contrastWith_data() {
        QTest::addColumn<Rgb>("cell");
        QTest::addColumn<Rgb>("mixed");
        QTest::addColumn<QString>("line");
        const Rgb mixed{237, 134, 199};
        QTest::newRow("cell 2") << Rgb{237, 134, 203} << mixed << "With ED86C7: 1.00:1 fails AA";
        QTest::newRow("cell 16") << Rgb{237, 134, 4} << mixed << "With ED86C7: 1.10:1 fails AA";
        QTest::newRow("cell 24") << Rgb{237, 134, 36} << mixed << "With ED86C7: 1.09:1 fails AA";
        QTest::newRow("white on black")
            << Rgb{255, 255, 255} << Rgb{0, 0, 0} << "With 000000: 21.00:1 AAA";
    }
    void contrastWith() {
        QFETCH(Rgb, cell);
        QFETCH(Rgb, mixed);
        QTEST(QString::fromStdString(contrastWithText(cell, mixed)), "line");
    }
};

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"

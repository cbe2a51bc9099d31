// The colour-vision views: what each viewer sees of a colour, and the order V steps through.
#include "colour/vision.h"

#include <QTest>

using namespace colour;

Q_DECLARE_METATYPE(colour::Rgb)

namespace {
QString hexOf(Rgb c) {
    return QString::fromStdString(colourHexText(c));
}
} // namespace

class TestVision : public QObject {
    Q_OBJECT
private slots:
    // Worked out apart from the program, from the published matrices in linear light, and for
    // achromatopsia the WCAG grey. A grey is a grey to every viewer (each matrix's rows sum to
    // one), and the primaries show each matrix's columns, so a row or a column swapped fails.
    void seenAs_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<QString>("protanopia");
        QTest::addColumn<QString>("deuteranopia");
        QTest::addColumn<QString>("tritanopia");
        QTest::addColumn<QString>("achromatopsia");
        QTest::newRow("red") << Rgb{255, 0, 0} << "6D5F00"
                             << "A39000"
                             << "FF000F"
                             << "7F7F7F";
        QTest::newRow("green") << Rgb{0, 255, 0} << "FFE500"
                               << "EFD63A"
                               << "00F7D9"
                               << "DCDCDC";
        QTest::newRow("blue") << Rgb{0, 0, 255} << "0059FF"
                              << "003DFB"
                              << "006B96"
                              << "4C4C4C";
        QTest::newRow("ED86C7") << Rgb{237, 134, 199} << "8C9EC9"
                                << "A7AEC4"
                                << "F8869E"
                                << "A8A8A8";
        QTest::newRow("grey") << Rgb{128, 128, 128} << "808080"
                              << "808080"
                              << "808080"
                              << "808080";
    }
    void seenAs() {
        QFETCH(Rgb, colour);
        QCOMPARE(hexOf(colour::seenAs(colour, Vision::Normal)), hexOf(colour));
        QTEST(hexOf(colour::seenAs(colour, Vision::Protanopia)), "protanopia");
        QTEST(hexOf(colour::seenAs(colour, Vision::Deuteranopia)), "deuteranopia");
        QTEST(hexOf(colour::seenAs(colour, Vision::Tritanopia)), "tritanopia");
        QTEST(hexOf(colour::seenAs(colour, Vision::Achromatopsia)), "achromatopsia");
    }

    // Each press of V moves on, and back to normal vision after the last.
    void theViewsComeRoundInOrder() {
        QStringList names;
        Vision v = Vision::Normal;
        for (int i = 0; i < 6; ++i) {
            names << QString::fromUtf8(visionName(v).data(), qsizetype(visionName(v).size()));
            v = nextVision(v);
        }
        QCOMPARE(names, (QStringList{"normal vision", "protanopia", "deuteranopia", "tritanopia",
                                     "achromatopsia", "normal vision"}));
    }
};

QTEST_APPLESS_MAIN(TestVision)
#include "tst_vision.moc"

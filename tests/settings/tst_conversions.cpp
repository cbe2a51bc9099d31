// The text's number and integer, and the texts written back.
#include "settings/conversions.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

using namespace settings;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

std::string text(const QString &s) {
    return s.toStdString();
}

// A double shown with enough digits to tell it from every other, sign of zero included:
// QCOMPARE on doubles is fuzzy, and these conversions must be exact.
QByteArray exact(double number) {
    return QByteArray::number(number, 'g', 17);
}

// A C++ locale whose numbers use "," for the decimal point and "." between thousands, as a
// German user's do; built here so the test does not depend on the machine's installed locales.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

class TestConversions : public QObject {
    Q_OBJECT
private slots:
    void textNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("12abc: the leading number") << "12abc" << 12.0;
        QTest::newRow("a blank then 7") << " 7" << 7.0;
        QTest::newRow("tab and line breaks are blanks too") << "\t\r\n 7" << 7.0;
        QTest::newRow("a non-breaking space is not a blank") << "\u00A07" << 0.0;
        QTest::newRow("2.5") << "2.5" << 2.5;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks only") << "   " << 0.0;
        QTest::newRow("1e3") << "1e3" << 1000.0;
        QTest::newRow("1E3 upper-case exponent") << "1E3" << 1000.0;
        QTest::newRow("2.5e-1 signed exponent") << "2.5e-1" << 0.25;
        QTest::newRow("1e alone: no exponent") << "1e" << 1.0;
        QTest::newRow("1e+ without digits: no exponent") << "1e+" << 1.0;
        QTest::newRow("1ex: no exponent") << "1ex" << 1.0;
        QTest::newRow(".5") << ".5" << 0.5;
        QTest::newRow("5.") << "5." << 5.0;
        QTest::newRow("5.e2: exponent after a bare point") << "5.e2" << 500.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("sign then point only") << "-.e5" << 0.0;
        QTest::newRow("+3") << "+3" << 3.0;
        QTest::newRow("-2.5") << "-2.5" << -2.5;
        QTest::newRow("3.5") << "3.5" << 3.5;
        QTest::newRow("blank after the sign ends it") << "- 5" << 0.0;
        QTest::newRow("blank inside the number ends it") << "1 2" << 1.0;
        QTest::newRow("two signs") << "+-3" << 0.0;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("0x1A: no hex") << "0x1A" << 0.0;
        QTest::newRow("&H1A: no prefixes") << "&H1A" << 0.0;
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("-infinity") << "-infinity" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        QTest::newRow("1,5: a comma is no decimal point") << "1,5" << 1.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("-0 keeps its sign") << "-0" << -0.0;
        QTest::newRow("32767.5") << "32767.5" << 32767.5;
        QTest::newRow("-32768.5") << "-32768.5" << -32768.5;
        QTest::newRow("0.1 correctly rounded") << "0.1" << 0.1;
        QTest::newRow("2^53 + 1 ties to even") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("just above the tie rounds up")
            << "9007199254740993.0000000000000000001" << 9007199254740994.0;
        QTest::newRow("many digits correctly rounded")
            << "3.14159265358979323846264338327950288" << 3.141592653589793;
        QTest::newRow("1e999 is infinite") << "1e999" << infinity;
        QTest::newRow("-1e999 is minus infinity") << "-1e999" << -infinity;
        QTest::newRow("0.001e309 is finite") << "0.001e309" << 1e306;
        QTest::newRow("0.001e312 is infinite") << "0.001e312" << infinity;
        QTest::newRow("huge exponent") << "1e99999999999999999999" << infinity;
        QTest::newRow("1e-999 is zero") << "1e-999" << 0.0;
        QTest::newRow("1000e-1000 is zero") << "1000e-1000" << 0.0;
        QTest::newRow("0e999 is zero") << "0e999" << 0.0;
        QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
        QTest::newRow("smallest denormal") << "4.9406564584124654e-324" << 4.9406564584124654e-324;
    }
    void textNumber() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(exact(settings::textNumber(::text(text))), exact(number));
    }

    void textNumberStopsAtAnEmbeddedNul() {
        QCOMPARE(exact(settings::textNumber(std::string("12\0"
                                                        "34",
                                                        5))),
                 exact(12));
    }

    void textInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasInteger");
        QTest::addColumn<int>("integer");
        QTest::newRow("12abc") << "12abc" << true << 12;
        QTest::newRow("a blank then 7") << " 7" << true << 7;
        QTest::newRow("letters only") << "abc" << true << 0;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("1e3") << "1e3" << true << 1000;
        QTest::newRow("0x1A") << "0x1A" << true << 0;
        QTest::newRow("1,5") << "1,5" << true << 1;
        QTest::newRow("2.5 to even 2") << "2.5" << true << 2;
        QTest::newRow("3.5 to even 4") << "3.5" << true << 4;
        QTest::newRow("0.5 to even 0") << "0.5" << true << 0;
        QTest::newRow("1.5 to even 2") << "1.5" << true << 2;
        QTest::newRow("-2.5 to even -2") << "-2.5" << true << -2;
        QTest::newRow("-3.5 to even -4") << "-3.5" << true << -4;
        QTest::newRow("2.4999 down") << "2.4999" << true << 2;
        QTest::newRow("2.5001 up") << "2.5001" << true << 3;
        QTest::newRow("-0.4 to 0") << "-0.4" << true << 0;
        QTest::newRow("largest below half, 0.49999999999999994")
            << "0.49999999999999994" << true << 0;
        QTest::newRow("32767") << "32767" << true << 32767;
        QTest::newRow("32767.4") << "32767.4" << true << 32767;
        QTest::newRow("32767.5 rounds to 32768: none") << "32767.5" << false << 0;
        QTest::newRow("32768: none") << "32768" << false << 0;
        QTest::newRow("-32768") << "-32768" << true << -32768;
        QTest::newRow("-32768.5 rounds to even -32768") << "-32768.5" << true << -32768;
        QTest::newRow("-32769.5 rounds to -32770: none") << "-32769.5" << false << 0;
        QTest::newRow("1e10: none") << "1e10" << false << 0;
        QTest::newRow("1e999: none") << "1e999" << false << 0;
        QTest::newRow("-1e999: none") << "-1e999" << false << 0;
    }
    void textInteger() {
        QFETCH(QString, text);
        QFETCH(bool, hasInteger);
        QFETCH(int, integer);
        const auto read = settings::textInteger(::text(text));
        QCOMPARE(read.has_value(), hasInteger);
        if (hasInteger) {
            QCOMPARE(int(*read), integer);
        }
    }

    void roundedIntegerHasNoneForNaN() {
        QVERIFY(!roundedInteger(std::numeric_limits<double>::quiet_NaN()));
    }

    void integerText_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("7 without leading zeros") << 7 << "7";
        QTest::newRow("255") << 255 << "255";
        QTest::newRow("-40") << -40 << "-40";
        QTest::newRow("32767") << 32767 << "32767";
    }
    void integerText() {
        QFETCH(int, value);
        QFETCH(QString, written);
        QCOMPARE(QString::fromStdString(settings::integerText(value)), written);
    }

    void numberText_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("written");
        QTest::newRow("1335 whole, no fraction") << 1335.0 << "1335";
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("-0.5") << -0.5 << "-0.5";
        QTest::newRow("667.5 a half twip") << 667.5 << "667.5";
        QTest::newRow("-1335") << -1335.0 << "-1335";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("0.1 shortest") << 0.1 << "0.1";
        QTest::newRow("1/3 shortest that reads back") << 1.0 / 3.0 << "0.3333333333333333";
        QTest::newRow("1e21 without exponent") << 1e21 << "1000000000000000000000";
        QTest::newRow("1e-7 without exponent") << 1e-7 << "0.0000001";
        QTest::newRow("infinity has no decimal text") << infinity << "0";
        QTest::newRow("NaN has no decimal text") << std::numeric_limits<double>::quiet_NaN() << "0";
    }
    void numberText() {
        QFETCH(double, number);
        QFETCH(QString, written);
        QCOMPARE(QString::fromStdString(settings::numberText(number)), written);
    }

    void numberTextReadsBackExactly_data() {
        QTest::addColumn<double>("number");
        QTest::newRow("half twip") << 667.5;
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2;
        QTest::newRow("pi") << 3.141592653589793;
        QTest::newRow("-2^70") << -1180591620717411303424.0;
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("smallest denormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("next above 1") << std::nextafter(1.0, 2.0);
        QTest::newRow("-32768.5") << -32768.5;
    }
    void numberTextReadsBackExactly() {
        QFETCH(double, number);
        const std::string written = settings::numberText(number);
        QCOMPARE(exact(settings::textNumber(written)), exact(number));
        QVERIFY2(written.find_first_not_of("-0123456789.") == std::string::npos, written.c_str());
    }

    // A user whose number format has a decimal comma still gets "." written, and a "," read
    // is never taken for a decimal point: in Qt's default locale and the C++ global locale, and
    // in the C library's where the system has a German locale installed.
    void numbersIgnoreTheUsersLocale_data() {
        QTest::addColumn<bool>("cLibrary");
        QTest::newRow("Qt and C++ locales") << false;
        QTest::newRow("and the C library's") << true;
    }
    void numbersIgnoreTheUsersLocale() {
        QFETCH(bool, cLibrary);
        const std::locale previousCpp =
            std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
        const QLocale previousQt;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const std::string previousC = std::setlocale(LC_ALL, nullptr);
        auto restore = qScopeGuard([&] {
            std::setlocale(LC_ALL, previousC.c_str());
            QLocale::setDefault(previousQt);
            std::locale::global(previousCpp);
        });
        if (cLibrary && !std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            QSKIP("de_DE.UTF-8 is not installed on this system");
        }

        QCOMPARE(settings::numberText(2.5), std::string("2.5"));
        QCOMPARE(settings::numberText(-1234567.25), std::string("-1234567.25"));
        QCOMPARE(settings::numberText(1335.0), std::string("1335"));
        QCOMPARE(settings::integerText(1234), std::string("1234"));
        QCOMPARE(exact(settings::textNumber("2.5")), exact(2.5));
        QCOMPARE(exact(settings::textNumber("2,5")), exact(2));
        QCOMPARE(exact(settings::textNumber("1.234,5")), exact(1.234));
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"

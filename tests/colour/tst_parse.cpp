// Reading a pasted colour: the forms a style sheet writes, and every kind of text that names no
// colour or more than one.
#include "colour/parse.h"

#include <QTest>

using colour::Rgb;

Q_DECLARE_METATYPE(std::optional<Rgb>)

namespace QTest {
template <> char *toString(const std::optional<Rgb> &colour) {
    return colour
               ? qstrdup(QByteArray::number(colour->red) + "," + QByteArray::number(colour->green) +
                         "," + QByteArray::number(colour->blue))
               : qstrdup("none");
}
} // namespace QTest

class TestParse : public QObject {
    Q_OBJECT
private slots:
    void parseColour_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<Rgb>>("colour");
        const std::optional<Rgb> none;
        const std::optional<Rgb> ed86c7 = Rgb{237, 134, 199};

        QTest::newRow("six digits") << QByteArray("ED86C7") << ed86c7;
        QTest::newRow("six digits, lower case, #") << QByteArray("#ed86c7") << ed86c7;
        QTest::newRow("mixed case") << QByteArray("#Ed86c7") << ed86c7;
        QTest::newRow("blanks around") << QByteArray(" \t#ED86C7\r\n") << ed86c7;
        QTest::newRow("three digits with #")
            << QByteArray("#E8C") << std::optional(Rgb{238, 136, 204});
        QTest::newRow("black") << QByteArray("000000") << std::optional(Rgb{0, 0, 0});
        QTest::newRow("white, short") << QByteArray("#fff") << std::optional(Rgb{255, 255, 255});
        QTest::newRow("rgb()") << QByteArray("rgb(237, 134, 199)") << ed86c7;
        QTest::newRow("rgb() without blanks") << QByteArray("rgb(237,134,199)") << ed86c7;
        QTest::newRow("rgb() with blanks around each")
            << QByteArray("  RGB( 237 ,\t134 , 199 ) ") << ed86c7;
        QTest::newRow("rgb() edges 0 and 255")
            << QByteArray("rgb(0, 255, 0)") << std::optional(Rgb{0, 255, 0});

        QTest::newRow("empty") << QByteArray("") << none;
        QTest::newRow("blanks only") << QByteArray(" \n ") << none;
        QTest::newRow("three digits without #") << QByteArray("E8C") << none;
        QTest::newRow("five digits") << QByteArray("#ED86C") << none;
        QTest::newRow("seven digits") << QByteArray("ED86C71") << none;
        QTest::newRow("not hex") << QByteArray("#GD86C7") << none;
        QTest::newRow("two #") << QByteArray("##ED86C7") << none;
        QTest::newRow("two colours") << QByteArray("#ED86C7 #000000") << none;
        QTest::newRow("two colours on two lines") << QByteArray("ED86C7\nED86C7") << none;
        QTest::newRow("blank inside") << QByteArray("ED 86C7") << none;
        QTest::newRow("rgb() over 255") << QByteArray("rgb(256, 0, 0)") << none;
        QTest::newRow("rgb() negative") << QByteArray("rgb(-1, 0, 0)") << none;
        QTest::newRow("rgb() fraction") << QByteArray("rgb(1.5, 0, 0)") << none;
        QTest::newRow("rgb() two channels") << QByteArray("rgb(1, 2)") << none;
        QTest::newRow("rgb() four channels") << QByteArray("rgb(1, 2, 3, 4)") << none;
        QTest::newRow("rgb() empty channel") << QByteArray("rgb(1, , 3)") << none;
        QTest::newRow("rgb() unclosed") << QByteArray("rgb(1, 2, 3") << none;
        QTest::newRow("rgb() with text after") << QByteArray("rgb(1, 2, 3);") << none;
        QTest::newRow("rgba()") << QByteArray("rgba(1, 2, 3, 1)") << none;
        QTest::newRow("a colour name") << QByteArray("red") << none;
        QTest::newRow("a style rule") << QByteArray("color: #ED86C7;") << none;
        QTest::newRow("five megabytes") << QByteArray(5 * 1024 * 1024, 'A') << none;
        QTest::newRow("a NUL inside") << QByteArray("ED86\0C7", 7) << none;
    }
    void parseColour() {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<Rgb>, colour);
        QCOMPARE(colour::parseColour(std::string_view(text.constData(), std::size_t(text.size()))),
                 colour);
    }
};

QTEST_GUILESS_MAIN(TestParse)
#include "tst_parse.moc"

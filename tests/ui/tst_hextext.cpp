// Hex texts painted from the glyph table land on the very pixels that the laid-out text gives,
// at every scale; texts that are not hex, and fonts the table cannot stand for, are laid out.
#include "ui/controls/hextext.h"
#include "ui/platform/fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr char digits[] = "0123456789ABCDEF";

// A caption's box, as the chart's are: 49 by 17, a little in from the picture's corner.
const QRect box(3, 2, 49, 17);

QImage blank(qreal scale) {
    QImage image((QSizeF(60, 22) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

QImage laidOut(const QString &text, const QFont &font, qreal scale) {
    QImage image = blank(scale);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

QImage fromTable(ui::HexTextPainter &hex, const QString &text, const QFont &font, qreal scale) {
    QImage image = blank(scale);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    hex.drawLeftCentred(painter, box, text, font, image);
    return image;
}

} // namespace

class TestHexText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::installProductFonts(); }

    void paintsAsTheLayoutDoes_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QStringList>("texts");
        // Every digit before every other, the pairs that fonts kern, and a run of random ones.
        QStringList texts{"000000", "111111", "1A7F4D", "F7F7F7", "ED86C7", "A1A1A1", "FFFFFF"};
        for (int a = 0; a < 16; ++a) {
            QString text;
            for (int b = 0; b < 16; ++b) {
                text += QChar(digits[a]);
                text += QChar(digits[b]);
            }
            texts << text;
        }
        QRandomGenerator random(20261224);
        for (int n = 0; n < 300; ++n) {
            QString text;
            for (int k = 0; k < 6; ++k) {
                text += QChar(digits[random.bounded(16)]);
            }
            texts << text;
        }
        // Not hex: laid out as any text.
        texts << ""
              << "12 4G"
              << "ed86c7"
              << "ÉD86C7";
        for (qreal scale : {1.0, 1.5, 2.0}) {
            const QByteArray at = " at " + QByteArray::number(scale);
            QTest::newRow("the captions' font" + at) << ui::arialFont() << scale << texts;
            QTest::newRow("a serif with its own kerning" + at)
                << QFont("Liberation Serif", 11) << scale << texts;
            QFont underlined = ui::arialFont(true);
            underlined.setStrikeOut(true);
            QTest::newRow("the link's font, struck out too" + at) << underlined << scale << texts;
            QTest::newRow("a bold sans" + at)
                << QFont("DejaVu Sans", 9, QFont::Bold) << scale << texts;
        }
    }
    void paintsAsTheLayoutDoes() {
        QFETCH(QFont, font);
        QFETCH(qreal, scale);
        QFETCH(QStringList, texts);
        ui::HexTextPainter hex;
        for (const QString &text : texts) {
            QVERIFY2(fromTable(hex, text, font, scale) == laidOut(text, font, scale),
                     qPrintable(text));
        }
    }

    // The table for a font is read from a few layouts (every pair of digits in one text), not
    // one layout for each of the 256 pairs, which cost the first paint more than it saves.
    void aTableComesFromAFewLayouts_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void aTableComesFromAFewLayouts() {
        QFETCH(qreal, scale);
        ui::HexTextPainter hex;
        const QImage device = blank(scale);
        QVERIFY(hex.placesFromTable("ED86C7", ui::arialFont(), device));
        QVERIFY2(hex.layoutsForTables() < 32, qPrintable(QString::number(hex.layoutsForTables())));
    }
};

QTEST_MAIN(TestHexText)
#include "tst_hextext.moc"

// Hex texts painted from the glyph table, and put together from its digits' pixels, land on the
// very pixels that the laid-out text gives, at every scale; texts that are not hex, and fonts the
// table cannot stand for, are laid out.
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

QImage blank(qreal scale, const QColor &background) {
    QImage image((QSizeF(60, 22) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    return image;
}

struct Look {
    QColor pen, background;
};

enum class From { Glyphs, Pixels };

// As drawText lays it out; for the digits' pixels, cut at the box, as a label's own painting is cut
// at its edges.
QImage laidOut(From from, const QString &text, const QFont &font, qreal scale, Look look) {
    QImage image = blank(scale, look.background);
    QPainter painter(&image);
    if (from == From::Pixels) {
        painter.setClipRect(box);
    }
    painter.setFont(font);
    painter.setPen(look.pen);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

QImage fromTable(ui::HexTextPainter &hex, From from, const QString &text, const QFont &font,
                 qreal scale, Look look) {
    QImage image = blank(scale, look.background);
    QPainter painter(&image);
    painter.setPen(look.pen);
    if (from == From::Glyphs) {
        hex.drawLeftCentred(painter, box, text, font, image);
    } else {
        hex.drawOnBackground(painter, box, text, font, look.background, image,
                             ui::HexTextPainter::resolutionOf(image),
                             ui::HexTextPainter::Cut::AtBox);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Look)

class TestHexText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::installProductFonts(); }

    void paintsAsTheLayoutDoes_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<Look>("look");
        QTest::addColumn<QStringList>("texts");
        // Whether every hex text comes from the digits' pixels (a box on whole device pixels, a
        // font whose glyphs never share a pixel); elsewhere the glyphs are painted, as exactly.
        QTest::addColumn<bool>("allFromPixels");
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
        // Not hex: laid out as any text, and cut at the box where it reaches past it.
        texts << ""
              << "12 4G"
              << "ed86c7"
              << "ÉD86C7"
              << "Wide text #1 _g";
        const Look black{Qt::black, Qt::white};
        for (qreal scale : {1.0, 1.5, 2.0}) {
            const QByteArray at = " at " + QByteArray::number(scale);
            const bool whole = scale != 1.5; // the box's corner, 3 by 2, on a whole device pixel
            QTest::newRow("the captions' font" + at)
                << ui::arialFont() << scale << black << texts << whole;
            QTest::newRow("the captions' font, yellow on dark blue" + at)
                << ui::arialFont() << scale << Look{QColor(255, 230, 0), QColor(0, 0, 100)} << texts
                << whole;
            QTest::newRow("a serif with its own kerning" + at)
                << QFont("Liberation Serif", 11) << scale << black << texts << false;
            QFont underlined = ui::arialFont(true);
            underlined.setStrikeOut(true);
            QTest::newRow("the link's font, struck out too" + at)
                << underlined << scale << black << texts << false;
            QTest::newRow("a bold sans" + at)
                << QFont("DejaVu Sans", 9, QFont::Bold) << scale << black << texts << false;
        }
    }
    void paintsAsTheLayoutDoes() {
        QFETCH(QFont, font);
        QFETCH(qreal, scale);
        QFETCH(Look, look);
        QFETCH(QStringList, texts);
        QFETCH(bool, allFromPixels);
        ui::HexTextPainter hex;
        int hexTexts = 0;
        for (const QString &text : texts) {
            QVERIFY2(fromTable(hex, From::Glyphs, text, font, scale, look) ==
                         laidOut(From::Glyphs, text, font, scale, look),
                     qPrintable("glyphs: " + text));
            QVERIFY2(fromTable(hex, From::Pixels, text, font, scale, look) ==
                         laidOut(From::Pixels, text, font, scale, look),
                     qPrintable("pixels: " + text));
            hexTexts += ui::HexTextPainter::isHexText(text);
        }
        if (allFromPixels) {
            QCOMPARE(hex.textsFromPixels(), hexTexts);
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
        const QImage device = blank(scale, Qt::white);
        QVERIFY(hex.placesFromTable("ED86C7", ui::arialFont(), device));
        QVERIFY2(hex.layoutsForTables() < 32, qPrintable(QString::number(hex.layoutsForTables())));
    }
};

QTEST_MAIN(TestHexText)
#include "tst_hextext.moc"

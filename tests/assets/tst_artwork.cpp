// The shipped artwork: the pen icons and the spectrum bitmap are stored in the formats the
// program relies on, and Qt decodes them into the pictures they are meant to be. The desktop's
// icon theme shows the same green pen at every size and as an SVG.
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifndef MORVANE_ASSETS_DIR
#error "MORVANE_ASSETS_DIR must name the directory holding the artwork"
#endif

namespace {

QString assetPath(const char *name) {
    return QStringLiteral(MORVANE_ASSETS_DIR "/") + QLatin1String(name);
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields; out-of-range reads give 0 so a short file fails the checks, not the run.
quint32 u32(const QByteArray &bytes, qsizetype at) {
    if (at < 0 || at + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray &bytes, qsizetype at) {
    if (at < 0 || at + 2 > bytes.size())
        return 0;
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint8 u8(const QByteArray &bytes, qsizetype at) {
    return at >= 0 && at < bytes.size() ? quint8(bytes[at]) : 0;
}

// The standard 16-colour Windows palette, as 0xRRGGBB.
constexpr std::uint32_t kVgaPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// One entry of an .ico's directory and the bytes of its image.
struct IcoEntry {
    int side = 0; // 256 is stored as 0
    int colours = 0;
    int bits = 0;
    QByteArray image;
};

QList<IcoEntry> icoEntries(const QByteArray &ico) {
    QList<IcoEntry> entries;
    for (int i = 0; i < u16(ico, 4); ++i) {
        const qsizetype entry = 6 + 16 * i;
        const quint32 length = u32(ico, entry + 8);
        const quint32 at = u32(ico, entry + 12);
        if (qsizetype(at) + qsizetype(length) > ico.size())
            return {};
        const int side = u8(ico, entry) == 0 ? 256 : u8(ico, entry);
        if (u8(ico, entry + 1) != u8(ico, entry) || u16(ico, entry + 4) != 1)
            return {}; // not square, or not one plane
        entries.append({side, u8(ico, entry + 2), u16(ico, entry + 6), ico.mid(at, length)});
    }
    return entries;
}

// Every image of an .ico, in file order, as Qt decodes it.
QList<QImage> icoImages(const QString &path) {
    QImageReader reader(path);
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        images << reader.read().convertToFormat(QImage::Format_ARGB32);
    }
    return images;
}

void addPenRows() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("inkHue");
    QTest::newRow("program icon") << assetPath("morvane-rgb.ico") << 120;
    QTest::newRow("green pen") << assetPath("pen-green.ico") << 120;
    QTest::newRow("cyan pen") << assetPath("pen-cyan.ico") << 180;
}

int hueDistance(int a, int b) {
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

// The pen as any of its pictures shows it: cut out from a transparent background, lying on the
// rising diagonal with its narrow tip at the lower left, and drawn in its ink colour. Smoothed
// edges are partly transparent; `allOrNothing` asks for a one-bit mask instead.
void checkPen(const QImage &image, int inkHue, bool allOrNothing) {
    const int side = image.width();
    QCOMPARE(image.height(), side);
    const int last = side - 1;
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(last, last)), 0);
    QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);

    int opaque = 0, inked = 0, otherHue = 0, lowerLeft = 0, upperRight = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (allOrNothing)
                QVERIFY2(qAlpha(rgb) == 0 || qAlpha(rgb) == 255, "the mask is all or nothing");
            if (qAlpha(rgb) < 255)
                continue;
            ++opaque;
            lowerLeft += x < side / 2 && y >= side / 2;
            upperRight += x >= side / 2 && y < side / 2;
            const QColor colour(rgb);
            if (colour.hsvSaturation() < 128)
                continue; // outline, silver and white parts
            (hueDistance(colour.hsvHue(), inkHue) <= 20 ? inked : otherHue) += 1;
        }
    }
    QVERIFY2(lowerLeft < upperRight, "the tip end is the narrow one, at the lower left");
    // The black outline takes a large share of a small icon, so ink need not be half.
    QVERIFY2(
        inked * 5 >= opaque * 2,
        qPrintable(
            QStringLiteral("%1 of %2 pixels in ink at %3px").arg(inked).arg(opaque).arg(side)));
    QVERIFY2(otherHue * 10 <= inked, "hardly any other colour");
}

// The desktop's icon theme names the icons by the application id.
QString themeIconPath(const QString &size, const char *suffix) {
    return QStringLiteral(MORVANE_ASSETS_DIR "/hicolor/%1/apps/example.morvane.MorvaneRGB.%2")
        .arg(size, QLatin1String(suffix));
}

QImage renderSvg(const QString &path, int side) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    // The directory and each image header of the .ico files, read byte by byte: every icon
    // holds the 16-colour pen at 16 and 32 pixels.
    void icoLayout_data() { addPenRows(); }
    void icoLayout() {
        QFETCH(QString, path);
        const QByteArray ico = fileBytes(path);
        QVERIFY2(!ico.isEmpty(), qPrintable(path));
        QCOMPARE(u16(ico, 0), quint16(0));
        QCOMPARE(u16(ico, 2), quint16(1)); // an icon, not a cursor
        const QList<IcoEntry> entries = icoEntries(ico);
        QVERIFY2(!entries.isEmpty(), "the directory is readable");

        QList<int> sizes;
        for (const IcoEntry &entry : entries) {
            if (entry.bits != 4)
                continue;
            const int side = entry.side;
            const QByteArray &image = entry.image;
            QCOMPARE(entry.colours, 16);
            sizes << side;

            // BITMAPINFOHEADER, with the height doubled for the colour bitmap plus the mask.
            QCOMPARE(u32(image, 0), quint32(40));
            QCOMPARE(int(u32(image, 4)), side);
            QCOMPARE(int(u32(image, 8)), 2 * side);
            QCOMPARE(u16(image, 12), quint16(1));
            QCOMPARE(u16(image, 14), quint16(4));
            QCOMPARE(u32(image, 16), quint32(0)); // uncompressed
            for (int c = 0; c < 16; ++c) {
                const qsizetype colour = 40 + 4 * c; // stored blue, green, red, 0
                const std::uint32_t rgb =
                    u8(image, colour + 2) << 16 | u8(image, colour + 1) << 8 | u8(image, colour);
                QCOMPARE(rgb, kVgaPalette[c]);
            }
            // 4-bit rows and 1-bit mask rows, each padded to 32 bits.
            const int colourRow = (side * 4 + 31) / 32 * 4;
            const int maskRow = (side + 31) / 32 * 4;
            QCOMPARE(image.size(), qsizetype(40 + 16 * 4 + side * (colourRow + maskRow)));
        }
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<int>{16, 32}));
    }

    // The pens of the About window stop there. The program file's icon keeps those two images
    // byte for byte, first, and adds the sizes Windows asks for at 32 bits: BMPs with an alpha
    // channel, and the 256 pixel one a PNG. (themeIcons shows that each is the theme's pen.)
    void icoSizes() {
        for (const char *pen : {"pen-green.ico", "pen-cyan.ico"})
            QCOMPARE(icoEntries(fileBytes(assetPath(pen))).size(), 2);

        const QList<IcoEntry> classic = icoEntries(fileBytes(assetPath("pen-green.ico")));
        const QList<IcoEntry> program = icoEntries(fileBytes(assetPath("morvane-rgb.ico")));
        QCOMPARE(program.size(), 6);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(program[i].side, classic[i].side);
            QCOMPARE(program[i].bits, 4);
            QVERIFY2(program[i].image == classic[i].image, "a 16-colour image changed");
        }

        QList<int> sides;
        for (const IcoEntry &entry : program.mid(2)) {
            sides << entry.side;
            QCOMPARE(entry.bits, 32);
            QCOMPARE(entry.colours, 0);
            const QByteArray &image = entry.image;
            if (entry.side == 256) {
                QCOMPARE(image.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
                continue;
            }
            const int side = entry.side;
            QCOMPARE(u32(image, 0), quint32(40));
            QCOMPARE(int(u32(image, 4)), side);
            QCOMPARE(int(u32(image, 8)), 2 * side);
            QCOMPARE(u16(image, 14), quint16(32));
            QCOMPARE(u32(image, 16), quint32(0));
            const int maskRow = (side + 31) / 32 * 4;
            QCOMPARE(image.size(), qsizetype(40 + side * (4 * side + maskRow)));
        }
        QCOMPARE(sides, (QList<int>{24, 48, 64, 256}));
    }

    void bmpLayout() {
        const QByteArray bmp = fileBytes(assetPath("colour-band.bmp"));
        QVERIFY(!bmp.isEmpty());
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        const int rowBytes = (98 * 3 + 3) / 4 * 4;
        QCOMPARE(qsizetype(u32(bmp, 2)), bmp.size());
        QCOMPARE(u32(bmp, 10), quint32(54));
        QCOMPARE(u32(bmp, 14), quint32(40));
        QCOMPARE(int(u32(bmp, 18)), 98);
        QCOMPARE(int(u32(bmp, 22)), 50); // positive: rows stored bottom-up
        QCOMPARE(u16(bmp, 26), quint16(1));
        QCOMPARE(u16(bmp, 28), quint16(24));
        QCOMPARE(u32(bmp, 30), quint32(0)); // BI_RGB
        QCOMPARE(bmp.size(), qsizetype(54 + 50 * rowBytes));
    }

    // Decoded by Qt, each image of each icon shows the pen; the 16-colour ones and the 24
    // pixel one have a one-bit mask, the larger ones smoothed edges.
    void penDecodes_data() { addPenRows(); }
    void penDecodes() {
        QFETCH(QString, path);
        QFETCH(int, inkHue);
        const QList<QImage> images = icoImages(path);
        QCOMPARE(images.size(), icoEntries(fileBytes(path)).size());

        QList<int> sides;
        for (const QImage &image : images) {
            sides << image.width();
            checkPen(image, inkHue, image.width() < 48);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(sides.contains(16));
        QVERIFY(sides.contains(32));

        const QIcon icon(path);
        const QList<QSize> available = icon.availableSizes();
        QVERIFY(available.contains(QSize(16, 16)));
        QVERIFY(available.contains(QSize(32, 32)));
        QCOMPARE(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
    }

    // The cyan pen is the green pen recoloured: the same outline at each size.
    void cyanPenMatchesGreen() {
        const QList<QImage> green = icoImages(assetPath("pen-green.ico"));
        const QList<QImage> cyan = icoImages(assetPath("pen-cyan.ico"));
        QCOMPARE(green.size(), 2);
        QCOMPARE(cyan.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(cyan[i].size(), green[i].size());
            QCOMPARE(cyan[i].convertToFormat(QImage::Format_Alpha8),
                     green[i].convertToFormat(QImage::Format_Alpha8));
        }
    }

    // Each size of the theme's icon is a PNG of that size showing the green pen, drawn at its
    // size: the small ones are the window icon's own images, and every image of the program
    // file's icon is the theme's of its size, pixel for pixel.
    void themeIcons_data() {
        QTest::addColumn<int>("side");
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void themeIcons() {
        QFETCH(int, side);
        const QString path = themeIconPath(QStringLiteral("%1x%1").arg(side), "png");
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(side, side));
        checkPen(image, 120, side < 48);
        if (QTest::currentTestFailed())
            return;

        const QList<QImage> programIcon = icoImages(assetPath("morvane-rgb.ico"));
        for (const QImage &same : programIcon) {
            if (same.width() == side)
                QCOMPARE(image, same);
        }
    }

    // The scalable icon is the same drawing: rendered at 256 pixels it covers the same pixels
    // as the 256 pixel PNG, bar a seam of smoothing along the edges.
    void scalableIcon() {
        const QString path = themeIconPath(QStringLiteral("scalable"), "svg");
        const QImage svg = renderSvg(path, 256);
        QVERIFY2(!svg.isNull(), "the SVG does not load");
        checkPen(svg, 120, false);
        if (QTest::currentTestFailed())
            return;

        const QImage png(themeIconPath(QStringLiteral("256x256"), "png"));
        QCOMPARE(png.size(), QSize(256, 256));
        int covered = 0, differs = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const bool inSvg = qAlpha(svg.pixel(x, y)) >= 128;
                const bool inPng = qAlpha(png.pixel(x, y)) >= 128;
                covered += inPng;
                differs += inSvg != inPng ||
                           (inPng && qGray(svg.pixel(x, y)) / 64 != qGray(png.pixel(x, y)) / 64);
            }
        }
        QVERIFY2(differs * 50 <= covered,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differs).arg(covered)));
    }

    void spectrumDecodes() {
        const QImage image(assetPath("colour-band.bmp"));
        QCOMPARE(image.size(), QSize(98, 50));
        const int bottom = image.height() - 1;

        // Across the top: red at the left, the hue climbing steadily to violet at the right.
        const QColor left = image.pixelColor(0, 0);
        const QColor right = image.pixelColor(image.width() - 1, 0);
        QVERIFY2(hueDistance(left.hsvHue(), 0) <= 10, qPrintable(left.name()));
        QVERIFY2(right.hsvHue() >= 260 && right.hsvHue() <= 300, qPrintable(right.name()));
        int previousHue = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, 0);
            QCOMPARE(colour.hsvSaturation(), 255);
            QVERIFY2(colour.hsvHue() > previousHue, qPrintable(QString::number(x)));
            previousHue = colour.hsvHue();
        }

        // Down each column the colour loses saturation, ending in a mid grey.
        for (int x = 0; x < image.width(); ++x) {
            int previous = 256;
            for (int y = 0; y <= bottom; ++y) {
                const int saturation = image.pixelColor(x, y).hsvSaturation();
                QVERIFY2(saturation <= previous, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                previous = saturation;
            }
            const QColor grey = image.pixelColor(x, bottom);
            QVERIFY2(grey.hsvSaturation() < 25 && grey.value() > 96 && grey.value() < 160,
                     qPrintable(grey.name()));
        }
    }
};

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"

// The rules of placing a window, on plain values: twips and placement pixels at a desktop scale,
// where a centred frame stands on a screen, whether the user can reach a frame to move it, and a
// screen's area in placement pixels.
#include "ui/platform/windowposition.h"

#include <QTest>

#include <cmath>

class TestWindowPosition : public QObject {
    Q_OBJECT
private slots:
    void pixelsFromTwips_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pixels");
        QTest::newRow("2000 twips fall on pixel 133 (133 1/3)") << 2000.0 << 1.0 << 133;
        QTest::newRow("a half pixel goes away from zero") << 4372.5 << 1.0 << 292;
        QTest::newRow("a negative half pixel too") << -22.5 << 1.0 << -2;
        QTest::newRow("at 1.5 a device pixel is 10 twips") << 7930.0 << 1.5 << 793;
        QTest::newRow("at 1.5, half way to the next") << 7935.0 << 1.5 << 794;
        QTest::newRow("at 2 a device pixel is 7.5 twips") << 5948.0 << 2.0 << 793;
        QTest::newRow("at 2, 5944 is nearer 793") << 5944.0 << 2.0 << 793;
        QTest::newRow("at 2, 5943 is nearer 792") << 5943.0 << 2.0 << 792;
        QTest::newRow("a huge number is held inside int") << 1e30 << 2.0 << 1000000000;
        QTest::newRow("and a hugely negative one") << -1e30 << 1.0 << -1000000000;
    }
    void pixelsFromTwips() {
        QFETCH(double, twips);
        QFETCH(double, ratio);
        QFETCH(int, pixels);
        QCOMPARE(ui::placementPixelsFromTwips(twips, ratio), pixels);
    }

    void twipsFromPixels_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("twips");
        QTest::newRow("at 1 a pixel is 15 twips") << 133 << 1.0 << 1995.0;
        QTest::newRow("at 1.25, 12") << 793 << 1.25 << 9516.0;
        QTest::newRow("at 1.5, 10") << 793 << 1.5 << 7930.0;
        QTest::newRow("at 2 a half twip goes away from zero") << 793 << 2.0 << 5948.0;
        QTest::newRow("a negative one too") << -793 << 2.0 << -5948.0;
        QTest::newRow("at 3, 5") << -1 << 3.0 << -5.0;
    }
    void twipsFromPixels() {
        QFETCH(int, pixels);
        QFETCH(double, ratio);
        QFETCH(double, twips);
        QCOMPARE(ui::twipsFromPlacementPixels(pixels, ratio), twips);
    }

    // What one closing writes, the next run's closing writes again: every pixel's twips are
    // whole and come back to that pixel, and any twips written by hand settle after one run.
    void closingWritesAFixedPoint_data() {
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 4.0}) {
            QTest::addRow("scale %g", ratio) << ratio;
        }
    }
    void closingWritesAFixedPoint() {
        QFETCH(double, ratio);
        for (int pixel = -3000; pixel <= 6000; ++pixel) {
            const double twips = ui::twipsFromPlacementPixels(pixel, ratio);
            QCOMPARE(twips, std::round(twips));
            QCOMPARE(ui::placementPixelsFromTwips(twips, ratio), pixel);
        }
        for (double written = -20000; written <= 40000; written += 0.5) {
            const double first =
                ui::twipsFromPlacementPixels(ui::placementPixelsFromTwips(written, ratio), ratio);
            const double second =
                ui::twipsFromPlacementPixels(ui::placementPixelsFromTwips(first, ratio), ratio);
            QCOMPARE(second, first);
        }
    }

    void centredCorner_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("a half pixel goes to the right and down")
            << QRect(0, 0, 1280, 1024) << QSize(443, 405) << QPoint(419, 310);
        QTest::newRow("on whole pixels")
            << QRect(0, 0, 1280, 1024) << QSize(444, 406) << QPoint(418, 309);
        QTest::newRow("a screen right of the first")
            << QRect(1280, 0, 1024, 768) << QSize(443, 406) << QPoint(1571, 181);
        QTest::newRow("a screen left of the first")
            << QRect(-1024, 0, 1024, 768) << QSize(443, 406) << QPoint(-733, 181);
        QTest::newRow("larger than the screen: at its corner")
            << QRect(0, 0, 400, 300) << QSize(445, 389) << QPoint(0, 0);
        QTest::newRow("larger than a screen away from the origin")
            << QRect(1000, 200, 400, 300) << QSize(445, 389) << QPoint(1000, 200);
        QTest::newRow("taller only: centred across, at the top")
            << QRect(0, 0, 1280, 300) << QSize(445, 389) << QPoint(418, 0);
        QTest::newRow("as large as the screen")
            << QRect(0, 0, 445, 389) << QSize(445, 389) << QPoint(0, 0);
    }
    void centredCorner() {
        QFETCH(QRect, screen);
        QFETCH(QSize, frame);
        QFETCH(QPoint, corner);
        QCOMPARE(ui::centredCorner(screen, frame), corner);
    }

    // A 445 x 406 frame: its title-bar row is its top 20 pixels, and 40 of them must lie on one
    // screen.
    void reachable_data() {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<bool>("reachable");
        const QList<QRect> one{QRect(0, 0, 800, 600)};
        // Two screens with a gap between them.
        const QList<QRect> apart{QRect(0, 0, 800, 600), QRect(1200, 0, 800, 600)};
        QTest::newRow("wholly on the screen") << QPoint(100, 100) << one << true;
        QTest::newRow("40 pixels of the title bar at the right edge")
            << QPoint(760, 100) << one << true;
        QTest::newRow("39 pixels at the right edge") << QPoint(761, 100) << one << false;
        QTest::newRow("40 pixels at the left edge") << QPoint(-405, 100) << one << true;
        QTest::newRow("39 pixels at the left edge") << QPoint(-406, 100) << one << false;
        QTest::newRow("the title bar above the screen, the rest on it")
            << QPoint(100, -20) << one << false;
        QTest::newRow("one row of the title bar on the screen") << QPoint(100, -19) << one << true;
        QTest::newRow("the title bar's last row at the bottom") << QPoint(100, 599) << one << true;
        QTest::newRow("below the screen") << QPoint(100, 600) << one << false;
        QTest::newRow("wholly off every screen") << QPoint(-5000, -5000) << one << false;
        QTest::newRow("30 and 15 pixels on two screens, 40 on neither")
            << QPoint(770, 100) << apart << false;
        QTest::newRow("40 pixels on the first of two") << QPoint(760, 100) << apart << true;
        QTest::newRow("on the second screen") << QPoint(1300, 100) << apart << true;
        QTest::newRow("from the gap onto the second") << QPoint(1000, 100) << apart << true;
    }
    void reachable() {
        QFETCH(QPoint, corner);
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, reachable);
        QCOMPARE(ui::reachable(QRect(corner, QSize(445, 406)), screens), reachable);
    }

    void scaledArea_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("screenPixels");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("pixels");
        const QRect first(0, 0, 853, 683); // 1280 x 1024 at 1.5, as Qt rounds it
        const QRect firstPixels(0, 0, 1280, 1024);
        QTest::newRow("at 1 the area itself") << QRect(0, 0, 1280, 1000) << firstPixels
                                              << firstPixels << 1.0 << QRect(0, 0, 1280, 1000);
        QTest::newRow("the whole screen is its pixels, not 1280 x 1025")
            << first << first << firstPixels << 1.5 << firstPixels;
        QTest::newRow("a panel at the bottom")
            << QRect(0, 0, 853, 663) << first << firstPixels << 1.5 << QRect(0, 0, 1280, 995);
        QTest::newRow("a panel at the top")
            << QRect(0, 20, 853, 663) << first << firstPixels << 1.5 << QRect(0, 30, 1280, 994);
        // Qt keeps a screen's corner in device pixels.
        QTest::newRow("a second screen, a panel at its left")
            << QRect(1300, 0, 833, 683) << QRect(1280, 0, 853, 683) << QRect(1280, 0, 1280, 1024)
            << 1.5 << QRect(1310, 0, 1250, 1024);
    }
    void scaledArea() {
        QFETCH(QRect, area);
        QFETCH(QRect, screen);
        QFETCH(QRect, screenPixels);
        QFETCH(double, ratio);
        QFETCH(QRect, pixels);
        QCOMPARE(ui::scaledArea(area, screen, screenPixels, ratio), pixels);
    }

    // Closing keeps the place stored before only while the window stands where a window manager
    // that places windows itself stood it, elsewhere than the program put it.
    void standsOnlyWhereManagerPutIt_data() {
        QTest::addColumn<QPoint>("standing");
        QTest::addColumn<std::optional<QPoint>>("framed");
        QTest::addColumn<bool>("managers");
        const QPoint put(420, 319), elsewhere(0, 0);
        QTest::newRow("never framed (no window manager)")
            << put << std::optional<QPoint>() << false;
        QTest::newRow("framed where it was put") << put << std::optional(put) << false;
        QTest::newRow("framed elsewhere and standing there")
            << elsewhere << std::optional(elsewhere) << true;
        QTest::newRow("framed elsewhere, then moved by the user")
            << QPoint(5, 7) << std::optional(elsewhere) << false;
        QTest::newRow("framed elsewhere, moved by the user where the program put it")
            << put << std::optional(elsewhere) << false;
    }
    void standsOnlyWhereManagerPutIt() {
        QFETCH(QPoint, standing);
        QFETCH(std::optional<QPoint>, framed);
        QFETCH(bool, managers);
        QCOMPARE(ui::standsOnlyWhereManagerPutIt(standing, QPoint(420, 319), framed), managers);
    }
};

QTEST_APPLESS_MAIN(TestWindowPosition)
#include "tst_windowposition.moc"

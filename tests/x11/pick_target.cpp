// A window of known pixels for the screen pick's tests: a one-pixel checkerboard of two colours
// in device pixels, #ED86C7 where the device pixel's x + y is odd and #123456 where it is even,
// in its top half, and one of white (odd) and black (even) in its bottom half, at a place and
// size given in device pixels. It stands outside the window manager's control,
// so it stands exactly there under any window manager.
//   pick_target X Y WIDTH HEIGHT
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class Checkerboard final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        const qreal scale = devicePixelRatioF();
        const QPoint corner = mapToGlobal(QPoint(0, 0)) * scale;
        QImage pixels(size() * scale, QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const bool odd = (corner.x() + x + corner.y() + y) % 2 != 0;
                if (y < pixels.height() / 2) {
                    pixels.setPixel(x, y, odd ? qRgb(0xED, 0x86, 0xC7) : qRgb(0x12, 0x34, 0x56));
                } else {
                    pixels.setPixel(x, y, odd ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
                }
            }
        }
        pixels.setDevicePixelRatio(scale);
        QPainter(this).drawImage(0, 0, pixels);
    }
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        return 2;
    }
    Checkerboard board;
    board.setWindowTitle("pick target");
    board.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    board.setGeometry(QString(argv[1]).toInt(), QString(argv[2]).toInt(), QString(argv[3]).toInt(),
                      QString(argv[4]).toInt());
    board.show();
    return app.exec();
}

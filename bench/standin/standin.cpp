// A bare Qt 6 Widgets window of the main window's controls, for the X11 benchmarks to set the
// program beside: the same title, size and window icon sizes, and at the same places three scroll
// bars, the three options in their frame, the labels, the chart's 32 cells and their captions,
// the two buttons and the step box, all plain Qt widgets painted by the style. Nothing is
// connected: a drag of a bar repaints the bar alone. What the program costs above this window is
// the program's own work. It stands centred on the screen, as the program does, or at X, Y.
//   bench_standin [X Y]
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// Places in pixels: the main window's layout (twips) divided by 15.
struct Box {
    int x, y, width, height;
};

template <typename Control> Control *place(QWidget *parent, Box box) {
    auto *control = new Control(parent);
    control->setGeometry(box.x, box.y, box.width, box.height);
    return control;
}

QLabel *label(QWidget *parent, Box box, const QString &text, bool white = false) {
    auto *control = place<QLabel>(parent, box);
    control->setText(text);
    if (white) {
        control->setAutoFillBackground(true);
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, Qt::white);
        control->setPalette(palette);
    }
    return control;
}

void fill(QWidget *widget, QColor colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// The program's window icon has pictures of 16, 32, 48, 64, 128 and 256 pixels; these are one
// colour each, so that the icon costs what its sizes cost (the pixels the window manager is
// handed) and nothing of a decoder.
QIcon windowIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(QColor(237, 134, 199));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QScrollBar *bar(QWidget *parent, Box box) {
    auto *control = place<QScrollBar>(parent, box);
    control->setOrientation(Qt::Horizontal);
    control->setRange(0, 255);
    control->setPageStep(16);
    control->setTracking(false);
    return control;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QFont font("Liberation Sans");
    font.setPointSizeF(8.25);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle("Morvane RGB - Hex Color Chart Maker");
    window.setWindowIcon(windowIcon());
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(441, 385);

    auto *chart = place<QWidget>(&window, {8, 8, 425, 217});
    fill(chart, Qt::white);
    for (int i = 0; i < 32; ++i) {
        const int column = i / 8, row = i % 8;
        const QColor colour(std::min(255, 8 * i), 0, 0);
        auto *cell = place<QFrame>(chart, {16 + 104 * column, 16 + 24 * row, 17, 17});
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        fill(cell, colour);
        label(chart, {40 + 104 * column, 16 + 24 * row, 49, 17},
              colour.name(QColor::HexRgb).toUpper(), true);
    }

    label(&window, {8, 232, 57, 17}, "Red");
    label(&window, {8, 256, 57, 17}, "Green");
    label(&window, {8, 280, 49, 17}, "Blue");
    bar(&window, {48, 232, 313, 17});
    bar(&window, {48, 256, 313, 17});
    bar(&window, {48, 280, 313, 17});
    auto *swatch = place<QFrame>(&window, {376, 232, 57, 41});
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    fill(swatch, Qt::black);
    label(&window, {376, 280, 57, 17}, "#000000", true)->setAlignment(Qt::AlignCenter);

    auto *frame = place<QFrame>(&window, {8, 304, 337, 57});
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *red = place<QRadioButton>(frame, {16, 24, 65, 17});
    red->setText("&Red");
    red->setChecked(true);
    place<QRadioButton>(frame, {88, 24, 65, 17})->setText("&Green");
    place<QRadioButton>(frame, {152, 24, 57, 17})->setText("&Blue");
    label(frame, {224, 16, 73, 33}, "Range (From 1 to 8)")->setWordWrap(true);
    place<QLineEdit>(frame, {304, 16, 25, 19})->setText("8");

    place<QPushButton>(&window, {352, 312, 81, 25})->setText("&About");
    place<QPushButton>(&window, {352, 336, 81, 25})->setText("E&xit");
    label(&window, {8, 368, 241, 17}, "Copyright \u00A9 2026 Morvane. All rights reserved.");
    label(&window, {272, 368, 161, 17}, "https://www.morvane.example")
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // A window placed by the program itself, as the program's is: a window manager that places
    // the others by hand (twm) leaves it where it stands.
    if (argc == 3) {
        window.move(QString(argv[1]).toInt(), QString(argv[2]).toInt());
    } else {
        window.move(window.screen()->availableGeometry().center() - window.rect().center());
    }
    window.show();
    // As the program does: without a window manager nothing else gives the window the keyboard.
    window.activateWindow();
    return QApplication::exec();
}

// What one redraw costs: the chart computation alone, a full redraw through the main window
// (the swatch, the read-out and 32 cells: 66 control updates), a redraw with the paint of what
// it changed, and a redraw with the repaint of the whole window. The two paints are set beside a
// stand-in, one widget that paints the same rectangles and texts with one QPainter: the floor
// that no arrangement of controls can go under, and the ratio says how far above it the window
// is. Each figure is the median of five rounds, with the fastest and slowest round beside it, so
// that a busy machine shows as a wide spread. The paints of what changed run as the event loop
// runs them (QCoreApplication::processEvents, every posted event delivered), and so does the run
// of redraws over which the resident memory is read. Prints figures; it is not a test and sets
// no limit.
//   bench_redraw [iterations]          (default 20000; a short run still exercises every path)
//   bench_redraw iterations paint      only redraws with the paint of what changed, or
//   bench_redraw iterations repaint    only redraws with a repaint of the whole window, printing
//                                      nothing: one path alone, to profile under callgrind
//   bench_redraw iterations floor-paint    (or floor-repaint) the same of the floor alone
// bench/redraw_instructions.sh counts the instructions of one of each under callgrind.
#include "colour/hex.h"
#include "colour/series.h"
#include "colour/suggest.h"
#include "settings/qsettingsstore.h"
#include "ui/controls/picturebox.h"
#include "ui/main/chartbox.h"
#include "ui/main/form1.h"
#include "ui/platform/fonts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Waits, as the event loop runs, until the window is shown on the screen.
bool waitForExposed(const QWidget &window) {
    QElapsedTimer timer;
    timer.start();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        if (timer.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

template <typename Work> double microsecondsEach(long iterations, Work &&work) {
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < iterations; ++i) {
        work(i);
    }
    return double(timer.nsecsElapsed()) / 1000.0 / double(iterations);
}

struct Figure {
    double median, fastest, slowest;
};

template <typename Work> Figure measured(long iterations, Work &&work) {
    std::array<double, 5> rounds{};
    for (double &round : rounds) {
        round = microsecondsEach(iterations, work);
    }
    std::sort(rounds.begin(), rounds.end());
    return {rounds[rounds.size() / 2], rounds.front(), rounds.back()};
}

// The five numbers of redraw i: every colour and channel and step comes round in turn.
struct RedrawInput {
    int red, green, blue, channel, step;
};
RedrawInput redrawInput(long i) {
    const int v = int(i % 256);
    return {v, 255 - v, v / 2, 1 + int(i % 3), 1 + int(i % 8)};
}

// The floor: the main window's rectangles and texts, read from the real window once, painted by
// one widget with one QPainter. A redraw gives it the same new colours and hex texts as the
// window's, and marks the chart, the swatch and the read-out for painting.
class StandIn : public QWidget {
public:
    explicit StandIn(const QWidget &window) {
        setFixedSize(window.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        background_ = window.palette().color(QPalette::Window);
        for (const QWidget *w : window.findChildren<QWidget *>()) {
            if (w->isVisible()) {
                add(window, *w);
            }
            // The chart's cells and captions, which it holds as values, as they stand in it.
            if (const auto *chart = qobject_cast<const ui::ChartBox *>(w)) {
                addChartItems(window, *chart);
            }
        }
        for (int i = 1; i <= colour::chartCellCount; ++i) {
            cells_[std::size_t(i - 1)] = find(QString("Picture1(%1)").arg(i));
            captions_[std::size_t(i - 1)] = find(QString("Label1(%1)").arg(i));
        }
        swatch_ = find("Picture34");
        readOut_ = find("Label40");
        chart_ = items_[find("MainPic")].rect;
    }

    void redraw(const RedrawInput &in) {
        items_[swatch_].fill = QColor(in.red, in.green, in.blue);
        items_[readOut_].text =
            QString::fromStdString(colour::colourHexText(in.red, in.green, in.blue));
        const auto cells = colour::chartSeries(in.red, in.green, in.blue, in.channel, in.step);
        for (std::size_t i = 0; i < cells->size(); ++i) {
            const colour::Rgb &c = (*cells)[i];
            items_[cells_[i]].fill = QColor(c.red, c.green, c.blue);
            items_[captions_[i]].text = QString::fromStdString(colour::colourHexText(c));
        }
        update(chart_);
        update(items_[swatch_].rect);
        update(items_[readOut_].rect);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        const QRect dirty = event->rect();
        painter.fillRect(dirty, background_);
        for (const Item &item : items_) {
            if (!item.rect.intersects(dirty)) {
                continue;
            }
            if (item.fill.isValid()) {
                painter.fillRect(item.rect, item.fill);
            }
            if (item.bordered) {
                // Four filled lines, the cheapest frame a painter draws.
                const QRect r = item.rect;
                painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::darkGray);
                painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::darkGray);
                painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::darkGray);
                painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::darkGray);
            }
            if (!item.text.isEmpty()) {
                painter.setFont(item.font);
                painter.setPen(item.textColour);
                painter.drawText(item.rect, item.flags, item.text);
            }
        }
    }

private:
    struct Item {
        QString name;
        QRect rect;
        QColor fill; // invalid: none
        bool bordered = false;
        QString text;
        QFont font;
        QColor textColour;
        int flags = 0;
    };

    void add(const QWidget &window, const QWidget &w) {
        Item item{w.objectName(),
                  QRect(w.mapTo(&window, QPoint(0, 0)), w.size()),
                  {},
                  false,
                  {},
                  w.font(),
                  w.palette().color(QPalette::WindowText),
                  Qt::AlignCenter};
        if (const auto *box = qobject_cast<const ui::PictureBox *>(&w)) {
            const colour::Rgb c = colour::rgbOf(box->backColor());
            item.fill = QColor(c.red, c.green, c.blue);
            item.bordered = w.objectName() != "MainPic";
        } else if (const auto *label = qobject_cast<const QLabel *>(&w)) {
            if (label->autoFillBackground()) {
                item.fill = label->palette().color(QPalette::Window);
            }
            item.text = label->text();
            item.flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(&w)) {
            item.fill = button->palette().color(QPalette::Button);
            item.bordered = true;
            item.text = button->text().remove('&');
            item.textColour = button->palette().color(QPalette::ButtonText);
        } else if (const auto *box = qobject_cast<const QLineEdit *>(&w)) {
            item.fill = box->palette().color(QPalette::Base);
            item.bordered = true;
            item.text = box->text();
            item.flags = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (qobject_cast<const QScrollBar *>(&w)) {
            item.fill = w.palette().color(QPalette::Button);
            item.bordered = true;
        } else {
            item.bordered = true; // the options' frame
        }
        items_.push_back(item);
    }

    // A caption's white is the chart's own, which the chart does not paint again.
    void addChartItems(const QWidget &window, const ui::ChartBox &chart) {
        const QPoint origin = chart.mapTo(&window, QPoint(0, 0));
        for (int i = 1; i <= colour::chartCellCount; ++i) {
            const ui::ChartCell &cell = chart.Picture1(i);
            const colour::Rgb c = colour::rgbOf(cell.backColor);
            items_.push_back({cell.name,
                              cell.rect.translated(origin),
                              QColor(c.red, c.green, c.blue),
                              true,
                              {},
                              chart.font(),
                              Qt::black,
                              Qt::AlignCenter});
            const ui::ChartCaption &caption = chart.Label1(i);
            items_.push_back({caption.name, caption.rect.translated(origin), QColor(), false,
                              caption.text, chart.captionFont(), Qt::black,
                              int(Qt::AlignLeft | Qt::AlignVCenter)});
        }
    }

    std::size_t find(const QString &name) const {
        const auto it = std::find_if(items_.begin(), items_.end(),
                                     [&](const Item &item) { return item.name == name; });
        if (it == items_.end()) {
            qFatal("the main window has no %s", qPrintable(name));
        }
        return std::size_t(it - items_.begin());
    }

    QColor background_;
    std::vector<Item> items_;
    std::array<std::size_t, colour::chartCellCount> cells_{};
    std::array<std::size_t, colour::chartCellCount> captions_{};
    std::size_t swatch_ = 0;
    std::size_t readOut_ = 0;
    QRect chart_;
};

void printFigure(const char *what, Figure f) {
    std::printf("%-52s %8.2f us  (%.2f to %.2f)\n", what, f.median, f.fastest, f.slowest);
}

void printAgainstFloor(const char *what, Figure window, Figure floor) {
    std::printf("%-52s %8.2f us  (%.2f to %.2f)   floor %7.2f us  (%.2f to %.2f)   ratio %5.2f\n",
                what, window.median, window.fastest, window.slowest, floor.median, floor.fastest,
                floor.slowest, window.median / floor.median);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The main window reads the settings at start-up: keep the user's own out of it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    ui::installProductFonts();
    const long iterations = argc > 1 ? std::stol(argv[1]) : 20000;
    const long repaints = std::max(1L, iterations / 10);
    const std::string only = argc > 2 ? argv[2] : "";
    const bool floorOnly = only == "floor-paint" || only == "floor-repaint";
    if (!only.empty() && only != "paint" && only != "repaint" && !floorOnly) {
        std::fprintf(stderr, "bench_redraw: the one path is \"paint\", \"repaint\", "
                             "\"floor-paint\" or \"floor-repaint\"\n");
        return 2;
    }

    std::size_t sink = 0;
    // Only for the printed figures: a one-path profile holds that path alone.
    Figure compute{};
    if (only.empty()) {
        compute = measured(iterations, [&](long i) {
            const RedrawInput in = redrawInput(i);
            const auto cells = colour::chartSeries(in.red, in.green, in.blue, in.channel, in.step);
            for (const colour::Rgb &c : *cells) {
                sink += colour::colourHexText(c.red, c.green, c.blue).size();
                sink += std::size_t(colour::colourNumber(c.red, c.green, c.blue));
            }
        });
    }

    ui::Form1 form(std::make_unique<settings::QSettingsStore>(), ui::platformPlacement());
    form.show();
    StandIn standIn(form);
    standIn.show();
    if (!waitForExposed(form) || !waitForExposed(standIn)) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    const auto redraw = [&](long i) {
        const RedrawInput in = redrawInput(i);
        form.RefreshChart(std::int16_t(in.red), std::int16_t(in.green), std::int16_t(in.blue),
                          std::int16_t(in.channel), std::int16_t(in.step));
    };
    if (!only.empty()) {
        for (long i = 0; i < iterations; ++i) {
            if (floorOnly) {
                standIn.redraw(redrawInput(i));
            } else {
                redraw(i);
            }
            if (only == "paint" || only == "floor-paint") {
                QCoreApplication::processEvents();
            } else if (floorOnly) {
                standIn.repaint();
            } else {
                form.repaint();
            }
        }
        return 0;
    }
    const Figure full = measured(iterations, redraw);
    // As the event loop paints: only what the redraw marked as changed.
    const Figure withUpdate = measured(repaints, [&](long i) {
        redraw(i);
        QCoreApplication::processEvents();
    });
    const Figure floorUpdate = measured(repaints, [&](long i) {
        standIn.redraw(redrawInput(i));
        QCoreApplication::processEvents();
    });
    const Figure withRepaint = measured(repaints, [&](long i) {
        redraw(i);
        form.repaint();
    });
    const Figure floorRepaint = measured(repaints, [&](long i) {
        standIn.redraw(redrawInput(i));
        standIn.repaint();
    });

    // Delivering only the update requests (sendPostedEvents) would leave every delivered entry
    // in Qt's list of posted events, which then grows with each paint; the event loop empties it.
    const long before = residentKilobytes();
    microsecondsEach(iterations, [&](long i) {
        redraw(i);
        QCoreApplication::processEvents();
    });
    const long after = residentKilobytes();

    // Redraws per change, by the window's own counter: each paste (Ctrl+V's action) moves all
    // three bars, as one change.
    QAction *paste = nullptr;
    for (QAction *action : form.actions()) {
        if (action->shortcut() == QKeySequence(QKeySequence::Paste)) {
            paste = action;
        }
    }
    if (!paste) {
        std::fprintf(stderr, "the main window has no Ctrl+V\n");
        return 1;
    }
    constexpr int pastes = 10;
    const std::uint64_t beforePastes = form.redrawCount();
    for (int i = 0; i < pastes; ++i) {
        QGuiApplication::clipboard()->setText(
            QString::asprintf("#%02X%02X%02X", 2 * i + 1, 2 * i + 2, 2 * i + 3));
        paste->trigger();
        QCoreApplication::processEvents();
    }
    const double redrawsPerPaste = double(form.redrawCount() - beforePastes) / pastes;

    printFigure("chart computation (32 cells, numbers and hex texts):", compute);
    printFigure("full redraw through the main window:", full);
    printAgainstFloor("full redraw and paint of what it changed:", withUpdate, floorUpdate);
    printAgainstFloor("full redraw and repaint of the whole window:", withRepaint, floorRepaint);
    std::printf("resident memory over %ld further redraws, each painted: %ld kB -> %ld kB "
                "(%+ld kB)\n",
                iterations, before, after, after - before);
    std::printf("redraws per paste: %.2f (over %d pastes)\n", redrawsPerPaste, pastes);

    // What a swatch's or cell's menu works out as it opens: the nearest colours that pass AA and
    // AAA with white and with black text, here for colours that fall short of all they can.
    const colour::ContrastTarget targets[] = {
        {{255, 255, 255}, 450}, {{255, 255, 255}, 700}, {{0, 0, 0}, 450}, {{0, 0, 0}, 700}};
    const long menus = std::max(1L, iterations / 100);
    const Figure suggestions = measured(menus, [&](long i) {
        const colour::Rgb rgb{int(i * 37 % 256), int(i * 91 % 256), int(i * 53 % 256)};
        for (const colour::ContrastTarget &target : targets) {
            volatile bool found = colour::nearestPassing(rgb, target).has_value();
            (void)found;
        }
    });
    printFigure("the four nearest colours of one menu", suggestions);
    return sink == 0 ? 2 : 0;
}

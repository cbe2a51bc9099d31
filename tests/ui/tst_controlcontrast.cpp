// The lines that outline the controls, read back from the window's painted image: every option's
// circle all the way round (its slanted stretches are drawn smoothed, part line and part what
// lies on either side), the swatch's border and the frames' borders stand out by at least 3 to 1
// from what lies on either side of them, under the program's own palette and under a dark one.
// It runs at a scale of 1 and again under QT_SCALE_FACTOR 2.
#include "support/contrastratio.h"
#include "support/form1fixture.h"
#include "ui/about/form2.h"

#include <QFrame>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

using testsupport::contrast;
using testsupport::edgeContrast;
using testsupport::Form1Fixture;
using testsupport::openAbout;

namespace {

// The device pixel of the window's image that holds a place of a control (logical pixels).
QPoint devicePixel(const QWidget *control, QPointF logical, qreal scale) {
    const QPointF at =
        (QPointF(control->mapTo(control->window(), QPoint(0, 0))) + logical + QPointF(0.5, 0.5)) *
        scale;
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

QPalette darkPalette() {
    QPalette dark(QColor(49, 54, 59), QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(239, 240, 241));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(239, 240, 241));
    dark.setColor(QPalette::Dark, QColor(20, 20, 20));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    return dark;
}

// The application's palette set as a desktop theme sets it, for as long as this lives.
class ApplicationPalette {
public:
    explicit ApplicationPalette(bool dark) : before_(QApplication::palette()) {
        if (dark) {
            QApplication::setPalette(darkPalette());
        }
    }
    ~ApplicationPalette() { QApplication::setPalette(before_); }

private:
    const QPalette before_;
};

// The edges measured that stand out by less than 3 to 1, each named with its ratio.
class Faint {
public:
    Faint(const QImage &image) : image_(image) {}
    void measure(const QWidget *control, const QString &part, QPoint outside, QPoint inside) {
        const double ratio = edgeContrast(image_, outside, inside);
        ++measured_;
        if (ratio < 3) {
            found_ << control->window()->objectName() + "/" + control->objectName() + " " + part +
                          ": " + QString::number(ratio, 'f', 2);
        }
    }
    int measured() const { return measured_; }
    QString found() const { return found_.join("; "); }

private:
    QImage image_;
    QStringList found_;
    int measured_ = 0;
};

void addPaletteRows() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("the program's own palette") << false;
    QTest::newRow("a dark desktop palette") << true;
}

} // namespace

class TestControlContrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // Each option's circle, from the window outside it to its empty middle, along its sides and
    // its four slants, where smoothing leaves no pixel wholly of the line.
    void optionCirclesStandOutAllRound_data() { addPaletteRows(); }
    void optionCirclesStandOutAllRound() {
        QFETCH(bool, dark);
        const ApplicationPalette palette(dark);
        FORM1_FIXTURE(f); // the options are the main window's; the About window has none
        const QImage image = f.form->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        Faint faint(image);
        for (QRadioButton *option : f.form->findChildren<QRadioButton *>()) {
            if (option->isChecked()) {
                continue;
            }
            QStyleOptionButton style;
            style.initFrom(option);
            const QRectF circle =
                option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
            const QPoint centre = devicePixel(option, circle.center() - QPointF(0.5, 0.5), scale);
            const int out = int(std::ceil((circle.width() / 2 + 2) * scale));
            for (const auto &[dx, dy, part] : {std::tuple{-1, 0, "left"},
                                               {1, 0, "right"},
                                               {0, -1, "top"},
                                               {0, 1, "bottom"},
                                               {-1, -1, "top left"},
                                               {1, -1, "top right"},
                                               {-1, 1, "bottom left"},
                                               {1, 1, "bottom right"}}) {
                faint.measure(option, QString("circle, ") + part,
                              centre + QPoint(dx * out, dy * out), centre);
            }
        }
        QVERIFY2(faint.measured() > 0, "no options found");
        QVERIFY2(faint.found().isEmpty(), qPrintable(faint.found()));
    }

    // The swatch's border against the window and its colour, where the colour is the window's
    // own grey (only the border makes the edge) or white; and the frames' borders against the
    // window on both sides of them, at each side's middle.
    void bordersStandOut_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("swatch");
        for (const auto &[palette, dark] :
             {std::pair{"own palette", false}, std::pair{"dark palette", true}}) {
            QTest::addRow("%s, swatch of the window's grey", palette) << dark << 240;
            QTest::addRow("%s, white swatch", palette) << dark << 255;
        }
    }
    void bordersStandOut() {
        QFETCH(bool, dark);
        QFETCH(int, swatch);
        const ApplicationPalette palette(dark);
        FORM1_FIXTURE(f);
        for (const char *bar : {"hsbRed", "hsbGreen", "hsbBlue"}) {
            f.child<QScrollBar>(bar)->setValue(swatch);
        }
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        const auto sides = [](Faint &faint, const QWidget *box, qreal scale) {
            const qreal w = box->width(), h = box->height();
            const int in = int(std::ceil(3 * scale));
            for (const auto &[edge, step, part] :
                 {std::tuple{QPointF(w / 2, 0), QPoint(0, 1), "top"},
                  {QPointF(w / 2, h - 1), QPoint(0, -1), "bottom"},
                  {QPointF(0, h / 2), QPoint(1, 0), "left"},
                  {QPointF(w - 1, h / 2), QPoint(-1, 0), "right"}}) {
                const QPoint at = devicePixel(box, edge, scale);
                faint.measure(box, QString("border, ") + part, at - step * in, at + step * in);
            }
        };
        {
            const QImage image = f.form->grab().toImage();
            Faint faint(image);
            sides(faint, f.child("Picture34"), image.devicePixelRatio());
            sides(faint, f.child("Frame1"), image.devicePixelRatio());
            QVERIFY2(faint.found().isEmpty(), qPrintable(faint.found()));
        }
        const QImage image = about->grab().toImage();
        Faint faint(image);
        sides(faint, about->findChild<QFrame *>("Frame1"), image.devicePixelRatio());
        QVERIFY2(faint.found().isEmpty(), qPrintable(faint.found()));
    }
};

QTEST_MAIN(TestControlContrast)
#include "tst_controlcontrast.moc"

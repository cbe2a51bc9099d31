#pragma once
// A shown main window on the offscreen platform, with its controls found by name and the beep
// replaced by a counter.

#include "settings/qsettingsstore.h"
#include "ui/about/form2.h"
#include "ui/main/chartbox.h"
#include "ui/main/form1.h"
#include "ui/platform/beep.h"
#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace testsupport {

// The six-digit hex text the program should show for a colour, written independently of it.
inline QString hex(int red, int green, int blue) {
    return QString::asprintf("%02X%02X%02X", red, green, blue);
}

// The settings store of the tests: a private config folder, never the user's own.
inline QString configHome() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        qFatal("No temporary folder for the tests' settings: %s", qPrintable(dir.errorString()));
    }
    return dir.path();
}

inline QString settingsFile() {
    return configHome() + "/Morvane RGB.conf";
}

// The program's own place for its settings on this system, opened with QSettings: on Windows
// the key HKEY_CURRENT_USER\Software\Morvane RGB, elsewhere the tests' settings file, which
// the program keeps in QSettings' INI format.
inline std::unique_ptr<QSettings> programSettings() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>("HKEY_CURRENT_USER\\Software\\Morvane RGB",
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
#endif
}

// Nothing stored: the file gone, or the key emptied.
inline void clearStoredSettings() {
    QFile::remove(settingsFile());
    auto settings = programSettings();
    settings->clear();
    settings->sync();
}

// Call once, in initTestCase, before any window or settings store exists: QSettings takes the
// config folder once per process. Installs the product's fonts, as main() does.
inline void prepareTestApplication() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    ui::installProductFonts();
}

// What the main window finds in the store when it starts.
enum class Store { Cleared, AsLeft };

// The main window with the program's own store and the window system's placement, as the
// program makes it.
inline std::unique_ptr<ui::Form1> programWindow() {
    return std::make_unique<ui::Form1>(std::make_unique<settings::QSettingsStore>(),
                                       ui::platformPlacement());
}

class Form1Fixture {
public:
    // The program's own store, cleared or as the last test left it; or the store given.
    explicit Form1Fixture(Store store = Store::Cleared,
                          std::unique_ptr<settings::Store> given = nullptr) {
        if (store == Store::Cleared && !given) {
            clearStoredSettings();
        }
        ui::setBeepHook([this] { ++beeps; });
        form = given ? std::make_unique<ui::Form1>(std::move(given), ui::platformPlacement())
                     : programWindow();
        form->show();
        form->activateWindow();
        ok = QTest::qWaitForWindowExposed(form.get()) && QTest::qWaitForWindowActive(form.get());
    }
    ~Form1Fixture() { ui::setBeepHook({}); }

    template <typename Control = QWidget> Control *child(const QString &name) const {
        return form->findChild<Control *>(name);
    }

    QString text(const QString &labelName) const { return child<QLabel>(labelName)->text(); }

    // The chart, MainPic, which holds its cells and captions as values.
    ui::ChartBox *chart() const { return child<ui::ChartBox>("MainPic"); }
    // Caption i's text.
    QString caption(int i) const { return chart()->Label1(i).text; }
    // The cell that holds the focus; none while the chart has none, or holds it itself.
    std::optional<int> focusedCell() const { return chart()->focusedCell(); }

    // The name of what holds the focus: a control's, or a cell's where the chart holds it there.
    QString focusedName() const {
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused == chart() && focusedCell()) {
            return chart()->Picture1(*focusedCell()).name;
        }
        return focused ? focused->objectName() : QString();
    }

    // Where a control of the layout stands, found by its name: the widget that takes its input,
    // and its box in that widget's coordinates. A cell ("Picture1(2)") or a caption ("Label1(2)")
    // is a box of the chart; none for a name the window does not know.
    struct Spot {
        QWidget *widget = nullptr;
        QRect rect;
        QPoint centre() const { return rect.center(); }
        explicit operator bool() const { return widget; }
    };
    Spot spot(const QString &name) const {
        if (ui::ChartBox *chart = this->chart()) {
            for (int i = 1; i <= colour::chartCellCount; ++i) {
                if (chart->Picture1(i).name == name) {
                    return {chart, chart->Picture1(i).rect};
                }
                if (chart->Label1(i).name == name) {
                    return {chart, chart->Label1(i).rect};
                }
            }
        }
        QWidget *w = child(name);
        return w ? Spot{w, w->rect()} : Spot{};
    }
    // A control's box, by its name, in the window's coordinates.
    QRect rectInWindow(const QString &name) const {
        const Spot at = spot(name);
        return QRect(at.widget->mapTo(form.get(), at.rect.topLeft()), at.rect.size());
    }
    // Gives a control the focus, by its name; a cell takes it in the chart, as the keys give it.
    void focus(const QString &name) const {
        const Spot at = spot(name);
        if (at.widget == chart() && name != "MainPic") {
            for (int i = 1; i <= colour::chartCellCount; ++i) {
                if (chart()->Picture1(i).name == name) {
                    chart()->focusCell(i);
                }
            }
        } else {
            at.widget->setFocus();
        }
    }
    // A left click at the centre of a control, by its name.
    void click(const QString &name, Qt::MouseButton button = Qt::LeftButton) const {
        const Spot at = spot(name);
        QTest::mouseClick(at.widget, button, {}, at.centre());
    }

    // The colour painted at the centre of a control (or of a cell), read back from the window's
    // image.
    QColor paintedColour(const QString &name) const {
        const QImage image = form->grab().toImage();
        return image.pixelColor(rectInWindow(name).center() * image.devicePixelRatio());
    }

    std::unique_ptr<ui::Form1> form;
    int beeps = 0;
    bool ok = false;
};

// The three bars' values, red, green, blue.
inline QList<int> bars(const Form1Fixture &f) {
    return {f.child<QScrollBar>("hsbRed")->value(), f.child<QScrollBar>("hsbGreen")->value(),
            f.child<QScrollBar>("hsbBlue")->value()};
}

// Where a part of a scroll bar (the thumb, an arrow) stands, in the bar's coordinates, as the
// style lays the bar out.
inline QRect scrollBarPart(QScrollBar *bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The worked example of the About window: ED86C7, the blue channel stepped by 4, so that cell 2
// is ED86CB and cell 16, past the wrap, ED8604. Set as the user sets it.
inline void showWorkedExample(Form1Fixture &f) {
    f.child<QScrollBar>("hsbRed")->setValue(237);
    f.child<QScrollBar>("hsbGreen")->setValue(134);
    f.child<QScrollBar>("hsbBlue")->setValue(199);
    QTest::mouseClick(f.child("Option3"), Qt::LeftButton);
    QTest::keyClick(f.child("Text1"), Qt::Key_4);
}

// Opens the About window as the user does, with the "&About" button; null unless it comes up in
// front and active (the focus window is the About window's own, not its parent's).
inline ui::Form2 *openAbout(Form1Fixture &f) {
    QTest::mouseClick(f.child("Command1"), Qt::LeftButton);
    ui::Form2 *about = f.form->aboutWindow();
    if (about && QTest::qWaitFor(
                     [about] { return QGuiApplication::focusWindow() == about->windowHandle(); })) {
        return about;
    }
    return nullptr;
}

} // namespace testsupport

// A shown main window as `name`, the test failing at once, in its set-up, if the window does not
// come up on the screen. The arguments, if any, are the fixture's.
#define FORM1_FIXTURE(name, ...)                                                                   \
    testsupport::Form1Fixture name{__VA_ARGS__};                                                   \
    QVERIFY2(name.ok, "the main window did not come up")

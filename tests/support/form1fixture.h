#pragma once
// A shown main window on the offscreen platform, with its controls found by name and the beep
// replaced by a counter.

#include "ui/beep.h"
#include "ui/fonts.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testsupport {

// The six-digit hex text the program should show for a colour, written independently of it.
inline QString hex(int red, int green, int blue) {
    return QString::asprintf("%02X%02X%02X", red, green, blue);
}

// The settings store of the tests: a private config folder, never the user's own.
inline QString configHome() {
    static QTemporaryDir dir;
    return dir.path();
}

inline QString settingsFile() {
    return configHome() + "/Morvane RGB.conf";
}

// Call once, in initTestCase, before any window or settings store exists: QSettings takes the
// config folder once per process. Installs the product's fonts, as main() does.
inline void prepareTestApplication() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    ui::installProductFonts();
}

// What the main window finds in the store when it starts.
enum class Store { Cleared, AsLeft };

class Form1Fixture {
public:
    explicit Form1Fixture(Store store = Store::Cleared) {
        if (store == Store::Cleared) {
            QFile::remove(settingsFile());
        }
        ui::setBeepHook([this] { ++beeps; });
        form = std::make_unique<ui::Form1>();
        form->show();
        form->activateWindow();
        ok = QTest::qWaitForWindowExposed(form.get()) && QTest::qWaitForWindowActive(form.get());
    }
    ~Form1Fixture() { ui::setBeepHook({}); }

    template <typename Control = QWidget> Control *child(const QString &name) const {
        return form->findChild<Control *>(name);
    }

    QString text(const QString &labelName) const { return child<QLabel>(labelName)->text(); }

    // The colour painted at the centre of a control, read back from the window's image.
    QColor paintedColour(const QString &name) const {
        QWidget *w = child(name);
        const QImage image = form->grab().toImage();
        return image.pixelColor(w->mapTo(form.get(), w->rect().center()));
    }

    std::unique_ptr<ui::Form1> form;
    int beeps = 0;
    bool ok = false;
};

} // namespace testsupport

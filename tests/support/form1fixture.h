#pragma once
// A shown main window on the offscreen platform, with its controls found by name and the beep
// replaced by a counter.

#include "ui/beep.h"
#include "ui/fonts.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace testsupport {

class Form1Fixture {
public:
    Form1Fixture() {
        ui::setBeepHook([this] { ++beeps; });
        form = std::make_unique<ui::Form1>();
        form->show();
        form->activateWindow();
        ok = QTest::qWaitForWindowExposed(form.get()) && QTest::qWaitForWindowActive(form.get());
    }
    ~Form1Fixture() { ui::setBeepHook({}); }

    template <typename Control = QWidget>
    Control *child(const QString &name) const {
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

// Call once before any window exists: the product's fonts, as main() installs them.
inline void installProductFonts() { ui::installProductFonts(); }

} // namespace testsupport

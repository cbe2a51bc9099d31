#pragma once
// Picking a colour from anywhere on the screen, in the way the desktop allows it: on X11 and
// Windows the program reads an image of the screen itself and tracks the pointer over it; on
// Wayland, and under XWayland inside a Wayland session, no program may read the screen, and the
// desktop's portal picks the colour for it. Each way lives in a file of its own; which one
// applies is told at run time by what the program runs on.

#include "colour/hex.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace ui {

class ScreenPicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a pick over the whole screen, every screen, above `window` (the program's main
    // window, which stays visible and live). While it runs, hovered() tells the colour under
    // the pointer where the way can tell it; it ends with exactly one of picked(), cancelled()
    // or unavailable(). A start while a pick runs does nothing.
    virtual void start(QWidget *window) = 0;
    virtual bool running() const = 0;

signals:
    void hovered(colour::Rgb colour);
    // `copy`: the user asked for the colour on the clipboard too (Shift with the click or key).
    void picked(colour::Rgb colour, bool copy = false);
    void cancelled();
    // The desktop offers no way to pick, or it failed: one sentence that says so and why.
    void unavailable(const QString &why);
};

// A picker that says at every start that it cannot pick, and why.
std::unique_ptr<ScreenPicker> unavailableScreenPicker(QObject *parent, const QString &why);

// The way this desktop offers.
std::unique_ptr<ScreenPicker> platformScreenPicker(QObject *parent);

// Replaces what platformScreenPicker() makes, for tests; an empty function restores it.
void setScreenPickerFactory(std::function<std::unique_ptr<ScreenPicker>(QObject *)> factory);

} // namespace ui

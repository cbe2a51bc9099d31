#pragma once
// The About window: the maker, the tool, how the chart is made with a worked example, and the
// support e-mail address as a link. It places itself beside the main window when it opens and
// closes on "OK" or as soon as another window of the program becomes active.

#include "ui/platform/windowposition.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QWindow;

namespace ui {

class LinkLabel;
class PictureBox;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // Created at each opening, beside `mainWindow` (whose position it reads), and destroyed
    // when it closes.
    Form2(QWidget *mainWindow, const WindowPosition &mainPosition);

    const WindowPosition &position() const { return position_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void wireControls();
    void placeBeside(const WindowPosition &mainPosition);

    void focusWindowChanged(QWindow *window);
    bool isOwnWindow(const QWindow *window) const;
    void mailLinkClicked();

    WindowPosition position_{this};
    bool hasBeenActive_ = false;

    // Controls, named as in the layout tables.
    QPushButton *Command1 = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label5 = nullptr;
    PictureBox *Picture1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label1 = nullptr;
    LinkLabel *Label2 = nullptr;
};

} // namespace ui

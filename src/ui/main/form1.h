#pragma once
// The main window: the chart, the three channel bars with the preview swatch and its hex
// read-out, the channel options and the step box, the commands and the maker's links.

#include "colour/series.h"
#include "colour/vision.h"
#include "settings/store.h"
#include "state/entries.h"
#include "state/formstate.h"
#include "ui/platform/windowplacement.h"
#include "ui/platform/windowposition.h"

#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {

class ChannelBar;
class ChartBox;
class ColourEntry;
class ColourCommands;
class Form2;
class LinkLabel;
class PictureBox;
class ReadOut;
class ScreenPicker;
class StepBox;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `store` is where the seven entries are remembered: start-up reads it, every closing writes
    // it. `placement` is the window system's, which tests replace with one that knows no position.
    Form1(std::unique_ptr<settings::Store> store, std::unique_ptr<WindowPlacement> placement,
          QWidget *parent = nullptr);

    // Brings the swatch, the read-out and the 32 cells up to date from five numbers. For a
    // channel other than 1, 2 and 3 the cells keep what they showed.
    void RefreshChart(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t channel,
                      std::int16_t step);

    // The channel choice: 1 red, 2 green, 3 blue. A stored one may hold a fraction; the chart
    // takes it rounded to the nearest integer (a half to the even one), and a number that rounds
    // to none of 1, 2 and 3 means no channel.
    double channelChoice() const { return ChannelChoice; }
    std::int16_t chartStep() const { return ChartStep; }

    // The About window while it is open.
    Form2 *aboutWindow() const;

    // The window's place on the screen, in twips.
    WindowPosition &position() { return position_; }
    const WindowPosition &position() const { return position_; }

    // Writes the seven remembered entries, as every closing does.
    void writeSettings() const;

    // How many redraws (RefreshChart) the window has run: for the tests and the benchmark, which
    // hold each change to one.
    std::uint64_t redrawCount() const { return redraws_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildChart();
    void buildColourControls();
    void buildFrame();
    void buildCommandsAndLinks();
    void wireControls();
    // Start-up: centred, the defaults, the stored entries applied, one full redraw.
    void startUp();
    // Returns the size of the window's frame, in placement pixels.
    QSize placeCentred();
    void recentreOnceFramed();
    void framedAt(QPoint corner);
    void applyState(const state::FormState &state);
    // Returns whether the window stands where the stored edges put it.
    bool applyStoredPosition(std::optional<double> top, std::optional<double> left,
                             QSize frameSize);

    // The full redraw: RefreshChart from the bars' current values, the channel and the step.
    void fullRedraw();
    // A bar's thumb dragged or its value changed: a full redraw, unless setBars is setting it.
    void channelBarMoved();
    // Sets the three bars as one change: their own notifications redraw nothing meanwhile.
    void setBars(colour::Rgb rgb);
    // An option checked by a click, an access key or a screen reader's toggle chooses its
    // channel; so does a click on the option already checked, where a stored fraction chose it.
    void optionChosen(int channel);
    void stepEntered(std::int16_t step);
    void wireColourCommands();
    // V and the chart's "View as" submenu: the chart and the swatch painted as a viewer with a
    // colour-vision deficiency sees them, in turn.
    void wireViews();
    void showVision(colour::Vision vision);
    void useColour(colour::Rgb rgb);
    // A pick from the screen: the swatch, the read-out and the chart follow the colour under
    // the pointer while the bars stay; a pick adopts its colour through the bars, and a cancel
    // leaves everything as the bars have it.
    void pickFromScreen();
    void previewPick(colour::Rgb rgb);
    // `copy`: the colour's hex text goes to the clipboard too.
    void pickAdopted(colour::Rgb rgb, bool copy);
    void pickCancelled();
    void pickUnavailable(const QString &why);
    // Typing a colour in the read-out's place (F2, or a double-click on the read-out).
    void typeColour();
    // What closing writes: where the window stands, the bars, the channel choice, the box.
    state::FormState closingState() const;

    void aboutClicked();
    void webLinkClicked();

    // Set at start-up.
    double ChannelChoice = 0;
    std::uint64_t redraws_ = 0;
    // While setBars sets the bars.
    bool settingBars_ = false;
    // The "View as" submenu's items, one for each view in its order.
    QList<QAction *> visionItems_;
    std::int16_t ChartStep = 0;
    std::unique_ptr<settings::Store> store_;
    std::unique_ptr<WindowPlacement> placement_;
    WindowPosition position_{this};
    // Where the program last put the window, and where the window manager put it: where it
    // stood once first framed, or moved to in the moments after (placement pixels).
    QPoint putCorner_;
    std::optional<QPoint> framedCorner_;
    QDeadlineTimer managerPlacing_;
    QTimer managerPlacingReads_;
    // The texts start-up read; their edges are written back where the window system tells no
    // position, or the window stands only where the window manager put it.
    state::StoredTexts textsAsRead_;
    QPointer<Form2> About;
    // The three options as one group, each with its channel as its id.
    QButtonGroup *channelOptions_ = nullptr;
    ColourCommands *colourCommands_ = nullptr;
    ScreenPicker *picker_ = nullptr;
    // The editor in the read-out's place, shown while the user types a colour.
    ColourEntry *colourEntry_ = nullptr;

    // Controls, named as in the layout tables. The chart holds its cells and captions,
    // MainPic->Picture1(i) and MainPic->Label1(i).
    ChartBox *MainPic = nullptr;
    PictureBox *Picture34 = nullptr;
    ReadOut *Label40 = nullptr;
    ChannelBar *hsbRed = nullptr;
    ChannelBar *hsbGreen = nullptr;
    ChannelBar *hsbBlue = nullptr;
    QLabel *Label35 = nullptr;
    QLabel *Label36 = nullptr;
    QLabel *Label37 = nullptr;
    QFrame *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QLabel *Label38 = nullptr;
    StepBox *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label33 = nullptr;
    LinkLabel *Label34 = nullptr;
};

} // namespace ui

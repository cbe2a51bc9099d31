#include "ui/main/form1.h"

#include "colour/contrast.h"

#include "colour/hex.h"
#include "shell/links.h"
#include "shell/openlink.h"
#include "ui/about/form2.h"
#include "ui/accessibility.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/linklabel.h"
#include "ui/controls/note.h"
#include "ui/controls/picturebox.h"
#include "ui/copyright.h"
#include "ui/layout.h"
#include "ui/main/chartbox.h"
#include "ui/main/colourcommands.h"
#include "ui/main/colourentry.h"
#include "ui/main/form1layout.h"
#include "ui/main/programicon.h"
#include "ui/main/readout.h"
#include "ui/main/stepbox.h"
#include "ui/platform/beep.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/fonts.h"
#include "ui/platform/screenpicker.h"
#include "ui/product.h"
#include "ui/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSessionManager>

#include <algorithm>
#include <utility>

namespace ui {

namespace layout = form1layout;

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, layout::Place place, const QString &text) {
    auto *label = makeControl<QLabel>(parent, name, place);
    label->setText(text);
    return label;
}

} // namespace

Form1::Form1(std::unique_ptr<settings::Store> store, std::unique_ptr<WindowPlacement> placement,
             QWidget *parent)
    : QWidget(parent), store_(std::move(store)), placement_(std::move(placement)) {
    buildControls();
    wireControls();
    startUp();
}

// Make-up ----------------------------------------------------------------------------------

void Form1::buildControls() {
    setObjectName("Form1");
    setWindowTitle(windowCaption);
    setWindowIcon(programIcon());
    // A fixed-size window with minimize and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(pixelSize(layout::clientSize));
    // The window manager tells the frame while the controls are built.
    placement_->askFrame(*this);
    // Set on the window itself, so that a desktop theme's font does not resize the texts.
    setFont(arialFont());
    setWindowColours(this);
    setAccessibleRole(this, QAccessible::Window);

    buildChart();
    buildColourControls();
    buildFrame();
    buildCommandsAndLinks();
    chainTabOrder(this, {Label34});
}

namespace {

// The keys the swatch and the read-out offer, which nothing on the screen shows.
const QString typeAndPickHint = QString::fromUtf8(
    "F2 or double-click: type a colour \u00B7 Ctrl+Shift+P: pick from the screen");

} // namespace

void Form1::buildChart() {
    MainPic = makeControl<ChartBox>(this, "MainPic", layout::MainPic);
    MainPic->setHeardName("Chart");
    MainPic->setCaptionFont(arialFont());
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        MainPic->addCell(i, layout::Picture1(i), layout::Label1(i));
    }
    // How a cell reads with the colour being mixed, as text on it or as its ground.
    MainPic->setCellAlsoTold([this](colour::Rgb cell) {
        return QStringList{QString::fromStdString(
            colour::contrastWithText(cell, colour::rgbOf(Picture34->backColor())))};
    });
}

void Form1::buildColourControls() {
    Label35 = makeLabel(this, "Label35", layout::Label35, "Red");
    Label36 = makeLabel(this, "Label36", layout::Label36, "Green");
    Label37 = makeLabel(this, "Label37", layout::Label37, "Blue");
    // The caption labels reach under the left ends of the bars; the bars lie above them.
    hsbRed = makeControl<ChannelBar>(this, "hsbRed", layout::hsbRed);
    hsbGreen = makeControl<ChannelBar>(this, "hsbGreen", layout::hsbGreen);
    hsbBlue = makeControl<ChannelBar>(this, "hsbBlue", layout::hsbBlue);
    hsbRed->setAccessibleName("Red");
    hsbGreen->setAccessibleName("Green");
    hsbBlue->setAccessibleName("Blue");

    Picture34 = makeControl<PictureBox>(this, "Picture34", layout::Picture34);
    Picture34->setBordered(true);
    Picture34->setHeardName("Preview %1");
    Picture34->setTellsColour(true);
    Picture34->setAlsoTold([] { return QStringList{typeAndPickHint}; });
    Label40 = makeControl<ReadOut>(this, "Label40", layout::Label40);
    Label40->setAlignment(Qt::AlignCenter);
    setBackgroundColour(Label40, white);
    // A label is heard as its text, the six digits; how to type and pick is its description.
    Label40->setToolTip(typeAndPickHint);
    Label40->setAccessibleDescription(typeAndPickHint);
}

void Form1::buildFrame() {
    Frame1 = makeControl<QFrame>(this, "Frame1", layout::Frame1);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Heard as a group, so that its "Red" is told apart from the "Red" bar.
    setAccessibleRole(Frame1, QAccessible::Grouping);
    Frame1->setAccessibleName("Chart channel and step");
    // The three options share the frame, so exactly one of them is selected.
    Option1 = makeControl<QRadioButton>(Frame1, "Option1", layout::Option1);
    Option1->setText("&Red");
    Option2 = makeControl<QRadioButton>(Frame1, "Option2", layout::Option2);
    Option2->setText("&Green");
    Option3 = makeControl<QRadioButton>(Frame1, "Option3", layout::Option3);
    Option3->setText("&Blue");
    channelOptions_ = new QButtonGroup(Frame1);
    channelOptions_->addButton(Option1, 1);
    channelOptions_->addButton(Option2, 2);
    channelOptions_->addButton(Option3, 3);

    Label38 = makeLabel(Frame1, "Label38", layout::Label38, "Range (From 1 to 8)");
    Label38->setWordWrap(true);
    Label38->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Text1 = makeControl<StepBox>(Frame1, "Text1", layout::Text1);
    Text1->setAccessibleName("Range (From 1 to 8)");
}

void Form1::buildCommandsAndLinks() {
    Command1 = makeControl<QPushButton>(this, "Command1", layout::Command1);
    Command1->setText("&About");
    Command2 = makeControl<QPushButton>(this, "Command2", layout::Command2);
    Command2->setText("E&xit");
    // Enter presses the button that has the focus, as Space does.
    Command1->setAutoDefault(true);
    Command2->setAutoDefault(true);

    Label33 = makeLabel(this, "Label33", layout::Label33, copyrightNotice);
    Label33->setFont(arialFont());
    setTextColour(Label33, layoutBlue);

    Label34 = makeControl<LinkLabel>(this, "Label34", layout::Label34);
    Label34->setText(QString::fromStdU16String(shell::webAddress));
    Label34->setFont(arialFont(true));
    Label34->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(Label34, layoutBlue);
}

void Form1::wireControls() {
    // A bar's value settling and its thumb being dragged both redraw.
    for (ChannelBar *bar : {hsbRed, hsbGreen, hsbBlue}) {
        connect(bar, &QScrollBar::sliderMoved, this, &Form1::channelBarMoved);
        connect(bar, &QScrollBar::valueChanged, this, &Form1::channelBarMoved);
    }
    // A click on the option already checked changes no check: the click chooses too.
    connect(channelOptions_, &QButtonGroup::idToggled, this, [this](int channel, bool checked) {
        if (checked) {
            optionChosen(channel);
        }
    });
    connect(channelOptions_, &QButtonGroup::idClicked, this, &Form1::optionChosen);
    connect(Text1, &StepBox::stepEntered, this, &Form1::stepEntered);
    wireColourCommands();
    wireViews();
    connect(Command1, &QPushButton::clicked, this, &Form1::aboutClicked);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Label34, &LinkLabel::clicked, this, &Form1::webLinkClicked);
    // The session manager asks first at logout, and the user may still cancel it: the settings
    // are written now, and the window closes (writing them again) when the program really ends.
    connect(
        qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &) { writeSettings(); }, Qt::DirectConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible()) {
            close();
        }
    });
}

// Start-up ---------------------------------------------------------------------------------

void Form1::startUp() {
    const QSize frameSize = placeCentred();
    applyState(state::startupDefaults());
    // All seven entries are read before any is applied.
    textsAsRead_ = state::readStored(*store_);
    const state::FormState stored = state::startupState(textsAsRead_);
    if (!applyStoredPosition(stored.top, stored.left, frameSize)) {
        recentreOnceFramed();
    }
    applyState(stored);
    fullRedraw();
}

QSize Form1::placeCentred() {
    // Centred with its frame, which the window manager draws; the frame is asked for before
    // the window is first shown, so that it comes up in its place without a jump where the
    // window manager tells it.
    const FrameSize frame = placement_->frameBeforeShow(*this);
    putCorner_ = centredCorner(primaryScreenArea(), frame.size);
    position_.setCorner(putCorner_);
    return frame.size;
}

void Form1::recentreOnceFramed() {
    // Where the window manager did not tell the frame before showing (or told it wrongly), the
    // window is centred again, by one move, with the frame it has once framed.
    placement_->whenFramed(*this, [this](QRect frame) {
        framedAt(frame.topLeft());
        const QPoint centred = centredCorner(primaryScreenArea(), frame.size());
        if (centred != frame.topLeft()) {
            putCorner_ = centred;
            position_.setCorner(centred);
        }
    });
}
void Form1::applyState(const state::FormState &state) {
    // In the order of the start-up defaults: the channel and the step, the option (selecting one
    // deselects the other two; a channel choice that no option shows leaves the one selected
    // before), the box, the bars. The option selected shows the channel choice already, so its
    // check changes nothing: a stored fraction stays as it was. The bars move without a redraw
    // of their own: start-up ends with its own full redraw.
    ChannelChoice = state.channelChoice;
    ChartStep = state.stepBox.chartStep;
    if (const std::optional<int> option = state::optionFor(state.channelChoice)) {
        channelOptions_->button(*option)->setChecked(true);
    }
    Text1->setStepText(QString::fromStdString(state.stepBox.text));
    setBars({state.red, state.green, state.blue});
}

bool Form1::applyStoredPosition(std::optional<double> top, std::optional<double> left,
                                QSize frameSize) {
    if (!top && !left) {
        return false;
    }
    const double ratio = position_.ratio();
    const QPoint centred = position_.corner();
    const QPoint corner(left ? placementPixelsFromTwips(*left, ratio) : centred.x(),
                        top ? placementPixelsFromTwips(*top, ratio) : centred.y());
    // A place where the user could not take hold of the title bar (off every screen, on a
    // screen that has gone away, or with too little of it on one) would leave the window out
    // of reach: it stays centred.
    if (!reachable(QRect(corner, frameSize), availableScreenAreas())) {
        return false;
    }
    putCorner_ = corner;
    position_.setCorner(corner);
    // Where the window stands once framed: a window manager that places windows itself may
    // stand it elsewhere.
    placement_->whenFramed(*this, [this](QRect frame) { framedAt(frame.topLeft()); });
    return true;
}

void Form1::framedAt(QPoint corner) {
    framedCorner_ = corner;
    // A window manager may place the window once more as it takes it over, after the first
    // frame, and tell the window nothing: weston's XWayland moved its frame from 0,0 to where it
    // places windows, now and then on a loaded machine, after the program had read the frame.
    // Where the window stands in the moments after the frame is still its choice; only a later
    // move can be the user's.
    constexpr int readEveryMs = 250;
    constexpr int placingMs = 2000;
    managerPlacing_.setRemainingTime(placingMs);
    managerPlacingReads_.callOnTimeout(this, [this] {
        framedCorner_ = position_.corner();
        if (managerPlacing_.hasExpired()) {
            managerPlacingReads_.stop();
        }
    });
    managerPlacingReads_.start(readEveryMs);
}

// The chart --------------------------------------------------------------------------------

void Form1::RefreshChart(std::int16_t red, std::int16_t green, std::int16_t blue,
                         std::int16_t channel, std::int16_t step) {
    ++redraws_;
    Picture34->setBackColor(colour::colourNumber(red, green, blue));
    Label40->setText(QString::fromStdString(colour::colourHexText(red, green, blue)));
    const std::optional<colour::ChartCells> cells =
        colour::chartSeries(red, green, blue, channel, step);
    if (!cells) {
        return;
    }
    MainPic->showCells(
        *cells, {.start = {red, green, blue}, .channel = colour::Channel(channel), .step = step});
}

void Form1::fullRedraw() {
    const int red = hsbRed->position();
    const int green = hsbGreen->position();
    const int blue = hsbBlue->position();
    RefreshChart(std::int16_t(red), std::int16_t(green), std::int16_t(blue),
                 state::channelAsInteger(ChannelChoice), ChartStep);
}

// The colour controls ----------------------------------------------------------------------

void Form1::channelBarMoved() {
    // The three bars set as one change redraw once, when all three are set.
    if (!settingBars_) {
        fullRedraw();
    }
}

void Form1::setBars(colour::Rgb rgb) {
    const QScopedValueRollback setting(settingBars_, true);
    hsbRed->setValue(rgb.red);
    hsbGreen->setValue(rgb.green);
    hsbBlue->setValue(rgb.blue);
}

void Form1::optionChosen(int channel) {
    if (channelOptions_->button(channel)->isChecked() && ChannelChoice != channel) {
        ChannelChoice = channel;
        fullRedraw();
    }
}

void Form1::stepEntered(std::int16_t step) {
    ChartStep = step;
    fullRedraw();
}

// Copying and pasting colours --------------------------------------------------------------

void Form1::wireViews() {
    Picture34->setViewedThrough(MainPic->visionShown());
    auto *views = new QMenu("View as", this);
    auto *group = new QActionGroup(views);
    for (const colour::Vision vision : colour::visions) {
        const std::string_view name = colour::visionName(vision);
        QString label = QString::fromUtf8(name.data(), qsizetype(name.size()));
        label[0] = label[0].toUpper();
        QAction *item = views->addAction(label);
        item->setCheckable(true);
        item->setChecked(vision == colour::Vision::Normal);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, vision] { showVision(vision); });
        visionItems_.append(item);
    }
    colourCommands_->setChartViews(views->menuAction());
    // Everywhere but where V types: the range box, and the colour editor.
    auto *next = new QAction("Next view", this);
    next->setShortcut(Qt::Key_V);
    next->setShortcutContext(Qt::WindowShortcut);
    connect(next, &QAction::triggered, this,
            [this] { showVision(colour::nextVision(MainPic->vision())); });
    addAction(next);
}

void Form1::showVision(colour::Vision vision) {
    MainPic->setVision(vision);
    Picture34->update();
    const auto at = std::find(colour::visions.begin(), colour::visions.end(), vision);
    visionItems_[int(at - colour::visions.begin())]->setChecked(true);
    if (vision != colour::Vision::Normal) {
        showNote(MainPic, MainPic->accessibleDescription());
    } else if (QWidget *note = noteShown()) {
        note->hide();
    }
}

void Form1::wireColourCommands() {
    colourCommands_ = new ColourCommands(
        this, MainPic, [this](colour::Rgb rgb) { useColour(rgb); }, [this] { pickFromScreen(); });
    colourCommands_->addChart();
    colourCommands_->addSwatch(Picture34, Picture34);
    colourCommands_->addSwatch(Label40, Picture34);
    // The swatch drags the colour it shows, as the chart's cells do; the swatch and its read-out
    // take dropped colours as they take pasted ones.
    Picture34->setDragsColour(true);
    Picture34->setTakesDroppedColour(true);
    const auto dropped = [this](colour::Rgb rgb) { colourCommands_->useColour(rgb); };
    connect(Picture34, &PictureBox::colourDropped, this, dropped);
    connect(Label40, &ReadOut::colourDropped, this, dropped);

    colourEntry_ = new ColourEntry(this);
    // In the tab order where the read-out stands: Tab leaves it for what follows the read-out.
    setTabOrder(Picture34, colourEntry_);
    connect(colourEntry_, &ColourEntry::left, this, [this](const QString &text) {
        colourCommands_->useText(text, colour::TextCame::Typed);
    });
    connect(colourEntry_, &ColourEntry::entered, this, [this](const QString &text) {
        if (colourCommands_->useText(text, colour::TextCame::Typed)) {
            colourEntry_->hide();
        }
    });
    auto *typing = new QAction("Type a colour", this);
    typing->setShortcut(Qt::Key_F2);
    connect(typing, &QAction::triggered, this, &Form1::typeColour);
    addAction(typing);
    connect(Label40, &ReadOut::doubleClicked, this, &Form1::typeColour);

    picker_ = platformScreenPicker(this).release();
    connect(picker_, &ScreenPicker::hovered, this, &Form1::previewPick);
    connect(picker_, &ScreenPicker::picked, this, &Form1::pickAdopted);
    connect(picker_, &ScreenPicker::cancelled, this, &Form1::pickCancelled);
    connect(picker_, &ScreenPicker::unavailable, this, &Form1::pickUnavailable);
}

void Form1::useColour(colour::Rgb rgb) {
    // Through the bars' values, then one full redraw for the three; a colour the bars hold
    // already moves none of them and redraws nothing, as a bar set to its own value does not.
    if (rgb == colour::Rgb{hsbRed->value(), hsbGreen->value(), hsbBlue->value()}) {
        return;
    }
    setBars(rgb);
    fullRedraw();
}

void Form1::typeColour() {
    // The range box keeps its own keys; an open editor stays as it is.
    if (focusWidget() == Text1 || colourEntry_->isVisible()) {
        return;
    }
    colourEntry_->open(*Label40, Label40->text());
}

// Picking a colour from the screen -----------------------------------------------------------

void Form1::pickFromScreen() {
    if (!picker_->running()) {
        picker_->start(this);
    }
}

void Form1::previewPick(colour::Rgb rgb) {
    RefreshChart(std::int16_t(rgb.red), std::int16_t(rgb.green), std::int16_t(rgb.blue),
                 state::channelAsInteger(ChannelChoice), ChartStep);
}

void Form1::pickAdopted(colour::Rgb rgb, bool copy) {
    // A colour the bars held already moves none of them: the preview goes all the same.
    if (rgb == colour::Rgb{hsbRed->value(), hsbGreen->value(), hsbBlue->value()}) {
        fullRedraw();
    } else {
        useColour(rgb);
    }
    if (copy) {
        // The six digits that Ctrl+C copies of the colour being mixed, now the colour taken.
        copyToClipboard(QString::fromStdString(colour::colourHexText(rgb)));
    }
}

void Form1::pickCancelled() {
    fullRedraw();
}

void Form1::pickUnavailable(const QString &why) {
    fullRedraw();
    beep();
    showNote(Picture34, why, Label40);
}

// The commands ---------------------------------------------------------------------------

void Form1::aboutClicked() {
    // A closed About window is gone; each opening creates and places a new one.
    if (!aboutWindow()) {
        About = new Form2(this, position_);
    }
    About->show();
    About->raise();
    About->activateWindow();
}

Form2 *Form1::aboutWindow() const {
    return About && About->isVisible() ? About.data() : nullptr;
}

void Form1::webLinkClicked() {
    shell::OpenLink(shell::Binding::MainWindow, shell::WindowHandle(winId()), shell::webAddress);
}

// Closing ----------------------------------------------------------------------------------

state::FormState Form1::closingState() const {
    return {.top = position_.top(),
            .left = position_.left(),
            .red = hsbRed->value(),
            .green = hsbGreen->value(),
            .blue = hsbBlue->value(),
            .channelChoice = ChannelChoice,
            .stepBox = {.text = Text1->text().toStdString(), .chartStep = ChartStep}};
}

void Form1::writeSettings() const {
    // All seven entries, changed or not; the range box's text, not the step. A write that
    // fails leaves the old file as it was and says so on stderr; closing goes on. Where the
    // window system tells no position, what the window reports means nothing; where the window
    // stands only where the window manager put it, no one chose that place. Either way the
    // place stored before is kept.
    const bool placeChosen =
        placement_->knowsPosition() &&
        !standsOnlyWhereManagerPutIt(position_.corner(), putCorner_, framedCorner_);
    state::writeClosing(*store_, closingState(), placeChosen ? nullptr : &textsAsRead_);
    store_->sync();
}

void Form1::closeEvent(QCloseEvent *event) {
    // Closing is never refused.
    writeSettings();
    // The About window does not outlive the main window.
    if (About) {
        About->close();
    }
    event->accept();
}

} // namespace ui

#include "ui/main/form1.h"

#include "colour/hex.h"
#include "colour/parse.h"
#include "settings/conversions.h"
#include "settings/qsettingsstore.h"
#include "settings/startup.h"
#include "shell/links.h"
#include "shell/openlink.h"
#include "state/formstate.h"
#include "state/stepkey.h"
#include "ui/about/form2.h"
#include "ui/accessibility.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/linklabel.h"
#include "ui/controls/picturebox.h"
#include "ui/controls/stepboxfilter.h"
#include "ui/layout.h"
#include "ui/main/chartbox.h"
#include "ui/main/form1layout.h"
#include "ui/platform/beep.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/fonts.h"
#include "ui/product.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>

#include <limits>
#include <utility>

namespace ui {

namespace layout = form1layout;

namespace {

constexpr char copyrightNotice[] = "Copyright \u00A9 2026 Morvane. All rights reserved.";

QLabel *makeLabel(QWidget *parent, const QString &name, layout::Place place, const QString &text) {
    auto *label = makeControl<QLabel>(parent, name, place);
    label->setText(text);
    return label;
}

} // namespace

Form1::Form1(QWidget *parent) : Form1(platformPlacement(), parent) {}

Form1::Form1(std::unique_ptr<WindowPlacement> placement, QWidget *parent)
    : QWidget(parent), placement_(std::move(placement)) {
    buildControls();
    wireControls();
    startUp();
}

// Make-up ----------------------------------------------------------------------------------

void Form1::buildControls() {
    setObjectName("Form1");
    setWindowTitle(windowCaption);
    setWindowIcon(QIcon(":/assets/morvane-rgb.ico"));
    // A fixed-size window with minimize and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(pixelSize(layout::clientSize));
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

void Form1::buildChart() {
    MainPic = makeControl<ChartBox>(this, "MainPic", layout::MainPic);
    MainPic->setHeardName("Chart");
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        auto *cell =
            makeControl<PictureBox>(MainPic, QString("Picture1(%1)").arg(i), layout::Picture1(i));
        cell->setBordered(true);
        cell->setHeardName(QString("Chart cell %1, ").arg(i) + "%1");
        Picture1.set(i, cell);

        auto *label = makeControl<QLabel>(MainPic, QString("Label1(%1)").arg(i), layout::Label1(i));
        label->setFont(arialFont());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setBackgroundColour(label, white);
        Label1.set(i, label);
        MainPic->addCell(i, cell, label);
    }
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
    Label40 = makeControl<QLabel>(this, "Label40", layout::Label40);
    Label40->setAlignment(Qt::AlignCenter);
    setBackgroundColour(Label40, white);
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

    Label38 = makeLabel(Frame1, "Label38", layout::Label38, "Range (From 1 to 8)");
    Label38->setWordWrap(true);
    Label38->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Text1 = makeControl<QLineEdit>(Frame1, "Text1", layout::Text1);
    // No maximum length: a longer text given to the box (a paste, a stored entry) is kept whole.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    Text1->setAccessibleName("Range (From 1 to 8)");
    // Every typed character must reach the step entry as a key press.
    Text1->setAttribute(Qt::WA_InputMethodEnabled, false);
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
    for (ChannelBar *bar : {hsbRed, hsbGreen, hsbBlue}) {
        connect(bar, &QScrollBar::sliderMoved, this, &Form1::channelBarScrolled);
        connect(bar, &QScrollBar::valueChanged, this, &Form1::channelBarChanged);
    }
    // An option checked in any way but start-up's own setting (a click, an access key, a screen
    // reader's toggle) chooses its channel. A click on the option already checked changes no
    // check, and still makes a stored fraction that option's whole channel.
    for (auto [option, channel] : {std::pair{Option1, 1}, {Option2, 2}, {Option3, 3}}) {
        connect(option, &QRadioButton::toggled, this, [this, option, channel](bool checked) {
            if (checked && !applyingState_) {
                optionClicked(option, channel);
            }
        });
        connect(option, &QRadioButton::clicked, this, [this, option, channel] {
            if (ChannelChoice != channel) {
                optionClicked(option, channel);
            }
        });
    }
    Text1->installEventFilter(
        new StepBoxFilter([this](int code) { return stepBoxKeyPress(code); }, Text1));
    connect(Text1, &QLineEdit::textChanged, this, &Form1::stepBoxTextChanged);
    wireColourMenus();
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
    const QSize outerSize = placeCentred();
    applyState(state::StartupState{});
    // All seven entries are read before any is applied.
    settings::QSettingsStore store;
    textsAsRead_ = settings::readStartupTexts(store);
    const state::StartupState stored = state::startupState(settings::resolveStartup(textsAsRead_));
    applyStoredPosition(stored.top, stored.left, outerSize);
    applyState(stored);
    fullRedraw();
}

QSize Form1::placeCentred() {
    // Centred with its frame, which the window manager draws; the frame is asked for before
    // the window is first shown, so that it comes up in its place without a jump.
    const QSize outerSize = size().grownBy(placement_->frameBeforeShow(*this));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    position_.setLeft((twipsFromPixels(screen.width()) - twipsFromPixels(outerSize.width())) / 2);
    position_.setTop((twipsFromPixels(screen.height()) - twipsFromPixels(outerSize.height())) / 2);
    return outerSize;
}

void Form1::applyState(const state::StartupState &state) {
    // In the order of the start-up defaults: the channel and the step, the option (selecting one
    // deselects the other two, which share the frame), the box, the bars. A bar that moves
    // redraws with the state of that moment; start-up ends with its own full redraw.
    const QScopedValueRollback<bool> applying(applyingState_, true);
    ChannelChoice = state.channelChoice;
    ChartStep = state.chartStep;
    QRadioButton *const options[] = {Option1, Option2, Option3};
    options[state.selectedOption - 1]->setChecked(true);
    setStepText(QString::fromStdString(state.stepText));
    hsbRed->setValue(state.red);
    hsbGreen->setValue(state.green);
    hsbBlue->setValue(state.blue);
}

void Form1::applyStoredPosition(std::optional<double> top, std::optional<double> left,
                                QSize outerSize) {
    const double newTop = top.value_or(position_.top());
    const double newLeft = left.value_or(position_.left());
    // A place where no part of the window lies on any screen (one that has gone away, say)
    // would leave it out of the user's reach: it stays centred.
    const QRect frame(QPoint(pixelsFromTwips(newLeft), pixelsFromTwips(newTop)), outerSize);
    if (!onSomeScreen(frame)) {
        return;
    }
    if (top) {
        position_.setTop(*top);
    }
    if (left) {
        position_.setLeft(*left);
    }
}

// The chart --------------------------------------------------------------------------------

void Form1::RefreshChart(std::int16_t red, std::int16_t green, std::int16_t blue,
                         std::int16_t channel, std::int16_t step) {
    Picture34->setBackColor(colour::colourNumber(red, green, blue));
    Label40->setText(QString::fromStdString(colour::colourHexText(red, green, blue)));
    const std::optional<colour::ChartCells> cells =
        colour::chartSeries(red, green, blue, channel, step);
    if (!cells) {
        return;
    }
    MainPic->showCells(*cells);
}

void Form1::fullRedraw() {
    const int red = hsbRed->position();
    const int green = hsbGreen->position();
    const int blue = hsbBlue->position();
    RefreshChart(std::int16_t(red), std::int16_t(green), std::int16_t(blue),
                 state::channelAsInteger(ChannelChoice), ChartStep);
}

// The colour controls ----------------------------------------------------------------------

void Form1::channelBarScrolled() {
    fullRedraw();
}

void Form1::channelBarChanged() {
    channelBarScrolled();
}

void Form1::optionClicked(QRadioButton *option, int channel) {
    if (option->isChecked()) {
        ChannelChoice = channel;
        fullRedraw();
    }
}

bool Form1::stepBoxKeyPress(int code) {
    setStepText("");
    const state::StepKey key = state::stepKey(code);
    if (!key.accepted) {
        beep();
        setStepText(state::resetStepText);
    }
    typedStepKey_ = key.accepted ? code : 0;
    ChartStep = key.step();
    fullRedraw();
    return !key.accepted;
}

void Form1::setStepText(const QString &text) {
    const QScopedValueRollback<bool> setting(settingStepText_, true);
    Text1->setText(text);
    stepTextSeen_ = text;
}

void Form1::stepBoxTextChanged(const QString &text) {
    if (settingStepText_) {
        return;
    }
    const QString before = std::exchange(stepTextSeen_, text);
    const std::u16string inserted =
        state::insertedText(before.toStdU16String(), text.toStdU16String());
    const int typed = std::exchange(typedStepKey_, 0);
    // The typed digit that the step entry let go on into the emptied box; and a deletion, which
    // leaves the step as it was.
    if (inserted.empty() || (inserted.size() == 1 && inserted[0] == typed)) {
        return;
    }
    // Anything else that reached the box goes through the same rule as typed characters.
    const state::StepTextEntry entry =
        state::stepEntryForText(QString::fromStdU16String(inserted).toStdU32String());
    if (entry.anyRefused) {
        beep();
    }
    setStepText(QString(QChar(entry.key.keyCharacter)));
    ChartStep = entry.key.step();
    fullRedraw();
}

// Copying and pasting colours --------------------------------------------------------------

void Form1::wireColourMenus() {
    colourSource_.insert(Picture34, Picture34);
    colourSource_.insert(Label40, Picture34);
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        colourSource_.insert(Picture1(i), Picture1(i));
        colourSource_.insert(Label1(i), Picture1(i));
    }
    for (const QWidget *c : colourSource_.keys()) {
        auto *control = const_cast<QWidget *>(c);
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control](const QPoint &at) { showColourMenu(control, at); });
    }
    // Ctrl+C and Ctrl+V everywhere in the window; the step box keeps its own keys.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &Form1::copyFocusedColour);
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &Form1::pasteColour);
}

std::optional<colour::Rgb> Form1::shownColour(const QWidget *control) const {
    const PictureBox *source = colourSource_.value(control);
    if (!source) {
        return std::nullopt;
    }
    return colour::rgbOf(source->backColor());
}

void Form1::showColourMenu(QWidget *control, const QPoint &at) {
    const std::optional<colour::Rgb> rgb = shownColour(control);
    if (!rgb) {
        return;
    }
    QMenu menu(control);
    for (const std::string &form :
         {colour::colourHexText(*rgb), colour::styleHexText(*rgb), colour::styleRgbText(*rgb)}) {
        const QString text = QString::fromStdString(form);
        menu.addAction("Copy " + text, this, [text] { copyToClipboard(text); });
    }
    menu.addSeparator();
    if (control == Picture34 || control == Label40) {
        menu.addAction("Paste colour", this, &Form1::pasteColour);
    } else {
        menu.addAction("Use this colour", this, [this, rgb] { useColour(*rgb); });
    }
    menu.exec(control->mapToGlobal(at));
}

void Form1::copyFocusedColour() {
    QWidget *focused = focusWidget();
    if (focused && qobject_cast<PictureBox *>(focused)) {
        if (const std::optional<colour::Rgb> rgb = shownColour(focused)) {
            copyToClipboard(QString::fromStdString(colour::colourHexText(*rgb)));
        }
    }
}

void Form1::pasteColour() {
    if (const std::optional<colour::Rgb> rgb = colour::parseColour(clipboardText().toStdString())) {
        useColour(*rgb);
    } else {
        beep();
    }
}

void Form1::useColour(colour::Rgb rgb) {
    // Each through the bar's value, so that the usual full redraw follows.
    hsbRed->setValue(rgb.red);
    hsbGreen->setValue(rgb.green);
    hsbBlue->setValue(rgb.blue);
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

void Form1::writeSettings() const {
    // All seven entries, changed or not; the range box's text, not the step. A write that
    // fails leaves the old file as it was and says so on stderr; closing goes on.
    settings::QSettingsStore store;
    // Where the window system tells no position, what the window reports means nothing.
    settings::writeClosing(store,
                           {position_.top(), position_.left(), hsbRed->value(), hsbGreen->value(),
                            hsbBlue->value(), ChannelChoice, Text1->text().toStdString()},
                           placement_->knowsPosition() ? nullptr : &textsAsRead_);
    store.sync();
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

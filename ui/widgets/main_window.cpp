// The main window: its parts, start-up, paints, resize, pointer, timer, menus and closing.
#include "ui/widgets/main_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "core/drawing_file.h"
#include "core/file_dialogs.h"
#include "core/file_names.h"
#include "core/system_values.h"
#include "edit/feedback.h"
#include "platform/file_layer.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text.h"
#include "render/grid.h"
#include "render/output_device.h"
#include "render/zoom.h"
#include "script/interpreter.h"
#include "script/screen_texts.h"
#include "script/script_dialog.h"
#include "ui/main_window_layout.h"
#include "ui/message_box.h"
#include "ui/widgets/command_panel.h"
#include "ui/widgets/dialog_forms.h"
#include "ui/widgets/input_wiring.h"
#include "ui/widgets/paint_box.h"
#include "ui/widgets/panel_wiring.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_panels.h"
#include "ui/window_language.h"

namespace planorex {

namespace {

// Builds the main window and ties it to the shared ProgramState, which reaches back through the
// hooks the window installs there. The constructor creates the panels, buttons and menus, connects
// the signals, and finishes with FormCreate, which sets up the canvas, texts, interpreter hooks
// and input. The first paint queues the start-up script, and only when that has ended may the
// timer run scripts; later resizes queue a plain redraw. Optional actions do the drawing, saving
// and script work, and each is tested before it is called. Closing passes through a save question
// and ShutDown, unless the interpreter asked to quit.
constexpr int kMessageBoxLeft = kMessageBoxPosition;  // integers 384, 385: where the message box was last
constexpr int kSelectTextOnEntry = 41;

// Messages the window shows.
constexpr int kMsgErrorCaption = 0;
constexpr int kMsgOk = 3;
constexpr int kMsgSave = 4;
constexpr int kMsgDiscard = 5;
constexpr int kMsgCancel = 6;
constexpr int kMsgIdle = 8;
constexpr int kMsgCoordinateHint = 128;
constexpr int kMsgScriptHint = 129;
constexpr int kMsgStatusHint = 130;
constexpr int kMsgScriptRunning = 131;
constexpr int kMsgSaveChanges = 132;

constexpr int kFixedButtonWidth = 24;
constexpr int kFixedButtonHeight = 22;
constexpr int kIconSize = 24;
constexpr int kRightIconsTop = 362;

QFrame* MakePanel(const char* name, QWidget* parent, bool bevel) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    if (bevel) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
    }
    return panel;
}

QString Number(long long n) {
    return QString::number(n);
}

// Right-panel groups: button number to group index and "all up allowed".
struct GroupOf {
    int group;
    bool allowAllUp;
};

// Maps a button number to its exclusive group, so that pressing one button releases the others in
// the same group. Numbers not listed get group 0. For buttons 1 to 10 the group equals the number,
// which RefreshViewButtons relies on when it sets these groups again.
GroupOf RightPanelGroup(int n) {
    if (n >= 1 && n <= 10) {
        return {n, false};
    }
    switch (n) {
        case 11:
            return {11, false};
        case 19:
            return {12, false};
        case 22:
            return {13, false};
        case 27:
            return {14, true};
        case 28:
        case 29:
            return {15, true};
        case 30:
            return {16, true};
        case 41:
            return {27, true};
        case 78:
        case 79:
            return {37, false};
        default:
            break;
    }
    if (n >= 42 && n <= 53) {
        return {28, true};
    }
    if (n >= 56 && n <= 63) {
        return {29, false};
    }
    if (n >= 67 && n <= 70) {
        return {30, false};
    }
    // Each of these six buttons gets a group of its own: 71 gives 31, 74 gives 34, 76 gives 36.
    if (n >= 71 && n <= 76) {
        return {31 + (n - 71), false};
    }
    if (n >= 81 && n <= 140) {
        return {38, true};
    }
    // 31..40 join their groups once their property set exists.
    return {0, false};
}

}  // namespace

TForm1::TForm1(ProgramState& state, QtHost& host, const MainWindowOptions& options, DesktopActions actions)
    : state_(state), host_(host), options_(options), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("Form1"));
    state_.shell = this;
    state_.values.hooks = this;
    state_.view.hooks = this;
    state_.feedback.hooks.leftPanelVisible = [this](auto&) {
        return LevyPanel != nullptr && LevyPanel->isVisible();
    };
    host_.SetDialogParent(this);
    setWindowTitle(QStringLiteral("Planorex"));
    QFont windowFont(QStringLiteral("Sans Serif"));
    windowFont.setStyleHint(QFont::SansSerif);
    windowFont.setPointSize(8);
    setFont(windowFont);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    HorniPanel = MakePanel("HorniPanel", client, true);
    HorniPanel->setFixedHeight(kTopPanelHeight);
    column->addWidget(HorniPanel);
    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    LevyPanel = MakePanel("LevyPanel", client, true);
    LevyPanel->setFixedWidth(kLeftPanelWidth);
    PaintBox1 = new PaintBox(client);
    PravyPanel = MakePanel("PravyPanel", client, true);
    PravyPanel->setFixedWidth(kRightPanelWidth);
    middle->addWidget(LevyPanel);
    middle->addWidget(PaintBox1, 1);
    middle->addWidget(PravyPanel);
    column->addLayout(middle, 1);
    DolniPanel = new CommandPanel(client);
    DolniPanel->setFixedHeight(kBottomPanelHeight);
    Label1 = DolniPanel->Label1;
    Edit1 = DolniPanel->Edit1;
    column->addWidget(DolniPanel);
    StatusBar1 = new StatusPanels(4, client);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    column->addWidget(StatusBar1);
    setCentralWidget(client);

    BuildTopPanel();
    BuildRightPanel();
    BuildLeftPanel();
    BuildStatusBar();
    BuildMenus();
    ConnectIconButtons();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(PaintBox1, &PaintBox::painted, this, &TForm1::FormPaint);
    connect(PaintBox1, &PaintBox::canvasResized, this, [this] {
        if (!state_.window.firstPaint && !laterPaintQueued_) {
            laterPaintQueued_ = true;
            QTimer::singleShot(0, this, &TForm1::LaterPaint);
        }
    });
    // Whatever a command drew into the drawing area is shown when the event loop next waits, in
    // nested waits as in the main loop; the scale field follows zooms made without a settings write.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        RasterCanvas& canvas = PaintBox1->ScreenCanvas();
        if (canvas.changed) {
            canvas.changed = false;
            PaintBox1->update();
        }
        if (state_.values.Real(kViewScale) != shownScale_) {
            shownScale_ = state_.values.Real(kViewScale);
            RefreshTopPanel();
        }
    });
    connect(PaintBox1, &PaintBox::pointerMoved, this, [this](PixelPoint) { ShowPointer(); });

    // Every part but the drawing area and the status bar reports pointer moves to FormMouseMove.
    WatchMouseMoves(this);

    resize(kDesignWindowWidth, kDesignWindowHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - kDesignWindowWidth) / 2,
             area.y() + (area.height() - kDesignWindowHeight) / 2);
    }
    FormCreate();
}

// Undoes what the constructor and FormCreate put into state_, which lives on after the window.
// Hooks are cleared only where they still point here, so another window's hooks survive.
TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    if (state_.shell == this) {
        state_.shell = nullptr;
    }
    if (state_.values.hooks == this) {
        // The settings may be written on after the window is gone; their hooks are never null.
        static SystemValueHooks none;
        state_.values.hooks = &none;
    }
    if (state_.view.hooks == this) {
        state_.view.hooks = nullptr;
    }
    state_.screenCanvas = nullptr;
    state_.output.canvas = nullptr;
    // The hooks installed by InstallInterpreterHooks capture this window and must not be called
    // after it is gone.
    state_.interpreter.hooks = InterpreterHooks{};
    state_.feedback.hooks.leftPanelVisible = nullptr;
}

// Hands over dialogs created elsewhere, any of which may be null. Without a Form2, ShowMessageBox
// creates its own when first needed.
void TForm1::AttachDialogs(TForm2* form2, TForm3* form3, TForm4* form4) {
    Form2 = form2;
    Form3 = form3;
    Form4 = form4;
    if (Form3 != nullptr) {
        Form3->SetProgram(&state_);
    }
}

// Turns on tracking for the widget and everything below it, since Qt otherwise reports moves only
// while a mouse button is held. The drawing area and the status bar are left out together with
// their children. Widgets added after this call are not covered.
void TForm1::WatchMouseMoves(QWidget* widget) {
    if (widget == PaintBox1 || widget == StatusBar1) {
        return;
    }
    widget->setMouseTracking(true);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        WatchMouseMoves(child);
    }
}

// Creates the labels and picture fields under the names that other code finds them by. The four
// pictures start hidden, and FormResize keeps Label7 at the right edge.
void TForm1::BuildTopPanel() {
    auto label = [this](const char* name) {
        auto* l = new QLabel(HorniPanel);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label2 = label("Label2");
    Label2->setAutoFillBackground(true);
    Label3 = label("Label3");
    Panel1 = label("Panel1");
    Panel1->setFixedSize(16, 16);
    Panel1->setAutoFillBackground(true);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label4 = label("Label4");
    Image1 = label("Image1");
    Label5 = label("Label5");
    Image2 = label("Image2");
    Label6 = label("Label6");
    Image3 = label("Image3");
    Image4 = label("Image4");
    Label7 = label("Label7");
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* image : {Image1, Image2, Image3, Image4}) {
        image->hide();
    }
}

void TForm1::BuildRightPanel() {
    for (int n = 1; n <= kRightPanelButtons; ++n) {
        auto* button = new SpeedButton(n, PravyPanel);
        int index = n - 1;
        if (n <= 80) {
            // Five buttons to a row: button 7 has index 6, so column 1 and row 1, which puts it at
            // 25,23.
            button->setGeometry(1 + (index % 5) * kFixedButtonWidth, 1 + (index / 5) * kFixedButtonHeight,
                                kFixedButtonWidth, kFixedButtonHeight);
        } else {
            int icon = n - 81;
            // The icons count again from 0 at button 81: button 87 is icon 6, at 25,386.
            button->setGeometry(1 + (icon % 5) * kIconSize, kRightIconsTop + (icon / 5) * kIconSize,
                                kIconSize, kIconSize);
            // Icons show once a script gives them a picture.
            button->hide();
        }
        GroupOf group = RightPanelGroup(n);
        button->SetGroup(group.group, group.allowAllUp);
        if (n <= 10) {
            button->setText(Number(n));
        } else if (n >= 31 && n <= 40) {
            // Buttons 31 to 40 carry the letters A to J.
            button->setText(QString(QChar(u'A' + (n - 31))));
        }
        if (n >= 65 && n <= 79) {
            button->setEnabled(false);
        }
        // The array counts from 0 while button numbers count from 1.
        SpeedButtons[static_cast<std::size_t>(index)] = button;
    }
    // Buttons 78 and 79 share a group that does not allow all buttons up, so one of them has to
    // start pressed.
    Button(78)->SetDown(true);
}

void TForm1::BuildLeftPanel() {
    // The numbering runs on from the right panel, in rows of four: icon 5 lands in column 1, row
    // 1, at 26,26. All of these buttons share group 39, so at most one is down, and they start
    // hidden.
    for (int n = kLeftPanelFirstButton; n <= kLastButton; ++n) {
        auto* button = new SpeedButton(n, LevyPanel);
        int icon = n - kLeftPanelFirstButton;
        button->setGeometry(2 + (icon % 4) * kIconSize, 2 + (icon / 4) * kIconSize, kIconSize, kIconSize);
        button->SetGroup(39, true);
        button->hide();
        SpeedButtons[static_cast<std::size_t>(n - 1)] = button;
    }
}

void TForm1::BuildStatusBar() {
    StatusBar1->SetPanelAlignment(1, Qt::AlignHCenter);
    StatusBar1->SetPanelAlignment(2, Qt::AlignHCenter);
    StatusBar1->SetPanelBevel(3, false);
}

// Creates every menu and item once, empty and invisible, so filling a menu later only changes
// texts and visibility and the connections stay valid.
void TForm1::BuildMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    for (int m = 1; m <= kPullDownMenus; ++m) {
        QMenu* menu = MainMenu1->addMenu(QString());
        menu->menuAction()->setVisible(false);
        for (int i = 1; i <= kMenuItems; ++i) {
            QAction* item = menu->addAction(QString());
            item->setVisible(false);
            // The numbers are captured by value, so each item keeps its own menu and position,
            // both counted from 1.
            connect(item, &QAction::triggered, this, [this, m, i] { mm1Click(m, i); });
        }
        Menus[static_cast<std::size_t>(m - 1)] = menu;
    }
    // Hidden until a script fills the menus.
    MainMenu1->hide();
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (int i = 1; i <= kPopupItems; ++i) {
        QAction* item = PopupMenu1->addAction(QString());
        item->setObjectName(QStringLiteral("ppm%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { ppm1Click(i); });
    }
}

// Shows the bar only if at least one menu is visible, so an empty bar takes no height from the
// window.
void TForm1::UpdateMenuBar() {
    bool any = false;
    for (QMenu* menu : Menus) {
        any = any || menu->menuAction()->isVisible();
    }
    MainMenu1->setVisible(any);
}

void TForm1::ApplyHints() {
    const std::array<QWidget*, kControlHintCount> controls = {Edit1,  Label1, Label2, Label3, Panel1,
                                                              Label4, Image1, Label5, Image2, Label6,
                                                              Image3, Image4, Label7};
    for (int i = 0; i < kControlHintCount; ++i) {
        controls[static_cast<std::size_t>(i)]->setToolTip(
            ToQString(state_.texts.controlHints[static_cast<std::size_t>(i)]));
    }
    // The layer field's right button is the layer manager's.
    Label2->setToolTip(Label2->toolTip() + QStringLiteral("\n") +
                       QString::fromStdString(WindowTextOf(WindowText::LayerFieldHint, CzechLocale())));
    for (int n = 1; n <= kButtonHintCount; ++n) {
        Button(n)->setToolTip(ToQString(state_.texts.buttonHints[static_cast<std::size_t>(n - 1)]));
    }
    // What the coordinate field shows, then what its clicks do.
    StatusBar1->SetPanelHint(
        0, QString::fromStdString(WindowTextOf(WindowText::CoordinateFieldHint, CzechLocale())) +
               QStringLiteral("\n") + ToQString(Message(kMsgCoordinateHint)));
    StatusBar1->SetPanelHint(1, ToQString(Message(kMsgScriptHint)));
    StatusBar1->SetPanelHint(2, ToQString(Message(kMsgStatusHint)));
    StatusBar1->SetPanelHint(3, ToQString(Message(kMsgStatusHint)));
}

void TForm1::FormCreate() {
    // 1. Pointer moves over the window's frame bring the pointer back.
    qApp->installEventFilter(this);
    // 2. The drawing area's canvas is the screen canvas of the output layer.
    Canvas& canvas = PaintBox1->ScreenCanvas();
    state_.screenCanvas = &canvas;
    SetOutputDevice(state_, OutputDevice::Screen);
    canvas.SetPen(0, 1, PenStyle::Solid);
    canvas.SetRasterMode(RasterMode::Copy);
    // 3. The program directory.
    state_.programDirectory = options_.programDirectory;
    // 4. The working buffers.
    state_.spareBuffer.assign(8192, 0);
    state_.workEntityBuffer.assign(4116, 0);
    // 5. The texts.
    if (options_.textsFile.empty()) {
        ReadTexts(state_);
    } else {
        ReadTextsFrom(state_, StoredName(options_.textsFile));
    }
    // Under a Czech locale the texts the delivered programs show, from cs\PROMPTS.TXT.
    LoadScreenTexts(state_);
    ApplyHints();
    InstallInterpreterHooks();
    ConnectInput(*this, state_);
    ConnectPanels(*this, state_);
    RefreshTopPanel();
    Timer1->setInterval(0);
    TimerIntervalChanged(state_.values.Integer(kTimerInterval));
}

// Selecting the old text lets the first typed character replace it.
void TForm1::FocusCommandLine() {
    Edit1->setFocus(Qt::OtherFocusReason);
    if (state_.values.Switch(kSelectTextOnEntry) != 0) {
        Edit1->selectAll();
    }
}

void TForm1::FormPaint() {
    if (!state_.window.firstPaint) {
        return;
    }
    // The start-up script runs outside the paint itself, so that it may wait and paint.
    state_.window.firstPaint = false;
    QTimer::singleShot(0, this, [this] {
        FocusCommandLine();
        RememberDialogFont();
        if (actions_.firstView) {
            actions_.firstView(state_);
        } else if (actions_.computeView) {
            actions_.computeView(state_);
        }
        RedrawView();
        RefreshViewButtons(ViewButtons(state_));
        RefreshTopPanel();
        state_.store.lastSaveTick = host_.TickCount();
        // The start-up script opens the drawing named on the command line (param 1); without one
        // the window opens it itself.
        if (!actions_.runScript || !actions_.runScript(state_, "QV")) {
            EndOfCommand();
            if (state_.parameters.size() > 1 && actions_.openDrawing) {
                actions_.openDrawing(state_, state_.parameters[1]);
            }
        }
        state_.startupDone = true;
    });
}

// Redraws the view once after one or more resizes. The queue flag is cleared first, so a resize
// during the redraw can queue another pass.
void TForm1::LaterPaint() {
    laterPaintQueued_ = false;
    FocusCommandLine();
    const WindowFlags& flags = state_.window;
    // While a command is drawing, a drag is shown or a dialog is up, a full redraw would wipe what
    // is on the canvas, so only the focus is restored.
    if (!flags.commandDrawing && !flags.dragShown && !flags.dialogUp) {
        if (actions_.computeView) {
            actions_.computeView(state_);
        }
        RedrawView();
    }
}

// Draws through the action, or just clears the canvas to colour 0 if there is none, and then asks
// the widget to show the result.
void TForm1::RedrawView() {
    if (actions_.redrawView) {
        actions_.redrawView(state_);
    } else {
        PaintBox1->ScreenCanvas().Clear(state_.values.ColourValue(0));
    }
    PaintBox1->update();
}

// Lets the action finish the command; without one it empties the prompt and command line and shows
// the idle message.
void TForm1::EndOfCommand() {
    if (actions_.endOfCommand) {
        actions_.endOfCommand(state_);
        return;
    }
    SetPrompt("");
    SetCommandLine("");
    SetStatusText(Message(kMsgIdle));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    int menuHeight = MainMenu1->isVisibleTo(this) ? MainMenu1->sizeHint().height() : 0;
    int minimumWidth =
        MinimumClientWidth(LevyPanel->isVisibleTo(this), LevyPanel->width(), PravyPanel->width());
    int minimumHeight = kMinimumClientHeight + menuHeight;
    setMinimumSize(minimumWidth, minimumHeight);
    if (width() < minimumWidth || height() < minimumHeight) {
        resize(std::max(width(), minimumWidth), std::max(height(), minimumHeight));
    }
    Label7->adjustSize();
    Label7->setGeometry(HorniPanel->width() - Label7->width() - 4, 0, Label7->width(), HorniPanel->height());
    DolniPanel->PlaceEdit();
    std::array<int, 4> widths = StatusPanelWidths(width(), logicalDpiX(), isMaximized());
    if (gridNoteShown_) {
        // The note of a grid too dense to draw takes its room from the coordinates.
        const int note = StatusBar1->fontMetrics().horizontalAdvance(StatusBar1->PanelText(3)) + 16;
        widths[0] = std::max(0, widths[0] - note);
        widths[3] = note;
    }
    for (int i = 0; i < 4; ++i) {
        StatusBar1->SetPanelWidth(i, widths[static_cast<std::size_t>(i)]);
    }
}

void TForm1::RefreshTopPanel() {
    ShowTopPanel(*this, state_);
}

// Besides bringing back the system pointer, this is where postponed refreshes happen: code that
// marks the view buttons or top panel stale sees them updated at the next pointer move.
void TForm1::ShowPointer() {
    if (!host_.SystemPointerShown()) {
        host_.ShowSystemPointer(true);
    }
    if (state_.window.viewButtonsStale) {
        RefreshViewButtons(ViewButtons(state_));
    }
    if (state_.window.topPanelStale) {
        RefreshTopPanel();
    }
}

void TForm1::FormMouseMove() {
    ShowPointer();
}

// Sits on the application and so sees the events of all its widgets. It only observes: returning
// false lets each event go on to its receiver.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::NonClientAreaMouseMove) {
        ShowPointer();
    } else if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched == LevyPanel) {
        // The minimum width counts the left panel only while it is shown.
        FormResize();
    } else if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Dialogs have a window of their own and are left out here. The drawing area reports its
        // moves through pointerMoved instead.
        if (widget->window() == this && widget != PaintBox1 && widget != StatusBar1) {
            FormMouseMove();
        }
    }
    return false;
}

void TForm1::Timer1Timer() {
    // Cleared while a run, a message box, a chooser or the system dialog is on.
    if (state_.startupDone && actions_.runScript) {
        actions_.runScript(state_, "TIMER");
    }
}

// An interval of 0 has to stop the timer, because a QTimer started with 0 fires on every pass of
// the event loop.
void TForm1::TimerIntervalChanged(int milliseconds) {
    if (milliseconds > 0) {
        Timer1->start(milliseconds);
    } else {
        Timer1->stop();
    }
}

void TForm1::BackgroundChanged(std::uint32_t) {
    RedrawView();
}

void TForm1::ViewValuesChanged() {
    ViewValuesWritten(state_);
}

void TForm1::InstallInterpreterHooks() {
    InterpreterHooks& hooks = state_.interpreter.hooks;
    hooks.autosave = AutoSaveIfDue;
    hooks.saveDrawing = [](auto& state) { SaveDrawing(state, "", state.store.currentFileName); };
    hooks.quitProgram = [this](auto&) {
        quitting_ = true;
        close();
    };
    hooks.playSound = [this](ScriptState&, int n) { PlaySoundNumber(n); };
}

void TForm1::PlaySoundNumber(int n) {
    if (state_.values.Switch(kSounds) == 0 || n == 0) {
        return;
    }
    // Number 3 gives WAV\3.WAV; the empty extension passed next leaves .WAV in place. Number 0
    // means no sound and has returned above.
    std::string name = "WAV\\" + std::to_string(n) + ".WAV";
    ResolveFileName(state_, "", name);
    host_.PlaySound(HostPath(name), false);
}

void TForm1::RefreshViewButtons(const std::array<ViewButtonState, kSavedViewCount>& buttons) {
    // Every redraw shows the view buttons again, and with them the scale.
    RefreshScaleLabel(*this, state_);
    for (int i = 0; i < kSavedViewCount; ++i) {
        SpeedButton* button = Button(i + 1);
        const ViewButtonState& view = buttons[static_cast<std::size_t>(i)];
        // An existing view is a toggle of its own group; an empty slot is a plain grey button.
        button->SetGroup(view.exists ? i + 1 : 0, false);
        button->SetDown(view.exists && view.pressed);
        QFont font = button->font();
        font.setBold(view.exists);
        button->setFont(font);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, view.exists ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
        button->setPalette(palette);
    }
    state_.window.viewButtonsStale = false;
    ShowGridNote();
}

void TForm1::ShowGridNote() {
    const bool dense = GridTooDense(state_);
    if (dense == gridNoteShown_) {
        return;
    }
    gridNoteShown_ = dense;
    StatusBar1->SetPanelText(
        3, dense ? QString::fromStdString(WindowTextOf(WindowText::GridTooDense, CzechLocale())) : QString());
    FormResize();
}

void TForm1::ShowDetailIndicator(const std::string& pictureFile) {
    QPixmap picture(QString::fromStdString(HostPath(pictureFile)));
    Image4->setPixmap(picture);
    // A picture that could not be loaded is null; the field then stays hidden, but button 22 still
    // goes down.
    Image4->setVisible(!picture.isNull());
    Image4->adjustSize();
    Image4->setToolTip(ToQString(state_.texts.controlHints[kHintImage4]));
    Button(22)->SetDown(true);
}

void TForm1::HideDetailIndicator() {
    Image4->clear();
    Image4->hide();
    Image4->setToolTip(QString());
    Button(22)->SetDown(false);
}

// Numbers outside the button range are ignored, so a caller may pass one without checking it.
void TForm1::ReleaseSpeedButton(int number) {
    if (number >= 1 && number <= kLastButton) {
        Button(number)->SetDown(false);
    }
}

// Reads the pointer where it is now, not from the last move event. Outside the drawing area it
// returns false and leaves pixel unchanged.
bool TForm1::PointerPixel(PixelPoint& pixel) {
    QPoint local = PaintBox1->mapFromGlobal(QCursor::pos());
    if (!PaintBox1->rect().contains(local)) {
        return false;
    }
    pixel = PaintBox1->DevicePoint(QPointF(local));
    return true;
}

void TForm1::ForgetFeedback() {
    // The namespace has to be named, because inside the class the plain name finds the member of
    // the same name. RedrawFeedback needs it for the same reason.
    planorex::ForgetFeedback(state_);
}

void TForm1::RedrawFeedback() {
    planorex::RedrawFeedback(state_);
}

void TForm1::HideCursor() {
    HideFeedback(state_);
}

void TForm1::ShowCursor() {
    ShowFeedback(state_);
}

void TForm1::RemoveMarkerFrame() {
    ShowMarkerFrame(state_, false);
}

void TForm1::DrawMarkerFrame() {
    ShowMarkerFrame(state_, true);
}

void TForm1::RefreshStatusLine() {
    ShowCoordinates(state_);
}

void TForm1::SetCoordinateField(const std::string& text) {
    StatusBar1->SetPanelText(0, ToQString(text));
}

void TForm1::SetDrawingAreaHint(const std::string& text) {
    PaintBox1->setToolTip(ToQString(text));
}

void TForm1::StopSound() {
    host_.StopSound();
}

// Only records the position chosen, counted from 1; nothing is run from here.
void TForm1::ppm1Click(int position) {
    state_.window.popupChoice = position;
}

// A menu choice is dropped while a script is running. Otherwise the menu and item number are
// turned into a line of the menu file, and that line is run.
void TForm1::mm1Click(int menu, int item) {
    if (!state_.interpreter.running && actions_.runMenuLine) {
        actions_.runMenuLine(state_, kPullDownMenuFile, PullDownItemLine(menu, item));
    }
}

// Switches the menus and the buttons that go with them. The early return avoids touching every
// button when nothing changes, so runControlsEnabled_ has to match the real state of the controls.
void TForm1::SetRunControls(bool enabled) {
    if (enabled == runControlsEnabled_) {
        return;
    }
    runControlsEnabled_ = enabled;
    for (QMenu* menu : Menus) {
        menu->menuAction()->setEnabled(enabled);
    }
    for (int n = 56; n <= 64; ++n) {
        Button(n)->setEnabled(enabled);
    }
    // Covers the icon buttons of the right panel and, since the numbers run on, those of the left
    // panel too.
    for (int n = 81; n <= kLastButton; ++n) {
        Button(n)->setEnabled(enabled);
    }
}

void TForm1::EnableMenus(bool enabled) {
    SetRunControls(enabled);
}

void TForm1::SetStatementField(const std::string& text) {
    StatusBar1->SetPanelText(1, ToQString(text));
}

void TForm1::SetUndoButton(const std::string& hint, bool enabled) {
    Button(kUndoButton)->setToolTip(ToQString(hint));
    Button(kUndoButton)->setEnabled(enabled);
}

void TForm1::SetPrompt(const std::string& text) {
    DolniPanel->SetPrompt(ToQString(text));
}

void TForm1::SetStatusText(const std::string& text) {
    StatusBar1->SetPanelText(2, ToQString(text));
}

void TForm1::SetCommandLine(const std::string& text) {
    Edit1->setText(ToQString(text));
}

std::string TForm1::CommandLine() const {
    return FromQString(Edit1->text());
}

int TForm1::ShowMessageBox(const MessageBoxRequest& request) {
    if (Form2 == nullptr) {
        Form2 = new TForm2(this);
    }
    // The boxes of core/message_boxes.h arrive prepared: beep, IoStatus, picture, the start-up-done flag
    // and the remembered position are done. A request built elsewhere gets the same here.
    MessageBoxRequest box = request;
    const bool prepared = request.prepared;
    const bool startupDone = state_.startupDone;
    if (!prepared) {
        state_.startupDone = false;
        if (box.caption.empty()) {
            box.caption = Message(kMsgErrorCaption);
        }
        if (box.buttons.empty() && !box.noButtons) {
            std::string ok = Message(kMsgOk);
            box.buttons.push_back(ok.empty() ? "OK" : ok);
        }
        if (request.kind == MessageKind::Error && state_.values.Switch(kBeeps) != 0) {
            host_.MessageBeep(BeepType::Exclamation);
        }
        std::string picture = request.kind == MessageKind::Error          ? "MSG_ERR"
                              : request.kind == MessageKind::Confirmation ? "MSG_CNF"
                                                                          : "MSG_INF";
        ResolveFileName(state_, ".BMP", picture);
        std::string bytes;
        if (ReadWholeFile(picture, bytes) == kIoOk &&
            ReadBitmapSize(bytes, box.pictureWidth, box.pictureHeight)) {
            box.pictureBytes = std::move(bytes);
        }
        box.storedLeft = state_.values.Integer(kMessageBoxLeft);
        box.storedTop = state_.values.Integer(kMessageBoxLeft + 1);
        ShowPointer();
    }
    int chosen = Form2->ShowMessageBox(box, logicalDpiX());
    lastBoxLeft_ = Form2->x();
    lastBoxTop_ = Form2->y();
    if (!prepared) {
        state_.values.Integer(kMessageBoxLeft) = lastBoxLeft_;
        state_.values.Integer(kMessageBoxLeft + 1) = lastBoxTop_;
        state_.startupDone = startupDone;
    }
    return chosen;
}

// Returns false and leaves both values untouched as long as there is no message box form.
bool TForm1::LastMessageBoxPosition(int& left, int& top) const {
    if (Form2 == nullptr) {
        return false;
    }
    left = lastBoxLeft_;
    top = lastBoxTop_;
    return true;
}

// A quit from the interpreter is accepted straight away; any other close depends on the answer of
// FormCloseQuery.
void TForm1::closeEvent(QCloseEvent* event) {
    if (quitting_) {
        event->accept();
        return;
    }
    bool canClose = false;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

void TForm1::FormCloseQuery(bool& canClose) {
    canClose = false;
    PaintBox1->lastPointer = {-1, -1};
    PaintBox1->previousPointer = {-1, -1};
    if (state_.interpreter.running && !state_.interpreter.stopRequest) {
        ShowInformationBox(state_, Message(kMsgScriptRunning));
        return;
    }
    for (;;) {
        host_.StopSound();
        bool unsaved = actions_.hasUnsavedChanges ? actions_.hasUnsavedChanges(state_)
                                                  : state_.values.Switch(kDrawingModified) != 0;
        if (!unsaved) {
            break;
        }
        std::array<std::string, 3> buttons = {Message(kMsgSave), Message(kMsgDiscard), Message(kMsgCancel)};
        // Without a texts file the buttons would have no captions and the box none at all, which
        // would leave no way to close the program; they keep plain captions then.
        static const char* const kPlainCaptions[] = {"Save", "Don't save", "Cancel"};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].empty()) {
                buttons[i] = kPlainCaptions[i];
            }
        }
        // The question box beeps with the question sound itself when switch 24 is on.
        int answer = ShowQuestionBox(state_, Message(kMsgSaveChanges), FromQString(windowTitle()), buttons[0],
                                     buttons[1], buttons[2], SaveQuestionDefault(state_));
        if (answer == 1) {
            if (actions_.saveDrawing) {
                actions_.saveDrawing(state_);
            }
            continue;
        }
        if (answer == 2) {
            break;
        }
        return;
    }
    ShutDown();
    canClose = true;
}

// Last clean-up once closing is settled, so it must not run while the user can still cancel. It
// closes the open files, clears the drawing's file attributes if that switch is on, and ends the
// script dialog.
void TForm1::ShutDown() {
    CloseOpenFiles(state_);
    if (state_.values.Switch(kHideOpenDrawing) != 0 && actions_.clearDrawingFileAttributes) {
        actions_.clearDrawingFileAttributes(state_);
    }
    CheckScriptDialogTimeout(state_, true);
    if (Form3 != nullptr && Form3->isVisible()) {
        Form3->CloseDialog();
    }
}

}  // namespace planorex

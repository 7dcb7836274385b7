// The main window TForm1: the top panel, the left and right button panels around the drawing area,
// the prompt and command line, the status bar, the pull-down and popup menus and the timer. It is
// also the program's shell: message boxes, prompt, status text and the side effects of system values.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "core/shell.h"
#include "core/texts_file.h"
#include "render/view.h"
#include "ui/program_state.h"
#include "ui/widgets/desktop_actions.h"

namespace planorex {

class QtHost;
class SpeedButton;
class StatusPanels;
class PaintBox;
class CommandPanel;
class TForm2;
class TForm3;
class TForm4;

constexpr int kRightPanelButtons = 140;
constexpr int kLeftPanelFirstButton = 141;
constexpr int kLastButton = 248;
constexpr int kPullDownMenus = 12;
constexpr int kMenuItems = 32;
constexpr int kPopupItems = 32;

struct MainWindowOptions {
    // The program directory in stored form, ending with a backslash.
    std::string programDirectory;
    // Host path (absolute) of the texts file; empty: QV.QVT in the program directory.
    std::string textsFile;
};

class TForm1 : public QMainWindow, public Shell, public ViewHooks {
    Q_OBJECT
  public:
    TForm1(ProgramState& state, QtHost& host, const MainWindowOptions& options, DesktopActions actions);
    ~TForm1() override;

    // The three dialog windows, created after the main window.
    void AttachDialogs(TForm2* form2, TForm3* form3, TForm4* form4);

    // Shell.
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool LastMessageBoxPosition(int& left, int& top) const override;
    void SetPrompt(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetCommandLine(const std::string& text) override;
    std::string CommandLine() const override;
    void EnableMenus(bool enabled) override;
    void SetStatementField(const std::string& text) override;
    void SetCoordinateField(const std::string& text) override;
    void SetDrawingAreaHint(const std::string& text) override;
    void SetUndoButton(const std::string& hint, bool enabled) override;
    int ScreenPixelsPerInch() const override;
    void MenusChanged() override;
    void IconChanged(int n) override;
    void MainFormChanged() override;
    void ReadMainForm() override;
    void HintsChanged() override;
    bool ShowPopupMenu(int count, int alignment, bool atPointer, int x, int y) override;
    void ScriptDialogChanged() override;
    bool ShowScriptDialog(bool modal) override;
    void CloseScriptDialog() override;
    bool ShowPictureMenu(const PictureMenuRequest& request, PictureMenuAnswer& answer) override;
    bool ShowChooser(int mode, const std::string& caption, const std::string& hint) override;
    bool ShowSystemDialog(SystemDialogRequest& request) override;
    // ui/widgets/layer_manager_dialog.cpp
    bool ShowLayerManager() override;
    // A click on an icon-menu button (81..248): released, then its line of ICONMENU.QVM runs.
    void IconButtonClick(int number);

    // System value side effects.
    void RefreshTopPanel() override;
    // Buttons 27..30, the view buttons and the statement field (ui/widgets/panel_wiring.cpp).
    void RefreshDrawingAids() override;
    void RefreshPanels() override;
    void StepModeChanged(bool on) override;
    void StopSound() override;
    void TimerIntervalChanged(int milliseconds) override;
    void BackgroundChanged(std::uint32_t colour) override;
    void ViewValuesChanged() override;

    // What the view asks of the window.
    void RefreshViewButtons(const std::array<ViewButtonState, kSavedViewCount>& buttons) override;
    void ShowDetailIndicator(const std::string& pictureFile) override;
    void HideDetailIndicator() override;
    void ReleaseSpeedButton(int number) override;
    bool PointerPixel(PixelPoint& pixel) override;
    // The interactive feedback (also the system values' cursor and marker-frame side effects).
    void ForgetFeedback() override;
    void RedrawFeedback() override;
    void HideCursor() override;
    void ShowCursor() override;
    void RemoveMarkerFrame() override;
    void DrawMarkerFrame() override;
    void RefreshStatusLine() override;

    // The focus goes to the command line, whose text is selected when switch 41 is on, so that a
    // default shown there is replaced by what the user types.
    void FocusCommandLine();

    // Plays WAV\N.WAV of the program directory without waiting, when sounds are on and n is not 0.
    void PlaySoundNumber(int n);

    // The window's own events.
    void FormCreate();
    void FormPaint();
    void FormResize();
    void ShowPointer() override;
    void Timer1Timer();
    void ppm1Click(int position);
    void mm1Click(int menu, int item);
    void FormCloseQuery(bool& canClose);
    void ShutDown();
    // Enables or disables what starts a run: the 12 menus, buttons 56..64, 81..140 and 141..248.
    void SetRunControls(bool enabled);
    // Shows the pull-down menu bar while any of its menus is visible.
    void UpdateMenuBar();

    SpeedButton* Button(int number) const { return SpeedButtons[static_cast<std::size_t>(number - 1)]; }
    DesktopActions& Actions() { return actions_; }

    // Components, named as the window definition names them.
    QWidget* HorniPanel;
    QWidget* LevyPanel;
    PaintBox* PaintBox1;
    QWidget* PravyPanel;
    CommandPanel* DolniPanel;
    QLabel* Label1;
    QLineEdit* Edit1;
    StatusPanels* StatusBar1;
    QMenuBar* MainMenu1;
    std::array<QMenu*, kPullDownMenus> Menus{};
    QMenu* PopupMenu1;
    QTimer* Timer1;
    std::array<SpeedButton*, kLastButton> SpeedButtons{};
    // The top panel's fields.
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLabel* Panel1;
    QLabel *Image1, *Image2, *Image3, *Image4;

    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildTopPanel();
    void BuildRightPanel();
    void BuildLeftPanel();
    void BuildStatusBar();
    void BuildMenus();
    void ApplyHints();
    void FormMouseMove();
    void LaterPaint();
    void RedrawView();
    void EndOfCommand();
    void WatchMouseMoves(QWidget* widget);
    void InstallInterpreterHooks();
    void ConnectIconButtons();
    // The font of the script dialog's first label, which `dialog null` and `dialog fnt null` restore.
    void RememberDialogFont();
    std::string Message(int n) const { return ::planorex::Message(state_, n); }

    ProgramState& state_;
    QtHost& host_;
    MainWindowOptions options_;
    DesktopActions actions_;
    bool runControlsEnabled_ = true;
    bool quitting_ = false;
    int lastBoxLeft_ = -1;
    int lastBoxTop_ = -1;    // the program ends without the save question
    double shownScale_ = 0;  // the view scale the top panel shows
    bool laterPaintQueued_ = false;
    // The title shown and the caption it was made from (ui/window_title.h).
    QString shownTitle_;
    std::string titleCaption_;
    // The status bar's note that the grid is on but too dense to draw.
    void ShowGridNote();
    bool gridNoteShown_ = false;
};

}  // namespace planorex

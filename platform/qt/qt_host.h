// The desktop host: Qt's message loop and nested waits, the tick count, keyboard and pointer state
// gathered from the application's events, sounds, the standard file dialogs and other programs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/host.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/sound_player.h"

class QWidget;

namespace planorex {

class QtHost : public QObject, public Host {
    Q_OBJECT
  public:
    // Watches the application's key and mouse-button events; a QApplication must exist.
    QtHost();
    ~QtHost() override;

    void ProcessMessages() override;
    void WaitMessage() override;
    std::uint64_t TickCount() override;
    std::int16_t KeyState(int vk) override;
    std::int16_t AsyncKeyState(int vk) override;
    ScreenPoint CursorPos() override;
    void SetCursorPos(ScreenPoint p) override;
    void ShowSystemPointer(bool shown) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void MessageBeep(BeepType type) override;
    void PlaySound(const std::string& hostPath, bool synchronous) override;
    void StopSound() override;
    bool FileDialog(const FileDialogRequest& request, std::string& chosen) override;
    int StartProgram(const std::vector<std::string>& argv) override;
    std::string UserName() override;
    std::string ComputerName() override;
    bool Interactive() const override { return true; }
    // The system printer, made when first asked for; with PLANOREX_PRINT_PDF set in the environment
    // every print goes to that PDF file (a host path).
    Printer* GetPrinter() override;

    // The window the file dialogs belong to.
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }
    bool SystemPointerShown() const { return !pointerHidden_; }
    bool SoundPlaying() const { return sound_.Playing(); }

    // Key events as they reach the host; tests feed them directly.
    void NoteKey(int vk, bool down, bool autoRepeat);
    void ReleaseAllKeys();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct SeenEvent {
        int type = 0;
        std::uint64_t timestamp = 0;
        int code = 0;
        bool operator==(const SeenEvent&) const = default;
    };

    QElapsedTimer clock_;
    SeenEvent lastSeen_;
    // Bit 15: held down; bit 0: toggled by each press, as the program's key state reports it.
    std::array<std::uint16_t, 256> keys_{};
    bool pointerHidden_ = false;
    SoundPlayer sound_;
    QWidget* dialogParent_ = nullptr;
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace planorex

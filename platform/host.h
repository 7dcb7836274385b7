// What the program asks of its host: the message loop and nested waits, timer, key and pointer
// state, sound, file dialogs, message boxes, other programs. Two hosts exist: the Qt desktop host
// (platform/qt/) and the headless host used by tests and --batch runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace planorex {

class Printer;

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Message beep types as the program names them.
enum class BeepType { Simple = -1, Default = 0, Hand = 16, Question = 32, Exclamation = 48, Asterisk = 64 };

struct FileDialogRequest {
    bool save = false;
    std::string title;        // code page 1250
    std::string filter;       // "Drawings (*.QVD)|*.QVD|All files (*.*)|*.*"
    std::string initialName;  // stored form
    // Without an initial name: the dialog starts in the user's home folder.
    bool startInHome = false;
};

class Host {
  public:
    virtual ~Host() = default;

    // Handles every pending message without waiting.
    virtual void ProcessMessages() = 0;
    // Handles the next message, waiting for one when none is pending.
    virtual void WaitMessage() = 0;
    // Milliseconds since some fixed moment, monotonic.
    virtual std::uint64_t TickCount() = 0;

    // Key state of virtual key code vk: negative while held down (GetKeyState / GetAsyncKeyState).
    virtual std::int16_t KeyState(int vk) = 0;
    virtual std::int16_t AsyncKeyState(int vk) = 0;

    // The system pointer in screen pixels.
    virtual ScreenPoint CursorPos() = 0;
    virtual void SetCursorPos(ScreenPoint p) = 0;
    virtual void ShowSystemPointer(bool shown) = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    virtual void MessageBeep(BeepType type) = 0;
    // Plays a .WAV file (host path); never hangs without an audio device.
    virtual void PlaySound(const std::string& hostPath, bool synchronous) = 0;
    virtual void StopSound() = 0;

    // The standard file dialogs: true with the chosen name (stored form) in `chosen`.
    virtual bool FileDialog(const FileDialogRequest& request, std::string& chosen) = 0;

    // Starts another program without a shell; returns a result above 31 on success (as the
    // program's exec function reports it), else an error code.
    virtual int StartProgram(const std::vector<std::string>& argv) = 0;

    virtual std::string UserName() = 0;
    virtual std::string ComputerName() = 0;

    // True when a display shows the program; false for the headless host.
    virtual bool Interactive() const = 0;

    // The system printer; null when there is none.
    virtual Printer* GetPrinter() { return nullptr; }
};

}  // namespace planorex

// The host without a display: tests and --batch runs. Key and pointer state are plain fields a test
// may set; waiting for a message reads one line of standard input (or of a scripted list) and hands
// it to the program as text typed on the command line followed by Enter; the end of the input acts
// as Escape.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/raster_printer.h"

namespace planorex {

class HeadlessHost : public Host {
  public:
    // Receives what the headless "user" does.
    std::function<void(const std::string& line)> onTypedLine;
    std::function<void()> onEscape;
    // Asked whenever the program looks at its messages and before it waits for a line: a batch run
    // turns a termination signal into a stop request here. True: stopping, so no line is waited for.
    std::function<bool()> onPoll;

    // Lines to feed before standard input is read (tests fill this); readStdin off keeps stdin alone.
    std::deque<std::string> scriptedLines;
    bool readStdin = false;
    bool inputEnded = false;

    std::map<int, std::int16_t> keyStates;
    ScreenPoint cursor;
    bool systemPointerShown = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::vector<int> beeps;
    std::vector<std::string> soundsPlayed;
    std::vector<std::vector<std::string>> programsStarted;
    std::string fileDialogAnswer;  // empty: the dialog is cancelled
    std::uint64_t fakeTicks = 0;   // added to the real clock, so tests can move time on
    bool clockStopped = false;     // the tick count is fakeTicks alone, for tests that time exactly
    // The file dialogs the program asked for, for tests.
    std::vector<FileDialogRequest> fileDialogsShown;

    void ProcessMessages() override {
        if (onPoll) {
            onPoll();
        }
    }
    void WaitMessage() override;
    std::uint64_t TickCount() override;
    std::int16_t KeyState(int vk) override;
    std::int16_t AsyncKeyState(int vk) override { return KeyState(vk); }
    ScreenPoint CursorPos() override { return cursor; }
    void SetCursorPos(ScreenPoint p) override { cursor = p; }
    void ShowSystemPointer(bool shown) override { systemPointerShown = shown; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    void MessageBeep(BeepType type) override { beeps.push_back(static_cast<int>(type)); }
    void PlaySound(const std::string& hostPath, bool) override { soundsPlayed.push_back(hostPath); }
    void StopSound() override {}
    bool FileDialog(const FileDialogRequest& request, std::string& chosen) override;
    int StartProgram(const std::vector<std::string>& argv) override;
    std::string UserName() override;
    std::string ComputerName() override;
    bool Interactive() const override { return false; }
    // The raster printer; its pages are saved where PLANOREX_PRINT_BMP names (a host path), if set.
    Printer* GetPrinter() override;

    RasterPrinter printer;
};

}  // namespace planorex

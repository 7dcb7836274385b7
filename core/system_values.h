// The numbered system values 0..1498: switches 0..68, integers 69..766, reals 767..1498, plus the
// line-type table and the side effects of writing them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace planorex {

constexpr int kSwitchCount = 69;    // numbers 0..68
constexpr int kIntegerBase = 69;    // integer k is number k + 69
constexpr int kIntegerCount = 698;  // numbers 69..766
constexpr int kRealBase = 767;      // real r is number r + 767
constexpr int kRealCount = 732;     // numbers 767..1498
constexpr int kLastSystemValue = 1498;
constexpr double kCoordinateLimit = 1e19;

// Switches the program's own code reads.
constexpr int kFailureFlag = 2;
constexpr int kAttributeOverflow = 3;
constexpr int kDrawingModified = 4;
constexpr int kWriteSettings = 6;
constexpr int kWritePreview = 7;
constexpr int kLoadReplacesSettings = 8;
constexpr int kBeeps = 24;
constexpr int kSounds = 35;
constexpr int kHideOpenDrawing = 36;
constexpr int kYieldBeforeLine = 42;
constexpr int kStepMode = 43;
constexpr int kAskExistingBlocks = 44;
constexpr int kKeysOnlyWhilePending = 50;
constexpr int kNormUpperCase = 47;
constexpr int kKeepNoSingleEntity = 55;
constexpr int kGridShown = 65;

// Integers (by number).
constexpr int kScreenWidth = 69;
constexpr int kScreenHeight = 70;
constexpr int kMaxPixelX = 71;
constexpr int kMaxPixelY = 72;
constexpr int kLastInputKind = 75;
constexpr int kIoStatus = 77;
constexpr int kValueBlockClass = 78;
constexpr int kValueBlockCount = 79;
constexpr int kClockYear = 81;
constexpr int kClockHundredths = 88;
constexpr int kConversionFailed = 89;
constexpr int kBackgroundColour = 92;
constexpr int kFirstColour = 93;  // colour n (1..255) is number 92 + n
constexpr int kHighlightColour = 348;
constexpr int kFileFormatSwitches = 381;
constexpr int kNumberFormat = 391;
constexpr int kTimerInterval = 394;
constexpr int kPolylineSegments = 430;
constexpr int kAutosaveInterval = 431;
constexpr int kDialogTimeout = 432;
constexpr int kPatternMode = 433;
constexpr int kSubUnitDivisor = 443;
constexpr int kFirstLayer = 444;  // layer n (0..255) is number 444 + n
constexpr int kCurrentLayer = 702;
constexpr int kCurrentColour = 703;
constexpr int kCurrentWidth = 704;
constexpr int kCurrentLineType = 705;
constexpr int kCurrentLineStyle = 706;
constexpr int kCurrentPointStyle = 707;
constexpr int kCurrentHatchPattern = 708;
constexpr int kCurrentFont = 709;
constexpr int kAngleUnit = 760;
constexpr int kCircleSegments = 763;

// Reals (by number).
constexpr int kCurrentPointX = 771;
constexpr int kCurrentPointY = 772;
constexpr int kLastPointX = 773;
constexpr int kLastPointY = 774;
constexpr int kExtentsMinX = 783;
constexpr int kSelectedCount = 787;
constexpr int kValueBlock = 788;
constexpr int kLayerCounts = 1044;
constexpr int kViewScale = 1352;
constexpr int kViewOriginX = 1353;
constexpr int kViewOriginY = 1354;

// Layer word: bits 0..7 colour, 8..15 width, 16..23 line style, bit 30 locked, bit 31 off.
constexpr std::uint32_t kLayerLocked = 0x40000000u;
constexpr std::uint32_t kLayerOff = 0x80000000u;

// Line-type table: 255 entries of 20 bytes for line types 1..255.
constexpr int kLineTypeEntrySize = 20;
constexpr int kLineTypeTableSize = 255 * kLineTypeEntrySize;

// Where the side effects of a write land. The window fills these in; the defaults do nothing,
// which is what the headless host wants.
class SystemValueHooks {
  public:
    virtual ~SystemValueHooks() = default;
    virtual void RefreshStatusLine() {}
    virtual void RefreshTopPanel() {}
    virtual void RefreshDrawingAids() {}
    virtual void RefreshPanels() {}
    virtual void RemoveMarkerFrame() {}
    virtual void DrawMarkerFrame() {}
    virtual void HideCursor() {}
    virtual void ShowCursor() {}
    virtual void StopSound() {}
    virtual void StepModeChanged(bool /*on*/) {}
    virtual void TimerIntervalChanged(int /*milliseconds*/) {}
    virtual void BackgroundChanged(std::uint32_t /*colour*/) {}
    virtual void ViewValuesChanged() {}
};

struct SystemValues {
    std::array<std::uint8_t, kSwitchCount> switches{};
    std::array<std::int32_t, kIntegerCount> integers{};
    std::array<double, kRealCount> reals{};
    std::array<std::uint8_t, kLineTypeTableSize> lineTypes{};

    // The five options of the copy command that take layer, colour, width, line type and line
    // style from a source entity; writing a current property clears the matching one.
    std::array<bool, 5> takePropertyFromSource{};

    SystemValueHooks* hooks = nullptr;  // never null after ResetSystemValues

    // Direct access for the program's own code (no checks, no side effects).
    std::uint8_t& Switch(int number) { return switches[number]; }
    std::int32_t& Integer(int number) { return integers[number - kIntegerBase]; }
    double& Real(int number) { return reals[number - kRealBase]; }
    std::uint32_t LayerWord(int layer) const {
        return static_cast<std::uint32_t>(integers[kFirstLayer - kIntegerBase + layer]);
    }
    std::uint32_t ColourValue(int index) const {  // 0 = background, 1..255
        return static_cast<std::uint32_t>(integers[kBackgroundColour - kIntegerBase + index]);
    }
};

// Every value to its default, hooks to the do-nothing set when none is given.
void ResetSystemValues(SystemValues& values, SystemValueHooks* hooks = nullptr);

// Reading any number yields a real; 81..88 refresh the clock first; outside 0..1498 gives 0.
double GetSystemValue(SystemValues& values, int number);

// The checked write with side effects; a rejected value is dropped silently.
void SetSystemValue(SystemValues& values, int number, double value);

// Refreshes integers 81..88 from the clock.
void RefreshClock(SystemValues& values);

// After a settings load: every layer whose style is 7 gets style 1.
void FixLayerStyles(SystemValues& values);

}  // namespace planorex

// System values: defaults, the checked write with its side effects, and the clock fields.
#include "core/system_values.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace planorex {

namespace {

// One shared object that lives until the program ends, so the pointer kept in SystemValues::hooks
// stays valid and the write functions can call hooks without a null test.
SystemValueHooks& NoHooks() {
    static SystemValueHooks none;  // stateless: every hook does nothing
    return none;
}

constexpr std::uint32_t kColourCycle[15] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000,
                                            0xFF00FF, 0xFFFFFF, 0x000000, 0x000080, 0x008080,
                                            0x008000, 0x808000, 0x800000, 0x800080, 0xC0C0C0};

// Numbers not listed start at 0; step mode (43) and the grid (65) are among them.
bool DefaultsToOn(int n) {
    return (n >= 6 && n <= 9) || n == 14 || (n >= 16 && n <= 32) || n == 35 || (n >= 37 && n <= 42) ||
           n == 44 || (n >= 46 && n <= 49) || n == 51 || n == 53;
}

// Direct store for the defaults: no accept rule and no hook, unlike WriteInteger.
void SetInteger(SystemValues& v, int number, std::int32_t value) {
    v.Integer(number) = value;
}

// Rounds half to even and wraps 2147483648..4294967295 to the negative 32-bit value, as colour and
// layer words written with bit 31 set arrive; anything beyond is rejected.
bool RoundToInteger(double value, std::int32_t& out) {
    if (!std::isfinite(value)) {
        return false;
    }
    double r = std::nearbyint(value);
    // The limits apply after rounding: 4294967295.4 becomes 4294967295 and wraps to -1, while
    // 4294967295.5 rounds up to 4294967296 and is refused.
    if (r < -2147483648.0 || r > 4294967295.0) {
        return false;
    }
    if (r > 2147483647.0) {
        r -= 4294967296.0;
    }
    out = static_cast<std::int32_t>(r);
    return true;
}

// Bits 24..29 must be clear, colour and width must not be 0 and the style must be 1..6; the locked
// and off bits may have either value. 0x00010107 passes with colour 7, width 1 and style 1, but
// 0x00070107 fails because its style is 7.
bool LayerWordValid(std::uint32_t word) {
    std::uint32_t colour = word & 0xFF;
    std::uint32_t width = (word >> 8) & 0xFF;
    std::uint32_t style = (word >> 16) & 0xFF;
    return (word & 0x3F000000u) == 0 && colour != 0 && width != 0 && style != 0 && style <= 6;
}

bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low && v <= high;
}

// The accept rule of integer k (number k + 69) for value v.
bool IntegerAccepted(const SystemValues& values, int k, std::int32_t v) {
    // Colours 1..255 and the highlight colour (numbers 93..348) may not equal the background in
    // integers[23], or what is drawn in them would vanish.
    if (k >= 24 && k <= 279) {
        return v != values.integers[23];
    }
    if (k >= 292 && k <= 294) {
        return v >= 0;
    }
    if (k >= 302 && k <= 305) {
        return v > 32;
    }
    if (k >= 326 && k <= 330) {
        return InRange(v, 0, 255);
    }
    if (k == 331 || k == 332) {
        return InRange(v, 0, 31);
    }
    if (k == 361) {
        return InRange(v, 1, 255);
    }
    if (k == 364) {
        return InRange(v, -255, 255);
    }
    if (k == 374) {
        return v >= 0;
    }
    if (k >= 375 && k <= 630) {
        return LayerWordValid(static_cast<std::uint32_t>(v));
    }
    if (k >= 631 && k <= 636) {
        return InRange(v, 0, 255);
    }
    if (k == 637) {
        return InRange(v, 0, 6);
    }
    if (k == 638 || k == 639) {
        return InRange(v, 0, 31);
    }
    if (k == 640) {
        return InRange(v, 0, 15);
    }
    // Numbers 710..759 form ten groups of five. The first value of a group may also be negative,
    // as its default -1 is, and the last one is limited to 0..6: number 714 is k 645, place 4.
    if (k >= 641 && k <= 690) {
        int place = (k - 641) % 5;
        if (place == 0) {
            return v <= 255;
        }
        return InRange(v, 0, place == 4 ? 6 : 255);
    }
    if (k == 691) {
        return InRange(v, 0, 2);
    }
    if (k == 694) {
        return InRange(v, 0, 255);
    }
    if (k == 695) {
        return InRange(v, 0, 15);
    }
    return true;
}

void WriteSwitch(SystemValues& values, int n, double value) {
    // Switches 0..5 cannot be changed through the checked write; the program's own code sets them
    // with Switch().
    if (n < 6) {
        return;
    }
    SystemValueHooks& hooks = *values.hooks;
    std::uint8_t on = value != 0 ? 1 : 0;
    // The old frame is removed before the switch changes and the new one drawn after the store, so
    // each hook runs with the value that belongs to its frame.
    if (n == 63) {
        hooks.RemoveMarkerFrame();
    }
    values.switches[n] = on;
    if (n >= 9 && n <= 17) {
        hooks.RefreshStatusLine();
    }
    if (n == 35 && !on) {
        hooks.StopSound();
    }
    if (n == 43) {
        hooks.StepModeChanged(on != 0);
    }
    if (n == 63) {
        hooks.DrawMarkerFrame();
    }
    // Switches 66 and 67 exclude each other: writing either one clears its partner, whatever value
    // is written.
    if (n == 66) {
        values.switches[67] = 0;
    } else if (n == 67) {
        values.switches[66] = 0;
    }
    if (n == 65 || (n >= 66 && n <= 68)) {
        hooks.RefreshDrawingAids();
    }
}

void WriteInteger(SystemValues& values, int n, double value) {
    // Numbers 69..91, such as the screen size, the I/O status and the clock, are dropped here and
    // change only through Integer().
    if (n < kBackgroundColour) {
        return;
    }
    std::int32_t v = 0;
    if (!RoundToInteger(value, v)) {
        return;
    }
    int k = n - kIntegerBase;
    SystemValueHooks& hooks = *values.hooks;
    if (k == 23) {
        // A colour equal to the new background takes the old background value, which keeps it
        // visible. After a reset, setting 0x0000FF turns colours 1, 16, 31 and so on, and the
        // highlight colour, into 0x808080.
        std::int32_t old = values.integers[23];
        for (int c = 24; c <= 279; ++c) {
            if (values.integers[c] == v) {
                values.integers[c] = old;
            }
        }
        values.integers[23] = v;
        hooks.BackgroundChanged(static_cast<std::uint32_t>(v));
        hooks.RefreshTopPanel();
        return;
    }
    if (!IntegerAccepted(values, k, v)) {
        return;
    }
    // For number 403 only bits 8..15 come from the caller and the low byte is kept: with 0x0005
    // stored, writing 0x1234 leaves 0x1205.
    if (k == 334) {
        v = (values.integers[334] & 0xFF) | (v & 0xFF00);
    }
    values.integers[k] = v;
    if (k == 325) {
        hooks.TimerIntervalChanged(v);
    }
    if ((k >= 24 && k <= 279) || (k >= 375 && k <= 630) || (k >= 633 && k <= 637) || (k >= 641 && k <= 690)) {
        hooks.RefreshTopPanel();
    }
    // Numbers 702..706 are the current layer, colour, width, line type and line style, in the
    // order of the option array, so a write to 704 clears entry 2.
    if (k >= 633 && k <= 637) {
        values.takePropertyFromSource[k - 633] = false;
    }
    if (k == 374 || (k >= 691 && k <= 693)) {
        hooks.RefreshStatusLine();
    }
    // The value is already stored when this pair runs, so ShowCursor works with the new one.
    if (k >= 289 && k <= 294) {
        hooks.HideCursor();
        hooks.ShowCursor();
    }
}

bool RealMustBePositive(int n) {
    return n == 767 || n == 1318 || n == 1321 || n == 1322 || n == 1334 || (n >= 1337 && n <= 1340) ||
           (n >= 1344 && n <= 1352);
}

void WriteReal(SystemValues& values, int n, double value) {
    // NaN must be caught first, since it compares false with both limits below and would be
    // stored. Infinities need no such test; they are clamped to the limit.
    if (std::isnan(value)) {
        return;
    }
    if (value > kCoordinateLimit) {
        value = kCoordinateLimit;
    } else if (value < -kCoordinateLimit) {
        value = -kCoordinateLimit;
    }
    if (n == 1333 && std::fabs(value) > 2 * M_PI) {
        // fmod keeps the sign, so the result lies between -2π and 2π: 3π becomes π and -3π becomes
        // -π.
        value = std::fmod(value, 2 * M_PI);
    }
    // Tested after the clamp; zero is refused as well as negative values, and the old value stays
    // in place.
    if (RealMustBePositive(n) && !(value > 0)) {
        return;
    }
    SystemValueHooks& hooks = *values.hooks;
    // Reals 1329..1332 change the marker frame, so it is removed while the old value is still
    // stored and drawn again afterwards.
    bool frame = n >= 1329 && n <= 1332;
    if (frame) {
        hooks.RemoveMarkerFrame();
    }
    values.Real(n) = value;
    if (frame) {
        hooks.DrawMarkerFrame();
    }
    if (n == 769 || n == 770) {
        hooks.RefreshStatusLine();
    }
    if (n == 1347) {
        hooks.RefreshPanels();
    }
    if (n >= 1348 && n <= 1351) {
        hooks.RefreshDrawingAids();
    }
    if (n >= 1352 && n <= 1461) {
        hooks.ViewValuesChanged();
    }
}

}  // namespace

// Stores everything directly, so no hook is called and a caller with a window must refresh it.
// Calling this again without hooks replaces those set earlier with the do-nothing set.
void ResetSystemValues(SystemValues& values, SystemValueHooks* hooks) {
    values.hooks = hooks ? hooks : &NoHooks();
    for (int n = 0; n < kSwitchCount; ++n) {
        values.switches[n] = DefaultsToOn(n) ? 1 : 0;
    }
    values.integers.fill(0);
    SetInteger(values, 73, -1);
    SetInteger(values, 74, -1);
    SetInteger(values, kBackgroundColour, 0x808080);
    for (int c = 1; c <= 255; ++c) {
        // The fifteen colours repeat: colours 1 and 16 both take entry 0. None of them equals the
        // default background 0x808080, so the rule in IntegerAccepted holds from the start.
        SetInteger(values, kBackgroundColour + c, static_cast<std::int32_t>(kColourCycle[(c - 1) % 15]));
    }
    SetInteger(values, kHighlightColour, 0x0000FF);
    const std::int32_t fixed[][2] = {{351, 0xFF0000}, {352, 0x008000}, {353, 0x0000FF},   {354, 0xFFFFFF},
                                     {355, 0xFFFF00}, {356, 0xC0C0C0}, {357, 0xFF0000},   {358, 0},
                                     {359, 255},      {360, 9999},     {361, 4},          {362, 5},
                                     {363, 3},        {370, 71},       {371, 85},         {372, 60},
                                     {373, 82},       {374, 36},       {382, 20},         {407, 0x0C0000FC},
                                     {430, 64},       {433, -1},       {434, 0x06000404}, {700, 255},
                                     {707, 1},        {708, 5},        {709, 2},          {761, 1},
                                     {762, 3},        {765, 2},        {766, 4}};
    for (const auto& [number, value] : fixed) {
        SetInteger(values, number, value);
    }
    for (int n = 375; n <= 380; ++n) {
        SetInteger(values, n, 115 + (n - 375));
    }
    for (int n = 384; n <= 389; ++n) {
        SetInteger(values, n, -1);
    }
    for (int n = 414; n <= 429; ++n) {
        SetInteger(values, n, 0x1001);
    }
    for (int n = 409; n <= 412; ++n) {  // plotter pattern lengths of line styles 2..5, in tenths
        SetInteger(values, n, 10);
    }
    // Layer 0 takes colour 7 because a colour byte of 0 would make the word invalid. The other
    // layers take their own number as colour, so layer 5 gets 0x00010105.
    SetInteger(values, kFirstLayer, 0x00010107);
    for (int layer = 1; layer <= 255; ++layer) {
        SetInteger(values, kFirstLayer + layer, 0x00010100 + layer);
    }
    for (int set = 0; set < 10; ++set) {
        SetInteger(values, 710 + set * 5, -1);
    }

    values.reals.fill(0);
    const std::pair<int, double> reals[] = {
        {767, 0.1},   {1321, 2.0},  {1322, 10.0}, {1333, M_PI / 4}, {1334, 1.0},  {1335, 5.0}, {1336, 1.5},
        {1337, 1.25}, {1338, 2.5},  {1339, 2.0},  {1340, 1.6},      {1341, 0.75}, {1344, 1.0}, {1345, 1.0},
        {1348, 20.0}, {1349, 20.0}, {1350, 5.0},  {1351, 5.0},      {1352, 1.0},  {1362, 1.0}};
    for (const auto& [number, value] : reals) {
        values.Real(number) = value;
    }
    for (int slot = 0; slot < 10; ++slot) {
        values.Real(1372 + slot * 10) = -1.0;
    }
    values.lineTypes.fill(0);
    values.takePropertyFromSource.fill(false);
}

void RefreshClock(SystemValues& values) {
    // All fields come from this one reading, so the hundredths belong to the same second as the
    // rest.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sinceEpoch = now.time_since_epoch();
    int hundredths = static_cast<int>(
        (std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000) / 10);
    values.Integer(81) = local.tm_year + 1900;
    values.Integer(82) = local.tm_mon + 1;
    values.Integer(83) = local.tm_mday;
    values.Integer(84) = local.tm_wday + 1;  // 1 = Sunday
    values.Integer(85) = local.tm_hour;
    values.Integer(86) = local.tm_min;
    values.Integer(87) = local.tm_sec;
    values.Integer(88) = hundredths;
}

double GetSystemValue(SystemValues& values, int number) {
    if (number < 0 || number > kLastSystemValue) {
        return 0;
    }
    if (number < kIntegerBase) {
        return values.switches[number];
    }
    if (number < kRealBase) {
        // Each read of a clock number takes a new time, so reading hour and minute in turn can
        // straddle a change. For a consistent set, call RefreshClock once and read the fields with
        // Integer().
        if (number >= kClockYear && number <= kClockHundredths) {
            RefreshClock(values);
        }
        return values.Integer(number);
    }
    return values.Real(number);
}

void SetSystemValue(SystemValues& values, int number, double value) {
    // Must come first, as the accessors behind the write functions index their arrays without a
    // check.
    if (number < 0 || number > kLastSystemValue) {
        return;
    }
    // Covers a SystemValues that was never reset, whose hooks pointer is still null.
    if (values.hooks == nullptr) {
        values.hooks = &NoHooks();
    }
    if (number < kIntegerBase) {
        WriteSwitch(values, number, value);
    } else if (number < kRealBase) {
        WriteInteger(values, number, value);
    } else {
        WriteReal(values, number, value);
    }
}

void FixLayerStyles(SystemValues& values) {
    for (int layer = 0; layer < 256; ++layer) {
        std::int32_t& word = values.Integer(kFirstLayer + layer);
        if (((static_cast<std::uint32_t>(word) >> 16) & 0xFF) == 7) {
            // Replaces only the style byte, so colour, width and the locked and off bits survive:
            // 0x80070203 becomes 0x80010203.
            word = static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & 0xFF00FFFFu) | 0x00010000u);
        }
    }
}

}  // namespace planorex

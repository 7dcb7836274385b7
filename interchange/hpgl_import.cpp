// The HPGL import: a small fixed subset of HP-GL (pen moves, arcs, circles, polygons, labels and
// their settings); every other instruction, HPGL/2 ones included, is skipped.
#include "interchange/hpgl_import.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/entity_store.h"
#include "core/file_names.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "interchange/saved_properties.h"
#include "platform/file_layer.h"
#include "render/geometry.h"
#include "render/grid.h"
#include "render/view.h"

namespace planorex {

namespace {

constexpr std::size_t kBlockSize = 65536;
// A polygon holds its start point and at most 255 further vertices.
constexpr int kMaxPolygonVertices = 255;
// SI gives the character size in centimetres; a plotter unit (one drawing unit here) is 0.025 mm.
constexpr double kPlotterUnitsPerCm = 400;
constexpr double kDefaultCharHeight = 0.375 * kPlotterUnitsPerCm;
constexpr double kDefaultCharWidth = 0.285 * kPlotterUnitsPerCm;

class FileSource final : public HpglSource {
  public:
    explicit FileSource(FileHandle& file) : file_(file), block_(kBlockSize) {}
    bool Next(std::uint8_t& c) override {
        if (next_ == filled_) {
            if (atEnd_) {
                return false;
            }
            std::size_t got = 0;
            status_ = file_.Read(block_.data(), block_.size(), got);
            filled_ = got;
            next_ = 0;
            if (got < block_.size() || status_ != kIoOk) {
                atEnd_ = true;
            }
            if (got == 0) {
                return false;
            }
        }
        c = block_[next_++];
        return true;
    }
    int Status() const { return status_; }

  private:
    FileHandle& file_;
    std::vector<std::uint8_t> block_;
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    bool atEnd_ = false;
    int status_ = kIoOk;
};

bool IsBlank(char c) {
    return c == ' ';
}

// A whole text as a real: blanks around it, a sign, digits with an optional fraction and exponent.
bool ConvertReal(std::string_view text, double& value) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    // from_chars also takes "inf" and "nan", which no plot file means as a number.
    for (char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
            return false;
        }
    }
    value = negative ? -parsed : parsed;
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Factor x first number, truncated toward zero and limited to 0..255; 0 without a number.
int ScaledNumber(std::string_view text, double factor) {
    double numbers[3];
    if (ReadNumbers(text, numbers) < 1) {
        return 0;
    }
    const double v = std::trunc(factor * numbers[0]);
    return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(v);
}

// HPGL line type to the program's line style (0 = the layer's style).
int LineStyleOfHpgl(int lineType) {
    static constexpr int kStyles[8] = {0, 3, 2, 2, 4, 4, 5, 1};
    return lineType >= 0 && lineType <= 7 ? kStyles[lineType] : 0;
}

// Label origin (taken modulo 10) to the text's justification.
int JustifyOfOrigin(int origin) {
    static constexpr int kJustify[10] = {0x00, 0x00, 0x08, 0x0C, 0x01, 0x09, 0x0D, 0x02, 0x0A, 0x0E};
    return kJustify[origin % 10];
}

struct ImportState {
    Point2 pen;
    bool penUp = true;
    int lineType = 7;
    int width = 0;
    int penNumber = 0;
    double charHeight = kDefaultCharHeight;
    double charWidth = kDefaultCharWidth;
    double labelAngle = 0;
    int labelOrigin = 1;
    int font = 0;
    bool relative = false;  // PR: coordinates are offsets from the pen; PA: absolute again
    HpglReaderModes modes;
    std::vector<Point2> polygon = std::vector<Point2>(kMaxPolygonVertices + 1);
    int polygonCount = 0;  // vertices gathered after the start point
};

// Every record of the import takes its layer from the pen, colour 0, its width from PW and no line
// type; `lineStyle` is the style of lines and arcs (0 for polygons).
void SetCreationProperties(EditorState& state, const ImportState& s, int lineStyle) {
    SystemValues& values = state.values;
    values.Integer(kCurrentLayer) = s.penNumber;
    values.Integer(kCurrentColour) = 0;
    values.Integer(kCurrentWidth) = s.width;
    values.Integer(kCurrentLineType) = 0;
    values.Integer(kCurrentLineStyle) = lineStyle;
}

// False when memory ran out, which ends the import.
bool Stored(EditorState& state, const EntityRecord* record) {
    return record != nullptr || state.values.Switch(kFailureFlag) == 0;
}

enum class Outcome { Go, Stop };

// An arc from `start` around `centre` through `sweep` degrees (360: a circle).
Outcome AddArc(EditorState& state, ImportState& s, Point2 start, Point2 centre, double sweep) {
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    if (radius == 0 || !std::isfinite(radius)) {
        return Outcome::Stop;
    }
    Point2 end = start;
    if (sweep != 360) {
        const double b = Angle(start.x - centre.x, start.y - centre.y) + sweep * 2 * std::numbers::pi / 360;
        end = {centre.x + radius * std::cos(b), centre.y + radius * std::sin(b)};
    }
    // A clockwise arc is the counter-clockwise one from its end to its start.
    const Point2 from = sweep < 0 ? end : start;
    const Point2 to = sweep < 0 ? start : end;
    SetCreationProperties(state, s, LineStyleOfHpgl(s.lineType));
    const EntityRecord* r = CreateArc(state, centre.x, centre.y, from.x, from.y, to.x, to.y);
    return Stored(state, r) ? Outcome::Go : Outcome::Stop;
}

Outcome Act(EditorState& state, ImportState& s, std::string_view text) {
    double n[3];
    if (StartsWith(text, "LB")) {
        std::string_view label = text.substr(2);
        if (!label.empty()) {
            if (label.size() > 255) {
                label = label.substr(0, 255);
            }
            SetCreationProperties(state, s, 0);
            const EntityRecord* r = CreateText(state, label, JustifyOfOrigin(s.labelOrigin) + (s.font << 4),
                                               s.pen.x, s.pen.y, s.charHeight, s.charWidth, s.labelAngle);
            if (!Stored(state, r)) {
                return Outcome::Stop;
            }
        }
        return Outcome::Go;
    }
    if (text == "PM2") {
        s.modes.polygonMode = false;
        return Outcome::Go;
    }
    if (s.modes.polygonMode) {
        if (s.polygonCount < kMaxPolygonVertices && ReadNumbers(text, n) >= 2) {
            Point2 v{n[0], n[1]};
            if (s.relative) {  // an offset from the vertex before
                v.x += s.polygon[s.polygonCount].x;
                v.y += s.polygon[s.polygonCount].y;
            }
            s.polygon[++s.polygonCount] = v;
        }
        return Outcome::Go;
    }
    if (text == "PM0") {
        s.polygon[0] = s.pen;
        s.polygonCount = 0;
        s.modes.polygonMode = true;
        return Outcome::Go;
    }
    if (text == "FP") {
        if (s.polygonCount >= 2) {
            SetCreationProperties(state, s, 0);
            state.values.Integer(kCurrentHatchPattern) = 30;
            const EntityRecord* r = CreatePoly(state, s.polygon.data(), s.polygonCount, true, true);
            if (!Stored(state, r)) {
                return Outcome::Stop;
            }
        }
        return Outcome::Go;
    }
    const bool pa = StartsWith(text, "PA");
    const bool pr = StartsWith(text, "PR");
    if (pa || pr) {
        s.relative = pr;
    }
    const bool pd = StartsWith(text, "PD");
    if (pd || StartsWith(text, "PU") || pa || pr) {
        // Every coordinate pair is a move of the pen, drawn while it is down; a pen lowered without
        // one leaves a point.
        const bool down = pd || ((pa || pr) && !s.penUp);
        s.penUp = !down;
        std::vector<double> pairs;
        ReadCoordinates(text, pairs);
        SetCreationProperties(state, s, LineStyleOfHpgl(s.lineType));
        if (pairs.size() < 2) {
            // A bare PD run straight into its next instruction ("PDPA...") only lowers the pen.
            if (!pd || s.modes.heldBack != 0) {
                return Outcome::Go;
            }
            const EntityRecord* r = CreatePoly(state, &s.pen, 0, false, true);
            return Stored(state, r) ? Outcome::Go : Outcome::Stop;
        }
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            Point2 vertices[2] = {s.pen, {pairs[k], pairs[k + 1]}};
            if (s.relative) {
                vertices[1].x += s.pen.x;
                vertices[1].y += s.pen.y;
            }
            s.pen = vertices[1];
            if (down && !Stored(state, CreatePoly(state, vertices, 1, false, true))) {
                return Outcome::Stop;
            }
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "AA")) {
        if (ReadNumbers(text, n) == 3) {
            const Point2 centre{n[0], n[1]};
            const Point2 start = s.pen;
            const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
            if (radius == 0 || !std::isfinite(radius)) {
                return Outcome::Stop;
            }
            const double b =
                Angle(start.x - centre.x, start.y - centre.y) + n[2] * 2 * std::numbers::pi / 360;
            // The pen ends at the arc's end; with the pen up the arc is only a move. A sweep of 0 would
            // end where it starts, which the arc record reads as a whole circle: it makes nothing.
            if (!s.penUp && n[2] != 0 && AddArc(state, s, start, centre, n[2]) == Outcome::Stop) {
                return Outcome::Stop;
            }
            if (n[2] != 360) {
                s.pen = {centre.x + radius * std::cos(b), centre.y + radius * std::sin(b)};
            }
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "CI")) {
        if (ReadNumbers(text, n) >= 1) {
            return AddArc(state, s, {s.pen.x + n[0], s.pen.y}, s.pen, 360);
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "CS")) {
        s.font = 0;
        if (ReadNumbers(text, n) >= 1 && n[0] >= 0 && n[0] <= 15) {
            s.font = static_cast<int>(n[0]);
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "DI")) {
        s.labelAngle = 0;
        if (ReadNumbers(text, n) >= 2) {
            s.labelAngle = Angle(n[0], n[1]);
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "DT")) {
        s.modes.labelTerminator = 3;
        if (text.size() >= 3) {
            const auto c = static_cast<std::uint8_t>(text[2]);
            if (c != 0 && c != 5 && c != 10 && c != 27) {
                s.modes.labelTerminator = c;
            }
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "LO")) {
        s.labelOrigin = 1;
        if (ReadNumbers(text, n) >= 1 && n[0] >= 1 && n[0] < 20) {
            const int origin = static_cast<int>(n[0]);
            if (origin != 10) {
                s.labelOrigin = origin;
            }
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "SI")) {
        s.charHeight = kDefaultCharHeight;
        s.charWidth = kDefaultCharWidth;
        if (ReadNumbers(text, n) >= 2 && n[0] * n[1] != 0) {
            s.charHeight = n[1] * kPlotterUnitsPerCm;
            s.charWidth = n[0] * kPlotterUnitsPerCm;
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "LT")) {
        s.lineType = 7;
        if (ReadNumbers(text, n) >= 1) {
            const double v = std::trunc(std::fabs(n[0]));
            s.lineType = v > 255 ? 255 : static_cast<int>(v);
        }
        return Outcome::Go;
    }
    if (StartsWith(text, "PW")) {
        s.width = ScaledNumber(text, 40);
        return Outcome::Go;
    }
    if (StartsWith(text, "SP")) {
        s.penNumber = ScaledNumber(text, 1);
        return Outcome::Go;
    }
    return Outcome::Go;
}

// The terminator ";" may be left out: a capital letter after a whole mnemonic begins the next
// instruction, except for the character a DT or SM instruction takes, inside a quoted text, and in
// the encoded coordinates of a PE instruction, which run to their ";".
bool StartsNewInstruction(std::string_view text) {
    if (text.size() < 2 || StartsWith(text, "PE")) {
        return false;
    }
    if (text.size() == 2 && (text == "DT" || text == "SM")) {
        return false;
    }
    std::size_t quotes = 0;
    for (char c : text) {
        quotes += c == '"' ? 1 : 0;
    }
    return quotes % 2 == 0;
}

}  // namespace

bool ReadInstruction(HpglSource& source, HpglReaderModes& modes, std::string& text) {
    text.clear();
    bool labelMode = false;
    bool readAny = false;
    bool holdsComma = false;
    std::uint8_t c = 0;
    if (modes.heldBack != 0) {  // the first letter of this instruction ended the one before
        text.push_back(static_cast<char>(modes.heldBack));
        modes.heldBack = 0;
        readAny = true;
    }
    while (source.Next(c)) {
        readAny = true;
        if (labelMode) {
            if (c == modes.labelTerminator) {
                break;
            }
        } else if (c == ';') {
            break;
        } else if (c == ',' && modes.polygonMode && holdsComma) {
            break;
        } else if (c >= 'A' && c <= 'Z' && StartsNewInstruction(text)) {
            modes.heldBack = c;
            break;
        }
        if (c < 32) {
            continue;
        }
        if (text.size() < kMaxInstructionLength) {
            text.push_back(static_cast<char>(c));
            holdsComma = holdsComma || c == ',';
            if (!labelMode && text == "LB") {
                labelMode = true;
            }
        }
    }
    return readAny;
}

namespace {

// The numbers of an instruction, up to `limit`: everything before the first "+", "-", "." or digit
// is dropped; the numbers are parted by a comma or by blanks, and the first text that is not a number
// ends them.
template <typename Take>
int ScanNumbers(std::string_view text, std::size_t limit, Take take) {
    std::size_t first = 0;
    while (first < text.size()) {
        const char c = text[first];
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
            break;
        }
        ++first;
    }
    text.remove_prefix(first);
    std::size_t count = 0;
    while (!text.empty() && count < limit) {
        const std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        while (!part.empty() && IsBlank(part.front())) {
            part.remove_prefix(1);
        }
        do {
            const std::size_t blank = part.find(' ');
            double value = 0;
            if (!ConvertReal(part.substr(0, blank), value)) {
                return static_cast<int>(count);
            }
            take(count, value);
            ++count;
            part.remove_prefix(blank == std::string_view::npos ? part.size() : blank);
            while (!part.empty() && IsBlank(part.front())) {
                part.remove_prefix(1);
            }
        } while (!part.empty() && count < limit);
    }
    return static_cast<int>(count);
}

}  // namespace

int ReadNumbers(std::string_view text, double numbers[3]) {
    return ScanNumbers(text, 3, [numbers](std::size_t i, double value) { numbers[i] = value; });
}

int ReadCoordinates(std::string_view text, std::vector<double>& numbers) {
    numbers.clear();
    return ScanNumbers(text, text.size(),
                       [&numbers](std::size_t, double value) { numbers.push_back(value); });
}

void HpglImport(EditorState& state, std::string name) {
    SetIoStatus(state, kIoFileNotFound);
    ResolveFileName(state, "", name);
    if (name.empty()) {
        return;
    }
    FileHandle file;
    const int opened = file.Open(name, FileMode::Read);
    SetIoStatus(state, opened);
    if (opened != kIoOk) {
        return;
    }
    CommitAndMark(state);
    {
        SavedCurrentProperties saved(state.values);
        ImportState s;
        FileSource source(file);
        std::string text;
        while (ReadInstruction(source, s.modes, text)) {
            if (Act(state, s, text) == Outcome::Stop) {
                break;
            }
        }
        if (source.Status() != kIoOk) {
            SetIoStatus(state, source.Status());
        }
    }
    SetUndoLabel(state, kUndoHpglin);
    DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
    const int readStatus = IoStatus(state);
    const int closed = file.Close();
    SetIoStatus(state, readStatus != kIoOk ? readStatus : closed);
}

}  // namespace planorex

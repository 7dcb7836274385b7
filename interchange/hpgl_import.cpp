// The HPGL import: a small fixed subset of HP-GL (pen moves, arcs, circles, polygons, labels and
// their settings); every other instruction, HPGL/2 ones included, is skipped.
#include "interchange/hpgl_import.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/entity_store.h"
#include "edit/creation.h"
#include "interchange/saved_properties.h"
#include "platform/file_layer.h"
#include "render/geometry.h"
#include "render/grid.h"
#include "render/view.h"
#include "script/program_state.h"
#include "ui/file_names.h"

namespace planorex {

namespace {

constexpr std::size_t kBlockSize = 65536;
// A polygon holds its start point and at most 255 further vertices.
constexpr int kMaxPolygonVertices = 255;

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
    double charHeight = 0.375;
    double charWidth = 0.285;
    double labelAngle = 0;
    int labelOrigin = 1;
    int font = 0;
    HpglReaderModes modes;
    std::vector<Point2> polygon = std::vector<Point2>(kMaxPolygonVertices + 1);
    int polygonCount = 0;  // vertices gathered after the start point
};

// Every record of the import takes its layer from the pen, colour 0, its width from PW and no line
// type; `lineStyle` is the style of lines and arcs (0 for polygons).
void SetCreationProperties(ProgramState& state, const ImportState& s, int lineStyle) {
    SystemValues& values = state.values;
    values.Integer(kCurrentLayer) = s.penNumber;
    values.Integer(kCurrentColour) = 0;
    values.Integer(kCurrentWidth) = s.width;
    values.Integer(kCurrentLineType) = 0;
    values.Integer(kCurrentLineStyle) = lineStyle;
}

// False when memory ran out, which ends the import.
bool Stored(ProgramState& state, const EntityRecord* record) {
    return record != nullptr || state.values.Switch(kFailureFlag) == 0;
}

enum class Outcome { Go, Stop };

// An arc from `start` around `centre` through `sweep` degrees (360: a circle).
Outcome AddArc(ProgramState& state, ImportState& s, Point2 start, Point2 centre, double sweep) {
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

Outcome Act(ProgramState& state, ImportState& s, std::string_view text) {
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
            s.polygon[++s.polygonCount] = {n[0], n[1]};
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
    if (StartsWith(text, "PD") || (pa && !s.penUp)) {
        Point2 vertices[2] = {s.pen, s.pen};
        int lastVertex = 0;
        if (ReadNumbers(text, n) >= 2) {
            vertices[1] = {n[0], n[1]};
            lastVertex = 1;
        }
        SetCreationProperties(state, s, LineStyleOfHpgl(s.lineType));
        const EntityRecord* r = CreatePoly(state, vertices, lastVertex, false, true);
        s.pen = vertices[lastVertex];
        s.penUp = false;
        return Stored(state, r) ? Outcome::Go : Outcome::Stop;
    }
    if (StartsWith(text, "PU") || pa) {
        if (ReadNumbers(text, n) >= 2) {
            s.pen = {n[0], n[1]};
        }
        s.penUp = true;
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
        s.charHeight = 0.375;
        s.charWidth = 0.285;
        if (ReadNumbers(text, n) >= 2 && n[0] * n[1] != 0) {
            s.charHeight = n[1];
            s.charWidth = n[0];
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

}  // namespace

bool ReadInstruction(HpglSource& source, const HpglReaderModes& modes, std::string& text) {
    text.clear();
    bool labelMode = false;
    bool readAny = false;
    bool holdsComma = false;
    std::uint8_t c = 0;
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

int ReadNumbers(std::string_view text, double numbers[3]) {
    std::size_t first = 0;
    while (first < text.size()) {
        const char c = text[first];
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
            break;
        }
        ++first;
    }
    text.remove_prefix(first);
    int count = 0;
    while (!text.empty() && count < 3) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (!ConvertReal(part, numbers[count])) {
            break;
        }
        ++count;
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return count;
}

void HpglImport(ProgramState& state, std::string name) {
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

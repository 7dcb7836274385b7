// The slide import. A slide is a header (identification, level, screen size and aspect ratio, and
// in the new header a test number that tells the byte order of its 16-bit words) followed by
// records told apart by the high byte of their first word.
#include "interchange/slide_import.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/entity_store.h"
#include "core/file_names.h"
#include "core/message_boxes.h"
#include "core/texts_file.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "interchange/saved_properties.h"
#include "platform/file_layer.h"
#include "render/grid.h"
#include "render/view.h"

namespace planorex {

namespace {

// Loads a slide into memory and replays its records as entities. SlideImport reads the whole file,
// ReadHeader checks it and leaves the cursor on the first record with byte order and scale factors
// settled, and ReadRecords then turns vectors and fills into lines and polygons. The header has to
// come first, because each later 16-bit word is read in the byte order it sets. The last point and
// the current colour carry over from record to record, so records make sense only in file order.
constexpr char kIdentification[17] = {'A', 'u', 't', 'o', 'C',  'A',  'D', ' ', 'S',
                                      'l', 'i', 'd', 'e', '\r', '\n', 26,  0};
constexpr std::size_t kOldHeaderSize = 17 + 2 + 4 + 8 + 3;  // level 1
constexpr std::size_t kNewHeaderSize = 17 + 2 + 4 + 4 + 4;  // every other level
constexpr int kMaxFillVertices = 256;

// The slide's bytes, read with every length checked against what remains.
class SlideBytes {
  public:
    explicit SlideBytes(const std::string& bytes) : bytes_(bytes) {}
    // The read methods do not check the end themselves, so a caller asks here first for as many
    // bytes as it will take. The subtraction cannot wrap while that order is kept, since the
    // cursor then stays within the data.
    bool Has(std::size_t n) const { return bytes_.size() - next_ >= n; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes_[next_++]); }
    std::int8_t Signed() { return static_cast<std::int8_t>(Byte()); }
    // A 16-bit word in the slide's byte order.
    std::uint16_t Word() {
        const std::uint8_t a = Byte();
        const std::uint8_t b = Byte();
        return bigEndian ? static_cast<std::uint16_t>((a << 8) | b)
                         : static_cast<std::uint16_t>((b << 8) | a);
    }
    std::int16_t SignedWord() { return static_cast<std::int16_t>(Word()); }
    std::uint32_t LittleU32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        }
        return v;
    }
    double LittleReal() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        }
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    void Skip(std::size_t n) { next_ += n; }
    std::size_t Position() const { return next_; }
    const std::string& Data() const { return bytes_; }

    bool bigEndian = false;

  private:
    const std::string& bytes_;
    std::size_t next_ = 0;
};

// Reads the header; false when the bytes are not a slide. Sets the scale factors of x and y.
bool ReadHeader(SlideBytes& in, double& scaleX, double& scaleY) {
    if (!in.Has(17) || std::memcmp(in.Data().data(), kIdentification, 17) != 0) {
        return false;
    }
    in.Skip(17);
    if (!in.Has(2)) {
        return false;
    }
    in.Skip(1);  // type
    const int level = in.Byte();
    const std::size_t rest = level == 1 ? kOldHeaderSize - 19 : kNewHeaderSize - 19;
    if (!in.Has(rest)) {
        return false;
    }
    if (level != 1) {
        // The test number 0x1234 is written in the byte order of every 16-bit word of the file.
        const std::size_t test = in.Position() + 10;
        const auto lo = static_cast<std::uint8_t>(in.Data()[test]);
        const auto hi = static_cast<std::uint8_t>(in.Data()[test + 1]);
        // A test word stored as 0x12, 0x34 means high byte first; other values leave low byte
        // first. It lies in the last two of the 12 bytes still to read and is looked at ahead of
        // the cursor, because the screen sizes just below already need the answer.
        in.bigEndian = lo == 0x12 && hi == 0x34;
    }
    const double highX = in.SignedWord();
    const double highY = in.SignedWord();
    double aspect = 0;
    if (level == 1) {
        aspect = in.LittleReal();
        in.Skip(3);
    } else {
        // The ratio is stored as a whole number of ten-millionths, low byte first whatever the
        // test number says: 12500000 gives 1.25.
        aspect = in.LittleU32() / 10000000.0;
        in.Skip(4);
    }
    // Compares the screen's proportions in pixels with its aspect ratio. With 640 by 400 and
    // aspect 1.25, r is 640 / 500 = 1.28, so y is stretched by 1.28; with aspect 2 it is 0.8, and
    // x is stretched by 1.25 instead. Neither factor falls below 1.
    const double r = highX / (highY * aspect);
    const double pixelAspect = 1 / r;
    // A zero or endless ratio would put every point at infinity.
    if (!(pixelAspect > 0) || !std::isfinite(pixelAspect) || !std::isfinite(r)) {
        return false;
    }
    if (r >= 1) {
        scaleX = 1;
        scaleY = r;
    } else {
        scaleX = 1 / r;
        scaleY = 1;
    }
    return true;
}

struct SlideReader {
    EditorState& state;
    double scaleX = 1;
    double scaleY = 1;

    Point2 Corrected(double x, double y) const { return {x * scaleX, y * scaleY}; }

    // False when memory ran out.
    bool Line(double x1, double y1, double x2, double y2) {
        const Point2 vertices[2] = {Corrected(x1, y1), Corrected(x2, y2)};
        // The count passed is the index of the last vertex, here 1. A null result stops the import
        // only if the failure switch is set too; without it, reading goes on with the next record.
        return CreatePoly(state, vertices, 1, false, true) != nullptr ||
               state.values.Switch(kFailureFlag) == 0;
    }
};

void ReadRecords(EditorState& state, SlideBytes& in, SlideReader& reader) {
    SystemValues& values = state.values;
    double lastX = 0;
    double lastY = 0;
    bool fillOpen = false;
    std::vector<Point2> fill;
    fill.reserve(kMaxFillVertices);
    while (in.Has(2)) {
        const std::uint16_t word = in.Word();
        const int high = word >> 8;
        const auto low = static_cast<std::int8_t>(word & 0xFF);
        bool fine = true;
        if (high == 0xFC) {
            break;
        } else if (high == 0xFF) {
            values.Integer(kCurrentColour) = word & 0xFF;
        } else if (high == 0xFE) {
            if (!in.Has(1)) {
                break;
            }
            const double dx = low;
            const double dy = in.Signed();
            fine = reader.Line(lastX, lastY, lastX + dx, lastY + dy);
            lastX += dx;
            lastY += dy;
        } else if (high == 0xFB) {
            if (!in.Has(3)) {
                break;
            }
            const double dx0 = low;
            const double dy0 = in.Signed();
            const double dx1 = in.Signed();
            const double dy1 = in.Signed();
            fine = reader.Line(lastX + dx0, lastY + dy0, lastX + dx1, lastY + dy1);
            lastX += dx0;
            lastY += dy0;
        } else if (high == 0xFD) {
            if (!in.Has(4)) {
                break;
            }
            const double x = in.SignedWord();
            const double y = in.SignedWord();
            if (!fillOpen) {
                if (y < 0) {
                    fillOpen = true;
                    fill.clear();
                }
            } else if (y >= 0) {
                // A fill keeps its first 256 vertices.
                if (fill.size() < kMaxFillVertices) {
                    fill.push_back(reader.Corrected(x, y));
                }
            } else {
                fillOpen = false;
                if (!fill.empty()) {
                    fine = CreatePoly(state, fill.data(), static_cast<int>(fill.size()) - 1, true, true) !=
                               nullptr ||
                           values.Switch(kFailureFlag) == 0;
                }
            }
        } else {
            if (!in.Has(6)) {
                break;
            }
            const double fromX = static_cast<std::int16_t>(word);
            const double fromY = in.SignedWord();
            const double toX = in.SignedWord();
            const double toY = in.SignedWord();
            fine = reader.Line(fromX, fromY, toX, toY);
            lastX = fromX;
            lastY = fromY;
        }
        if (!fine) {
            break;
        }
    }
}

}  // namespace

void SlideImport(EditorState& state, std::string name) {
    SetIoStatus(state, kIoFileNotFound);
    ResolveFileName(state, ".SLD", name);
    if (name.empty()) {
        return;
    }
    // The file is only read: it is opened for reading and its attributes are left alone.
    std::string bytes;
    const int read = ReadWholeFile(name, bytes);
    SetIoStatus(state, read);
    if (read != kIoOk) {
        return;
    }
    SlideBytes in(bytes);
    SlideReader reader{state};
    if (!ReadHeader(in, reader.scaleX, reader.scaleY)) {
        ShowErrorBox(state, Message(state, kMessageNotSlide));
        SetIoStatus(state, kIoNotSlide);
        return;
    }
    CommitAndMark(state);
    {
        SavedCurrentProperties saved(state.values);
        SystemValues& values = state.values;
        values.Integer(kCurrentWidth) = 0;
        values.Integer(kCurrentLineType) = 0;
        values.Integer(kCurrentLineStyle) = 0;
        values.Integer(kCurrentHatchPattern) = 30;
        ReadRecords(state, in, reader);
    }
    SetUndoLabel(state, kUndoLslide);
    DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
}

}  // namespace planorex

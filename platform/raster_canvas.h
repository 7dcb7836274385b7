// The raster canvas of the drawing area: 32-bit pixels (0x00BBGGRR colour values, top byte always 0)
// in a plain vector, drawn with the platform's line conventions so that every picture is exact.
// Its procedures lie by concern in raster_canvas.cpp (pixels, state, rectangles), raster_lines.cpp,
// raster_wide_pens.cpp, raster_polygons.cpp, raster_stroke_queue.cpp and raster_text.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace planorex {

// Pixel rules of the canvas:
// - A pixel (x, y) is the point (x, y) for lines and pens and the square (x..x+1, y..y+1) for fills,
//   so a filled shape samples pixel centres at (x + 0.5, y + 0.5) and leaves out its right and bottom
//   edges, while a line through integer points lights the pixels it names.
// - A thin line (pen width 1) lights one pixel per step of its major axis, from its first point up to
//   but not including its last one. Where the ideal line passes exactly between two pixels the one
//   with the smaller y (x-major lines) or the larger x (y-major lines) is lit; the rule does not depend
//   on the direction, so a line drawn from b to a lights the same pixels apart from its ends.
// - A wide pen (width 2..255) is a disc of that diameter swept along the line, both ends included:
//   round ends and round joins. Even widths have their centre half a pixel up and left.
// - Dash styles apply to thin pens only (wider pens draw solid); the pattern advances one element
//   pixel per step of the major axis, and its gaps leave the pixels as they are. The pattern starts at
//   every Line call, at every MoveTo and at the start of each Polyline or Polygon outline; it runs on
//   across LineTo calls and across the vertices of a polyline.
// - NotXor gives pixel = ~(pixel ^ colour) & 0xFFFFFF. One call of a wide pen touches each pixel once,
//   even where its segments overlap; thin polylines invert crossing points once per segment.
// - SetPixel ignores the raster mode; FillRect copies the brush colour (nothing with a clear brush).
// - Everything is clipped to the canvas before it is drawn, so any int coordinates are safe.
class RasterCanvas : public Canvas {
  public:
    RasterCanvas() = default;
    RasterCanvas(int width, int height, Colour fill = 0);

    // New size; the overlapping top-left part keeps its pixels, new pixels get fill. False (and an
    // empty canvas) when the size is negative, above kMaxSide or cannot be allocated.
    bool Resize(int width, int height, Colour fill = 0);
    static constexpr int kMaxSide = 32768;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetPen(Colour colour, int width, PenStyle style) override;
    void SetRasterMode(RasterMode mode) override;
    void SetBrush(Colour colour, BrushStyle style) override;
    Colour PenColour() const { return penColour_; }
    int PenWidth() const { return penWidth_; }
    PenStyle CurrentPenStyle() const { return penStyle_; }
    RasterMode CurrentRasterMode() const { return mode_; }
    Colour BrushColour() const { return brushColour_; }
    BrushStyle CurrentBrushStyle() const { return brushStyle_; }
    PixelPoint PenPosition() const { return position_; }

    void Line(PixelPoint a, PixelPoint b) override;
    // Draws the lines itself, except in a class derived from it, which gets its own Line for each.
    void Lines(const PixelPoint* ends, int count) override;
    void Polyline(const PixelPoint* points, int count) override;
    // The pen position: MoveTo sets it and starts the dash pattern; LineTo draws from it to p (as Line
    // does) and moves it to p, continuing the pattern.
    void MoveTo(PixelPoint p);
    void LineTo(PixelPoint p);

    // Filled with the brush by the even-odd rule (pixel centres inside), then outlined with the pen
    // as a closed polyline.
    void Polygon(const PixelPoint* points, int count) override;
    // One-pixel solid outline in the pen colour and the raster mode, each pixel once; pen width and
    // style do not apply.
    void FrameRect(int left, int top, int right, int bottom) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, Colour colour) override;
    Colour GetPixel(int x, int y) const override;

    // The built-in 6 x 12 font: glyphs in the pen colour through the raster mode; with a solid brush
    // the rest of each character cell gets the brush colour. Code page 1250 letters with accents
    // draw their base letter with a small accent mark; other bytes above 126 draw a box.
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) const override;
    int TextHeight() const override;
    static constexpr int kCharWidth = 6;
    static constexpr int kCharHeight = 12;

    void Clear(Colour colour) override;

    const std::vector<std::uint32_t>& Pixels() const {
        DrawQueued();
        return pixels_;
    }
    std::vector<std::uint32_t>& Pixels() {
        DrawQueued();
        changed = true;
        return pixels_;
    }
    std::uint32_t* Row(int y) {
        DrawQueued();
        changed = true;
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }

    // Set by everything that may change a pixel; whoever shows the canvas clears it when it shows it.
    bool changed = true;
    const std::uint32_t* Row(int y) const {
        DrawQueued();
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }

    // Queued strokes: short thin copy-mode strokes whose pixels are looked up in a table of offsets
    // from their first pixel (`places` offsets an entry, the lit ones first, row by row from the top).
    // They are kept per band of kBandRows rows and drawn band by band, so that the pixels being
    // written stay in the cache; every other use of the canvas draws the queued strokes of the rows
    // it touches first, so the picture is the same as if each stroke had been drawn at once.
    static constexpr int kBandShift = 6;
    static constexpr int kBandRows = 1 << kBandShift;
    // The table the strokes queued from now on index, built for rows of tableWidth pixels (the canvas
    // keeps a copy while it is built for its width), and the pen colour they are drawn in.
    void UseStrokeTable(const std::vector<std::int32_t>& table, int places, int tableWidth) {
        if (tableWidth != strokeTableWidth_ || places != strokePlaces_ || bandCounts_.empty()) [[unlikely]] {
            PrepareBands(table, places, tableWidth);
        }
        if (!slotValid_ || slotPen_ != penColour_) {
            colourSlot_ = ColourSlot(penColour_);
        }
        changed = true;
        queued_ = true;  // at least from the first queued stroke on
    }

  private:
    struct QueuedStroke {
        std::uint32_t first;
        std::uint32_t packed;  // entry << 18 | first place << 13 | count << 8 | colour slot
    };
    static constexpr std::uint32_t kBandCapacity = 8192;
    // Bands lie apart by a little more than their capacity, so that their ends do not share cache sets.
    static constexpr std::uint32_t kBandStride = kBandCapacity + 8 * 5;

  public:
    // Queues strokes in the pen colour, for a run of strokes with nothing else done to the canvas
    // meanwhile: the writer keeps the places of the queue where they need not be read back from the
    // canvas after every stroke. Made after UseStrokeTable.
    class StrokeWriter {
      public:
        explicit StrokeWriter(RasterCanvas& canvas)
            : canvas_(&canvas),
              queue_(canvas.queue_.data()),
              counts_(canvas.bandCounts_.data()),
              slot_(canvas.colourSlot_) {}
        // Queues the first `count` (1..31) offsets of entry `entry` from pixel `first`: all on the
        // canvas, row by row from the first in row top to the last in row bottom; above[r] of them
        // lie above row top + r (0 <= r <= bottom - top).
        void Queue(std::uint32_t first, std::uint32_t entry, int count, int top, int bottom,
                   const std::uint8_t* above) {
            const int band = top >> kBandShift;
            const int lowerBand = bottom >> kBandShift;
            if (band == lowerBand) [[likely]] {
                Enqueue(band, first, (entry << 18) | (static_cast<std::uint32_t>(count) << 8) | slot_);
            } else {
                // Strokes are shorter than a band: the rest lies in the next one.
                const int split = above[(lowerBand << kBandShift) - top];
                Enqueue(band, first, (entry << 18) | (static_cast<std::uint32_t>(split) << 8) | slot_);
                Enqueue(lowerBand, first,
                        (entry << 18) | (static_cast<std::uint32_t>(split) << 13) |
                            (static_cast<std::uint32_t>(count - split) << 8) | slot_);
            }
        }

      private:
        void Enqueue(int band, std::uint32_t first, std::uint32_t packed) {
            const std::uint32_t n = counts_[band];
            queue_[static_cast<std::size_t>(band) * kBandStride + n] = QueuedStroke{first, packed};
            counts_[band] = n + 1;
            if (n + 1 == kBandCapacity) [[unlikely]] {
                canvas_->DrawBand(band);
            }
        }
        RasterCanvas* canvas_;
        QueuedStroke* queue_;
        std::uint32_t* counts_;
        std::uint32_t slot_;
    };
    // The pixels for drawing straight into the rows top..bottom: their queued strokes drawn first.
    std::uint32_t* PixelsForRows(int top, int bottom) {
        changed = true;
        DrawQueuedRows(top, bottom);
        return pixels_.data();
    }
    // Draws every queued stroke.
    void DrawQueued() const {
        if (queued_) [[unlikely]] {
            const_cast<RasterCanvas*>(this)->DrawAllQueued();
        }
    }

  private:
    static constexpr int kColourSlots = 256;
    void DrawBand(int band);
    void DrawAllQueued();
    void DrawQueuedRows(int top, int bottom) {
        if (queued_) [[unlikely]] {
            DrawQueuedRowsSlow(top, bottom);
        }
    }
    void DrawQueuedRowsSlow(int top, int bottom);
    void PrepareBands(const std::vector<std::int32_t>& table, int places, int tableWidth);
    std::uint32_t ColourSlot(Colour colour);

    struct Span {
        int y;
        int left;
        int right;  // inclusive
    };

    void ThinLine(PixelPoint a, PixelPoint b);
    bool OnCanvas(PixelPoint p) const {
        return static_cast<unsigned>(p.x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(p.y) < static_cast<unsigned>(height_);
    }
    // A thin solid line whose ends both lie on the canvas: nothing to clip.
    template <bool kNotXor>
    void ThinLineOnCanvas(PixelPoint a, PixelPoint b);
    // Short lines are looked up in tables of the pixel offsets from the first pixel, built for this
    // canvas width: lines up to kNearReach pixels along either axis in a small table, up to
    // kFarReach in a larger one.
    static constexpr int kNearReach = 8;
    static constexpr int kFarReach = 16;
    void BuildLineTables();
    // A thin solid line in the copy mode with both ends on the canvas: from the table when short.
    void SolidLineOnCanvas(PixelPoint a, PixelPoint b);
    template <bool kNotXor, bool kDashed>
    void ThinLineRun(std::uint32_t* p, std::int64_t count, std::int64_t rem, std::int64_t twoMinor,
                     std::int64_t twoMajor, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep, int phase);
    void FillPolygon(const PixelPoint* points, int count);
    // Appends the rows of the disc swept from a to b (clipped) to spans.
    void WideSpans(PixelPoint a, PixelPoint b, std::vector<Span>& spans) const;
    void WidePath(const PixelPoint* points, int count, bool closed);
    void ApplySpans(std::vector<Span>& spans, Colour colour, bool merge);
    void HorizontalRun(int y, int left, int right, Colour colour, RasterMode mode);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;

    Colour penColour_ = 0;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    RasterMode mode_ = RasterMode::Copy;
    Colour brushColour_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;

    PixelPoint position_;
    int dashPhase_ = 0;
    std::vector<Span> spanScratch_;
    // For each (dx, dy) of a short line as many pixel offsets as the reach of its table, the unused
    // ones repeating the first pixel (drawing it again in the copy mode changes nothing).
    std::vector<std::int32_t> nearLines_;
    std::vector<std::int32_t> farLines_;
    int lineTablesWidth_ = -1;  // the width the tables were built for

    bool queued_ = false;                    // some band holds strokes
    std::vector<QueuedStroke> queue_;        // kBandCapacity places for each band
    std::vector<std::uint32_t> bandCounts_;  // the strokes queued in each band
    std::vector<std::int32_t> strokeTable_;
    int strokePlaces_ = 0;
    int strokeTableWidth_ = -1;
    std::vector<Colour> slotColours_;            // the colour of each slot in use
    std::array<std::uint16_t, 64> slotCache_{};  // by a hash of the colour: its slot + 1, or 0
    std::uint32_t colourSlot_ = 0;  // the slot of the pen colour, valid while slotPen_ is the pen
    Colour slotPen_ = 0;
    bool slotValid_ = false;
};

}  // namespace planorex

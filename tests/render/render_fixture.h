// A fresh program with a recording canvas for the view and output tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/entity_record.h"
#include "core/entity_store.h"
#include "core/system_values.h"
#include "platform/canvas.h"
#include "platform/headless_host.h"
#include "render/dash.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/view.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"

namespace planorex::test {

// Remembers every call that draws; draws nothing.
class RecordingCanvas : public Canvas {
  public:
    // The pen is stored with each line, so a later SetPen leaves earlier entries as they were. The
    // ends are kept as the canvas receives them: b lies one pixel past the last one lit, so a line
    // over columns 10 to 13 has b.x 14.
    struct Segment {
        PixelPoint a, b;
        Colour colour;
        int width;
        PenStyle style;
    };
    int width = 641;
    int height = 481;
    Colour penColour = 0;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    std::vector<Segment> lines;
    std::vector<PixelPoint> pixels;
    std::vector<Colour> clears;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetPen(Colour colour, int w, PenStyle style) override {
        penColour = colour;
        penWidth = w;
        penStyle = style;
    }
    // The mode is dropped, so a recorded segment does not tell XOR drawing from plain drawing.
    void SetRasterMode(RasterMode) override {}
    void SetBrush(Colour, BrushStyle) override {}
    void Line(PixelPoint a, PixelPoint b) override { lines.push_back({a, b, penColour, penWidth, penStyle}); }
    // Polygons, rectangles and text leave no trace; only Line, SetPixel and Clear are recorded.
    void Polygon(const PixelPoint*, int) override {}
    void FrameRect(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void SetPixel(int x, int y, Colour) override { pixels.push_back({x, y}); }
    // Nothing is ever stored to read back; tests that look at pixels put a RasterCanvas in place
    // of this one.
    Colour GetPixel(int, int) const override { return 0; }
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string&) const override { return 0; }
    int TextHeight() const override { return 0; }
    void Clear(Colour colour) override { clears.push_back(colour); }
};

// Counts what the view asks of the window.
class RecordingViewHooks : public ViewHooks {
  public:
    std::vector<std::string> indicators;
    int indicatorHidden = 0;
    int feedbackForgotten = 0;
    std::array<ViewButtonState, kSavedViewCount> buttons{};
    bool pointerKnown = false;
    PixelPoint pointer;

    void RefreshViewButtons(const std::array<ViewButtonState, kSavedViewCount>& b) override { buttons = b; }
    void ShowDetailIndicator(const std::string& picture) override { indicators.push_back(picture); }
    void HideDetailIndicator() override { ++indicatorHidden; }
    // The pixel is filled in even when the answer is false, so callers must go by the result.
    bool PointerPixel(PixelPoint& pixel) override {
        pixel = pointer;
        return pointerKnown;
    }
    void ForgetFeedback() override { ++feedbackForgotten; }
};

// Keeps the texts of the message boxes; answers with `answer` (or the default button when negative).
class RecordingShell : public HeadlessShell {
  public:
    int answer = -1;
    std::vector<std::size_t> buttonCounts;
    // Both lists grow by one per box, so the same index in each belongs to the same box. An answer
    // of 0 counts as given; only negative values fall back to the default.
    int ShowMessageBox(const MessageBoxRequest& request) override {
        shownMessages.push_back(request.text);
        buttonCounts.push_back(request.buttons.size());
        return answer >= 0 ? answer : request.defaultButton;
    }
};

// Line-class records drawn as their segments, as the entity drawing does; other classes draw nothing.
inline void DrawTestEntity(RenderState& state, const EntityRecord& e, bool erase) {
    if (e.entityClass() != kClassFlatPoly) {
        return;
    }
    if (state.output.device != OutputDevice::Extents) {
        SetEntityPen(state, e, erase);
    }
    const std::uint8_t* body = e.body();
    const int last = body[poly::kLastVertex];
    auto x = [body](int i) { return LoadReal(body + poly::kVertices + poly::kFlatVertexSize * i); };
    auto y = [body](int i) { return LoadReal(body + poly::kVertices + poly::kFlatVertexSize * i + 8); };
    ResetDash(state);
    if (last == 0) {
        DrawLine(state, x(0), y(0), x(0), y(0));
    }
    for (int i = 1; i <= last; ++i) {
        DrawLine(state, x(i - 1), y(i - 1), x(i), y(i));
    }
}

// A line-class record through the given points, linked at the head of the entity list.
inline EntityRecord* AddPoly(ProgramState& state, std::vector<std::pair<double, double>> points,
                             int layer = 0, int style = 1) {
    // There must be 1 to 256 points, because the last index is stored in one byte; an empty list
    // would wrap to 255.
    const int n = static_cast<int>(points.size());
    // The bytes start at zero, so header fields not set here, such as the colour, stay zero until
    // the test sets them.
    std::vector<std::uint8_t> body(poly::kVertices + poly::kFlatVertexSize * n);
    body[kKindOffset] = kClassFlatPoly;
    body[kLayerOffset] = static_cast<std::uint8_t>(layer);
    body[poly::kStyle] = static_cast<std::uint8_t>(style);
    body[poly::kLastVertex] = static_cast<std::uint8_t>(n - 1);
    for (int i = 0; i < n; ++i) {
        StoreReal(body.data() + poly::kVertices + poly::kFlatVertexSize * i, points[i].first);
        StoreReal(body.data() + poly::kVertices + poly::kFlatVertexSize * i + 8, points[i].second);
    }
    EntityRecord* record = MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
    LinkNew(state.store, record);
    return record;
}

// The state keeps plain pointers to the host, shell, canvas and hooks held here, so this object
// must stay where it was built and outlive any use of the state.
struct RenderProgram {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    HeadlessHost host;
    RecordingShell shell;
    RecordingCanvas canvas;
    RecordingViewHooks hooks;

    explicit RenderProgram(int width = 641, int height = 481) {
        canvas.width = width;
        canvas.height = height;
        ResetSystemValues(state->values);
        state->host = &host;
        state->shell = &shell;
        state->screenCanvas = &canvas;
        state->output.canvas = &canvas;
        state->view.hooks = &hooks;
        state->window.firstPaint = false;
        // Redraws and previews reach entities through this hook, so they draw with the simple
        // function above.
        state->view.entityDrawing.drawEntity = DrawTestEntity;
        // Each message gets its own text, so a recorded box shows which number was asked for.
        for (int n = 0; n < kMessageCount; ++n) {
            state->texts.messages[n] = "message " + std::to_string(n);
        }
        // Comes last because the view takes its size from the canvas set above: with 64 x 32,
        // world y 10 falls in row 31 - 10 = 21.
        ResetView(*state);
    }
    ProgramState& operator*() { return *state; }
    SystemValues& values() { return state->values; }
};

}  // namespace planorex::test

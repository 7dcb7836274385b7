// DrawText on top of the output devices: the layout's segments go through DrawLine, its markers
// through MarkPoint, its contours through the creation hook.
#include "render/text_draw.h"

#include "render/mark_point.h"
#include "render/output_device.h"
#include "render/render_state.h"
#include "render/text_layout.h"
#include "render/view.h"

namespace planorex {

namespace {

class DeviceTextSink : public TextSink {
  public:
    DeviceTextSink(RenderState& state, bool collect) : state_(state), collect_(collect) {}

    void Line(double x1, double y1, double x2, double y2) override { DrawLine(state_, x1, y1, x2, y2); }
    void Strokes(const double* xy, const std::uint8_t* joined, int count) override {
        DrawStrokes(state_, xy, joined, count);
    }
    void Mark(char marker, double x, double y) override { MarkPoint(state_, marker, x, y); }

    // Contours created while drawing must not change the undo label nor carry a line type.
    void BeginGlyphs(int fillPattern) override {
        fillPattern_ = fillPattern;
        savedLineType_ = state_.values.Integer(kCurrentLineType);
        savedHatchPattern_ = state_.values.Integer(kCurrentHatchPattern);
        savedRecording_ = state_.store.recordingUndo;
        state_.values.Integer(kCurrentLineType) = 0;
        state_.store.recordingUndo = false;
        // The current pattern is replaced just for filled glyphs, but it was saved above in either
        // case, so EndGlyphs can restore it without a test.
        if (fillPattern != 0) {
            state_.values.Integer(kCurrentHatchPattern) = fillPattern;
        }
    }

    bool Contour(const double* xy, int count) override {
        // A fill pattern of 0 asks the hook for a plain outline. Its false result travels back
        // through LayOutText, which then ends as Stopped.
        if (state_.fonts.emitContour != nullptr) {
            return state_.fonts.emitContour(state_, collect_, xy, count, fillPattern_);
        }
        // Without a hook the contour becomes separate lines between neighbouring points: four
        // points give three lines, a single point none.
        for (int i = 1; i < count; ++i) {
            if (!EmitLine(state_, collect_, xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1])) {
                return false;
            }
        }
        return true;
    }

    void EndGlyphs() override {
        state_.values.Integer(kCurrentLineType) = savedLineType_;
        state_.values.Integer(kCurrentHatchPattern) = savedHatchPattern_;
        state_.store.recordingUndo = savedRecording_;
    }

  private:
    RenderState& state_;
    bool collect_;
    int fillPattern_ = 0;
    int savedLineType_ = 0;
    int savedHatchPattern_ = 0;
    bool savedRecording_ = true;
};

}  // namespace

void DrawText(RenderState& state, bool collect, bool marker, int font, double x, double y, double height,
              double width, double angle, int verticalJustify, int horizontalJustify, std::string_view text) {
    if (!EnsureFont(state.fonts, state.programDirectory, font)) {
        return;
    }
    TextTarget target;
    target.device = state.output.device;
    target.collect = collect;
    target.glyphsShown = state.values.Switch(kTextGlyphsShown) != 0;
    target.scale = state.values.Real(kViewScale);
    target.viewLeft = state.values.Real(kViewOriginX);
    target.viewBottom = state.values.Real(kViewOriginY);
    target.viewRight = state.view.derived.worldRight;
    target.viewTop = state.view.derived.worldTop;

    TextPlacement placement;
    placement.x = x;
    placement.y = y;
    placement.height = height;
    placement.width = width;
    placement.angle = angle;
    placement.verticalJustify = verticalJustify;
    placement.horizontalJustify = horizontalJustify;
    placement.marker = marker;

    DeviceTextSink sink(state, collect);
    TextResult result = LayOutText(state.fonts.slots[font], target, placement, text, sink);
    if (result.outcome == TextOutcome::Glyphs) {
        state.fonts.lastTextLength = 0.75 * result.advance;
    }
}

}  // namespace planorex

// What the files of the feedback share: the scope of one drawing on the screen canvas, the colours
// and squares of the inverting shapes, and the point request the followers follow.
#pragma once

#include "edit/editor_state.h"
#include "edit/feedback.h"
#include "render/output_device.h"
#include "render/view.h"

namespace planorex::feedback_internal {

// The Screen device on the screen canvas for the time of one feedback drawing; the device, canvas
// and pen the caller had come back afterwards.
class ScreenDrawing {
  public:
    explicit ScreenDrawing(EditorState& state)
        : state_(state),
          device_(state.output.device),
          canvas_(state.output.canvas),
          pen_(state.output.pen),
          dash_(state.output.dash) {
        state.output.device = OutputDevice::Screen;
        state.output.canvas = state.screenCanvas;
        state.output.pen.lineStyle = 1;
        state.output.pen.penValue = 1;
    }
    ~ScreenDrawing() {
        RestorePen(state_);
        state_.output.device = device_;
        state_.output.canvas = canvas_;
        state_.output.pen = pen_;
        state_.output.dash = dash_;
        if (canvas_ != nullptr) {
            canvas_->SetPen(pen_.colour, pen_.penValue, PenStyle::Solid);
        }
    }
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;

  private:
    EditorState& state_;
    OutputDevice device_;
    Canvas* canvas_;
    EntityPen pen_;
    DashState dash_;
};

inline Colour ColourOf(EditorState& state, int number) {
    return static_cast<Colour>(state.values.Integer(number));
}

// A point request waits for its next point: the rubber band and the previews follow the pointer.
inline InputRequest* PendingPointRequest(EditorState& state) {
    if (!InputPending(state)) {
        return nullptr;
    }
    InputRequest* r = TopRequest(state);
    if (r == nullptr || r->done || r->pointsRequired <= 0) {
        return nullptr;
    }
    return r;
}

// 2k + 1 rows of 2k + 1 pixels around c.
inline void FilledSquare(Canvas& canvas, PixelPoint c, int k) {
    for (int y = c.y - k; y <= c.y + k; ++y) {
        canvas.Line({c.x - k, y}, {c.x + k + 1, y});
    }
}

inline PixelPoint PixelOf(const EditorState& state, Point2 p) {
    return {WorldToPixelX(state, p.x), WorldToPixelY(state, p.y)};
}

}  // namespace planorex::feedback_internal

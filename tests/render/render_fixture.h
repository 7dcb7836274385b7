// A fresh program with a recording canvas for the view and output tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/system_values.h"
#include "platform/canvas.h"
#include "platform/headless_host.h"
#include "render/view.h"
#include "script/program_state.h"

namespace planorex::test {

// Remembers every call that draws; draws nothing.
class RecordingCanvas : public Canvas {
  public:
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
    void SetRasterMode(RasterMode) override {}
    void SetBrush(Colour, BrushStyle) override {}
    void Line(PixelPoint a, PixelPoint b) override { lines.push_back({a, b, penColour, penWidth, penStyle}); }
    void Polygon(const PixelPoint*, int) override {}
    void FrameRect(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void SetPixel(int x, int y, Colour) override { pixels.push_back({x, y}); }
    Colour GetPixel(int, int) const override { return 0; }
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string&) const override { return 0; }
    int TextHeight() const override { return 0; }
    void Clear(Colour colour) override { clears.push_back(colour); }
};

// Counts what the view asks of the window.
class RecordingViewHooks : public ViewHooks {
  public:
    std::vector<int> messages;
    int questionAnswer = 0;
    std::vector<int> questions;
    std::vector<std::string> indicators;
    int indicatorHidden = 0;
    int feedbackForgotten = 0;
    std::array<ViewButtonState, kSavedViewCount> buttons{};
    bool pointerKnown = false;
    PixelPoint pointer;

    void ShowMessage(int number) override { messages.push_back(number); }
    int AskQuestion(int number) override {
        questions.push_back(number);
        return questionAnswer;
    }
    void RefreshViewButtons(const std::array<ViewButtonState, kSavedViewCount>& b) override { buttons = b; }
    void ShowDetailIndicator(const std::string& picture) override { indicators.push_back(picture); }
    void HideDetailIndicator() override { ++indicatorHidden; }
    bool PointerPixel(PixelPoint& pixel) override {
        pixel = pointer;
        return pointerKnown;
    }
    void ForgetFeedback() override { ++feedbackForgotten; }
};

struct RenderProgram {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    HeadlessHost host;
    RecordingCanvas canvas;
    RecordingViewHooks hooks;

    explicit RenderProgram(int width = 641, int height = 481) {
        canvas.width = width;
        canvas.height = height;
        ResetSystemValues(state->values);
        state->host = &host;
        state->output.screenCanvas = &canvas;
        state->output.canvas = &canvas;
        state->view.hooks = &hooks;
        state->view.firstPaintDone = true;
        ResetView(*state);
    }
    ProgramState& operator*() { return *state; }
    SystemValues& values() { return state->values; }
};

}  // namespace planorex::test

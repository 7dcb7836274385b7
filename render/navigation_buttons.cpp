// Zoom window, pan and detail zoom started from their buttons.
#include "render/navigation_buttons.h"

#include "core/texts_file.h"
#include "render/render_state.h"
#include "render/zoom.h"
#include "script/input_request.h"

namespace planorex {

bool NavigationButtonClick(RenderState& state, int button) {
    InputState& in = state.input;
    RequestArguments ask;
    int repeatCode = 0;
    switch (button) {
        case kZoomWindowButtonNumber:
            ask.kind = kInputZoomWindow;
            ask.pointsRequired = 2;
            ask.promptB = Message(state, 37);
            ask.promptA = Message(state, 36);
            ask.statusText = Message(state, 35);
            ask.soundA = 3;
            ask.soundB = 2;
            ask.flag = 1;
            repeatCode = 1;
            break;
        case kPanButtonNumber:
            ask.kind = kInputPan;
            ask.pointsRequired = 2;
            ask.promptB = Message(state, 42);
            ask.promptA = Message(state, 41);
            ask.statusText = Message(state, 40);
            ask.soundA = 5;
            ask.soundB = 4;
            repeatCode = 2;
            break;
        case kDetailZoomButtonNumber:
            if (state.view.detailActive) {
                DetailZoom(state, false, false);
                return true;
            }
            ask.kind = kInputDetailZoom;
            ask.pointsRequired = 1;
            ask.promptA = Message(state, 44);
            ask.statusText = Message(state, 43);
            ask.soundB = 6;
            break;
        default:
            return false;
    }
    if (repeatCode != 0 && !state.interpreter.running && in.level == 0) {
        in.repeatCode = repeatCode;
        in.repeatText.clear();
    }
    BeginInputRequest(state, ask);
    return true;
}

bool RepeatNavigationButton(RenderState& state, int code) {
    if (code == 1) {
        NavigationButtonClick(state, kZoomWindowButtonNumber);
    } else if (code == 2) {
        NavigationButtonClick(state, kPanButtonNumber);
    } else {
        return false;
    }
    return true;
}

}  // namespace planorex

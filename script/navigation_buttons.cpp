// Zoom window, pan and detail zoom started from their buttons.
#include "script/navigation_buttons.h"

#include "render/zoom.h"
#include "script/input_request.h"
#include "script/program_state.h"
#include "ui/texts_file.h"

namespace planorex {

bool NavigationButtonClick(ProgramState& state, int button) {
    InputState& in = state.input;
    InputRequestSpec spec;
    int repeatCode = 0;
    switch (button) {
        case kZoomWindowButtonNumber:
            spec.kind = kInputZoomWindow;
            spec.pointsRequired = 2;
            spec.promptB = Message(state, 37);
            spec.promptA = Message(state, 36);
            spec.statusText = Message(state, 35);
            spec.soundA = 3;
            spec.soundB = 2;
            spec.flag = 1;
            repeatCode = 1;
            break;
        case kPanButtonNumber:
            spec.kind = kInputPan;
            spec.pointsRequired = 2;
            spec.promptB = Message(state, 42);
            spec.promptA = Message(state, 41);
            spec.statusText = Message(state, 40);
            spec.soundA = 5;
            spec.soundB = 4;
            repeatCode = 2;
            break;
        case kDetailZoomButtonNumber:
            if (state.view.detailActive) {
                DetailZoom(state, false, false);
                return true;
            }
            spec.kind = kInputDetailZoom;
            spec.pointsRequired = 1;
            spec.promptA = Message(state, 44);
            spec.statusText = Message(state, 43);
            spec.soundB = 6;
            break;
        default:
            return false;
    }
    if (repeatCode != 0 && !state.interpreter.running && in.level == 0) {
        in.repeatCode = repeatCode;
        in.repeatText.clear();
    }
    BeginInputRequest(state, spec);
    return true;
}

// Codes 1 and 2 are the ones stored by NavigationButtonClick. Other codes go to the hook, and
// without one nothing happens.
void RepeatFunctionButton(ProgramState& state, int code) {
    if (code == 1) {
        NavigationButtonClick(state, kZoomWindowButtonNumber);
    } else if (code == 2) {
        NavigationButtonClick(state, kPanButtonNumber);
    } else if (state.input.hooks.repeatButton) {
        state.input.hooks.repeatButton(state, code);
    }
}

}  // namespace planorex

// Script statements that ask for input and wait inside the run.
#include "edit/input_commands.h"

#include <cmath>

#include "core/entity_store.h"
#include "core/texts_file.h"
#include "edit/editor_state.h"
#include "render/grid.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/value_parser.h"

namespace planorex {

namespace {

constexpr int kInsertPromptMessage = 127;
constexpr int kInsertSound = 35;
constexpr int kPickedFirstX = 775;  // 775, 776 first point; 777, 778 second

bool StopEndsWait(EditorState& state) {
    const Interpreter& ip = state.interpreter;
    if (!ip.stopRequest) {
        return false;
    }
    // Without a display nobody can type any more: a stop request always ends the wait there.
    return state.values.Switch(kYieldBeforeLine) != 0 || state.values.Switch(kStepMode) != 0 ||
           state.host == nullptr || !state.host->Interactive();
}

// input V sound prompt...
void InputCommand(EditorState& state, Words& words) {
    InputState& in = state.input;
    RequestArguments ask;
    ask.kind = kInputText;
    ask.promptA = words.ShownTextFrom(3);
    ask.defaultA = words.Text(1);
    ask.soundA = words.Integer(2);
    const bool textVariable = words.IsStringVariable(1);
    BeginInputRequest(state, ask);
    for (;;) {
        in.waitDone[kInputText] = false;
        while (!in.waitDone[kInputText] && !StopEndsWait(state) && state.host != nullptr) {
            state.host->WaitMessage();
        }
        if (StopEndsWait(state) || state.host == nullptr) {
            break;
        }
        const std::string typed = state.shell != nullptr ? state.shell->CommandLine() : std::string();
        if (textVariable) {
            words.SetText(1, typed);
            break;
        }
        ParsedValue value;
        if (ParseValue(typed, state.values, value)) {
            words.SetNumber(1, value.value);
            break;
        }
        if (state.shell != nullptr) {
            state.shell->SetCommandLine(ask.defaultA);
        }
    }
    EndOfCommand(state);
    state.interpreter.endRunOnStop = true;
}

// Begins a kind-13 request and waits; the level it stood at, 0 when the wait did not end normally.
int AskPoints(EditorState& state, RequestArguments& ask) {
    ask.kind = kInputPoints;
    ask.pointsRequired = 2;
    state.input.waitDone[kInputPoints] = false;
    BeginInputRequest(state, ask);
    const int level = state.input.level;
    return WaitForInput(state, kInputPoints) ? level : 0;
}

// fptp mode sound default prompt...: points only.
void FptpCommand(EditorState& state, Words& words) {
    // Modes 4..7 are modes 0..3 that also take a typed word of letters as an option: the request
    // ends with integer 75 = 3 and the word stays on the command line for `edit get`.
    const int given = words.Integer(1);
    const bool acceptsWord = given >= 4 && given <= 7;
    const int mode = acceptsWord ? given - 4 : given;
    // The pair of texts from word 3: the default (as it stands) and the prompt (as the user sees it).
    const std::string defaultText = words.Count() > 3 ? words.Text(3) : std::string();
    const std::string prompt = words.Count() > 3 ? words.ShownTextFrom(4) : words.ShownText(3);
    RequestArguments ask;
    ask.acceptsWord = acceptsWord;
    ask.fromLastPoint = mode != 0;
    ask.defaultA = ask.defaultB = defaultText;
    ask.promptA = ask.promptB = prompt;
    ask.soundA = ask.soundB = words.Integer(2);
    ask.flag = mode == 2 ? 1 : 0;
    AskPoints(state, ask);
    if (acceptsWord && state.values.Integer(kLastInputKind75) == kEndedByWord && state.shell != nullptr) {
        state.shell->SetCommandLine(state.input.optionWord);
    }
}

// V = fptp: the number of input requests pending.
double FptpFunction(EditorState& state, Words&) {
    return state.input.level;
}

// V = getd mode sound default prompt...: a distance, typed or shown by a point.
double GetdFunction(EditorState& state, Words& words) {
    const int mode = words.Integer(3);
    RequestArguments ask;
    ask.fromLastPoint = mode != 0;
    ask.defaultA = ask.defaultB = words.Text(5);
    ask.promptA = ask.promptB = words.ShownTextFrom(6);
    ask.soundA = ask.soundB = words.Integer(4);
    ask.valueFirst = ask.valueLater = true;
    ask.flag = mode == 2 ? 1 : 0;
    const int level = AskPoints(state, ask);
    if (level == 0) {
        return 0;
    }
    const InputRequest& r = state.input.requests[static_cast<std::size_t>(level)];
    switch (state.values.Integer(kLastInputKind75)) {
        case kEndedByValue:
            return state.input.typedValue;
        case kEndedByPoint:
            if (mode >= 1) {
                return std::hypot(r.lastPoint.x - r.points[0].x, r.lastPoint.y - r.points[0].y);
            }
            return 0;
        default:
            return 0;
    }
}

// V = getl sound prompt...: picks a line, polyline or dimension segment.
double GetlFunction(EditorState& state, Words& words) {
    InputState& in = state.input;
    in.pickedSegment = PickedSegment{};
    if (in.hooks.prepareScriptPick) {
        in.hooks.prepareScriptPick(state);
    }
    RequestArguments ask;
    ask.kind = kInputPick;
    ask.pointsRequired = 1;
    ask.promptA = words.ShownTextFrom(4);
    ask.soundA = words.Integer(3);
    in.waitDone[kInputPick] = false;
    BeginInputRequest(state, ask);
    const bool ended = WaitForInput(state, kInputPick);
    double result = 0;
    if (ended && in.pickedSegment.valid) {
        SystemValues& values = state.values;
        values.Real(kPickedFirstX) = in.pickedSegment.first.x;
        values.Real(kPickedFirstX + 1) = in.pickedSegment.first.y;
        values.Real(kPickedFirstX + 2) = in.pickedSegment.second.x;
        values.Real(kPickedFirstX + 3) = in.pickedSegment.second.y;
        result = 1;
    }
    if (in.hooks.undoLastPickHighlight) {
        in.hooks.undoLastPickHighlight(state);
    }
    return result;
}

// sketch sound prompt...
void SketchCommand(EditorState& state, Words& words) {
    CommitAndMark(state);
    RequestArguments ask;
    ask.kind = kInputSketch;
    ask.promptA = words.ShownTextFrom(2);
    ask.soundA = words.Integer(1);
    state.input.waitDone[kInputSketch] = false;
    BeginInputRequest(state, ask);
    WaitForInput(state, kInputSketch);
    state.input.sketchPenDown = false;
    DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
    state.view.Hooks().ShowCursor();
}

// osnap get m k1..k13 / osnap set m k1..k13
void OsnapCommand(EditorState& state, Words& words) {
    InputState& in = state.input;
    const std::string& which = words.Word(1);
    if (which == "get") {
        words.SetNumber(2, in.objectSnapMode);
        for (int i = 0; i < kSnapKeyCount; ++i) {
            words.SetNumber(3 + i, in.snapKeys[static_cast<std::size_t>(i)]);
        }
    } else if (which == "set") {
        if (!words.Absent(2)) {
            SelectSnapMode(state, words.Integer(2));
        }
        for (int i = 0; i < kSnapKeyCount && !words.Absent(3 + i); ++i) {
            if (words.Integer(3 + i) > 0) {
                in.snapKeys[static_cast<std::size_t>(i)] = words.Integer(3 + i);
            }
        }
    }
}

// hcp get k / hcp set k: the collect key.
void HcpCommand(EditorState& state, Words& words) {
    const std::string& which = words.Word(1);
    if (which == "get") {
        words.SetNumber(2, state.input.collectKey);
    } else if (which == "set" && words.Integer(2) > 0) {
        state.input.collectKey = words.Integer(2);
    }
}

// unit get t1..t7 / unit set t1..t7: the unit texts of the coordinate field; a negative word keeps
// its text.
void UnitCommand(EditorState& state, Words& words) {
    constexpr std::size_t kMaxUnitText = 10;
    auto& texts = state.unitTexts;
    const std::string& which = words.Word(1);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const int word = 2 + i;
        if (words.Absent(word)) {
            break;
        }
        std::string& text = texts[static_cast<std::size_t>(i)];
        if (which == "get") {
            words.SetText(word, text);
        } else if (which == "set" && words.Integer(word) >= 0) {
            text = words.Text(word).substr(0, kMaxUnitText);
        }
    }
}

// cursor get X Y / set X Y / off / on
void CursorCommand(EditorState& state, Words& words) {
    const std::string& which = words.Word(1);
    InputState& in = state.input;
    if (which == "get") {
        if (state.host != nullptr) {
            const ScreenPoint p = state.host->CursorPos();
            words.SetNumber(2, p.x);
            words.SetNumber(3, p.y);
        }
    } else if (which == "set") {
        if (state.host != nullptr) {
            state.host->SetCursorPos({words.Integer(2), words.Integer(3)});
        }
    } else if (which == "off") {
        state.view.Hooks().HideCursor();
        in.drawingCursorHidden = true;
        if (state.shell != nullptr) {
            state.shell->ShowPointer();
        }
    } else if (which == "on") {
        if (in.drawingCursorHidden) {
            in.drawingCursorHidden = false;
            state.view.Hooks().ShowCursor();
        }
    }
}

struct EditForm {
    const char* word;
    int button;
    int kind;
    int promptA;
    int promptB;
    int soundA;
    int soundB;
    bool valueLater;  // the second input may be typed; word 2 is its default
};

constexpr EditForm kEditForms[] = {
    {"copy", 62, kInputCopy, 98, 99, 25, 26, false},       {"move", 61, kInputMove, 94, 95, 22, 23, false},
    {"rotate", 58, kInputRotate, 81, 82, 12, 13, true},    {"scale", 60, kInputScale, 90, 91, 19, 20, true},
    {"stretch", 59, kInputStretch, 86, 87, 16, 17, false},
};

}  // namespace

bool AskInsertPosition(EditorState& state, const std::string& blockName) {
    RequestArguments ask;
    ask.kind = kInputInsert;
    ask.pointsRequired = 1;
    ask.promptA = Message(state, kInsertPromptMessage) + blockName;
    ask.soundA = kInsertSound;
    state.input.waitDone[kInputInsert] = false;
    BeginInputRequest(state, ask);
    return WaitForInput(state, kInputInsert) && state.values.Integer(kLastInputKind75) == kEndedByPoint;
}

bool InteractiveEditForm(EditorState& state, Words& words, const std::string& command) {
    for (const EditForm& form : kEditForms) {
        if (command != form.word) {
            continue;
        }
        InputState& in = state.input;
        if (in.hooks.setButtonDown) {
            in.hooks.setButtonDown(state, form.button, true);
        }
        RequestArguments ask;
        ask.kind = form.kind;
        ask.fromLastPoint = words.Integer(1) != 0;
        ask.pointsRequired = 2;
        ask.promptA = Message(state, form.promptA);
        ask.promptB = Message(state, form.promptB);
        ask.soundA = form.soundA;
        ask.soundB = form.soundB;
        ask.valueLater = form.valueLater;
        if (form.valueLater) {
            ask.defaultB = words.Text(2);
        }
        in.waitDone[static_cast<std::size_t>(form.kind)] = false;
        BeginInputRequest(state, ask);
        if (in.hooks.prepareEdit) {
            in.hooks.prepareEdit(state, form.kind);
        }
        WaitForInput(state, form.kind);
        return true;
    }
    return false;
}

void RegisterInputCommands(CommandTable& table) {
    RegisterCommand(table, "input", LayerWord<InputCommand>);
    RegisterCommand(table, "fptp", LayerWord<FptpCommand>);
    RegisterCommand(table, "sketch", LayerWord<SketchCommand>);
    RegisterCommand(table, "osnap", LayerWord<OsnapCommand>);
    RegisterCommand(table, "hcp", LayerWord<HcpCommand>);
    RegisterCommand(table, "cursor", LayerWord<CursorCommand>);
    RegisterCommand(table, "unit", LayerWord<UnitCommand>);
    RegisterNumericFunction(table, "fptp", LayerWord<FptpFunction>);
    RegisterNumericFunction(table, "getd", LayerWord<GetdFunction>);
    RegisterNumericFunction(table, "getl", LayerWord<GetlFunction>);
}

}  // namespace planorex

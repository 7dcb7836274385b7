// The statements on variables, system values, the prompt and the beep.
#include "script/control_commands.h"

#include <string>
#include <utility>

#include "script/script_state.h"

namespace planorex {

namespace {

// While the immediate refresh is off, a write that would redraw the top panel or the panels of the
// view buttons only sets the window's stale mark; everything else goes through at once.
class DeferredRefreshHooks : public SystemValueHooks {
  public:
    // Keeps references only, so both objects must outlive this one; WriteSystemValue creates it on
    // the stack for a single write.
    DeferredRefreshHooks(SystemValueHooks& inner, WindowFlags& window) : inner_(inner), window_(window) {}
    void RefreshStatusLine() override { inner_.RefreshStatusLine(); }
    void RefreshTopPanel() override { window_.topPanelStale = true; }
    void RefreshDrawingAids() override { inner_.RefreshDrawingAids(); }
    void RefreshPanels() override { window_.viewButtonsStale = true; }
    void RemoveMarkerFrame() override { inner_.RemoveMarkerFrame(); }
    void DrawMarkerFrame() override { inner_.DrawMarkerFrame(); }
    void HideCursor() override { inner_.HideCursor(); }
    void ShowCursor() override { inner_.ShowCursor(); }
    void StopSound() override { inner_.StopSound(); }
    void StepModeChanged(bool on) override { inner_.StepModeChanged(on); }
    void TimerIntervalChanged(int milliseconds) override { inner_.TimerIntervalChanged(milliseconds); }
    void BackgroundChanged(std::uint32_t colour) override { inner_.BackgroundChanged(colour); }
    void ViewValuesChanged() override { inner_.ViewValuesChanged(); }

  private:
    SystemValueHooks& inner_;
    WindowFlags& window_;
};

void WriteSystemValue(ScriptState& state, int number, double value) {
    Interpreter& ip = state.interpreter;
    if (ip.immediateRefresh || state.values.hooks == nullptr) {
        SetSystemValue(state.values, number, value);
        return;
    }
    SystemValueHooks* inner = state.values.hooks;
    DeferredRefreshHooks deferred(*inner, state.window);
    state.values.hooks = &deferred;
    SetSystemValue(state.values, number, value);
    state.values.hooks = inner;
}

// sv n v [n v ...], with `on` and `off` switching the immediate refresh.
void SvCommand(ScriptState& state, Words& words) {
    Interpreter& ip = state.interpreter;
    int i = 1;
    while (i <= words.Count()) {
        const std::string& word = words.Word(i);
        if (word == "on" || word == "off") {
            ip.immediateRefresh = word == "on";
            if (ip.immediateRefresh) {
                RefreshStalePanels(state);
            }
            ++i;
        } else if (i + 1 <= words.Count()) {
            WriteSystemValue(state, words.Integer(i), words.Number(i + 1));
            i += 2;
        } else {
            break;
        }
    }
}

// Works on its own copy; a text within the limit comes back unchanged.
std::string CutStored(std::string text) {
    if (text.size() > kMaxStoredText) {
        text.resize(kMaxStoredText);
    }
    return text;
}

// set [from n] a b ...: words into the parameter slots.
void SetCommand(ScriptState& state, Words& words) {
    auto& slots = state.interpreter.slots;
    if (words.Word(1) == "from") {
        int slot = words.Integer(2);
        if (slot < 1 || slot > kParameterSlots) {
            return;
        }
        for (int w = 3; w <= words.Count() && slot <= kParameterSlots; ++w, ++slot) {
            slots[slot].number = words.Number(w);
            slots[slot].text = CutStored(words.Text(w));
        }
        return;
    }
    for (int k = 1; k <= kParameterSlots; ++k) {
        slots[k].number = words.Number(k);
        slots[k].text = CutStored(words.Text(k));
    }
}

// get [from n] a b ...: each word's variable receives its slot's number or text.
void GetCommand(ScriptState& state, Words& words) {
    auto& slots = state.interpreter.slots;
    int first = 1;
    int slot = 1;
    if (words.Word(1) == "from") {
        slot = words.Integer(2);
        if (slot < 1 || slot > kParameterSlots) {
            return;
        }
        first = 3;
    }
    for (int w = first; w <= words.Count() && slot <= kParameterSlots; ++w, ++slot) {
        words.SetNumber(w, slots[slot].number);
        words.SetText(w, slots[slot].text);
    }
}

// `A$` and `"abc"` count as text, `A` does not. The test for empty comes first because back() and
// front() need at least one character.
bool IsTextWord(const std::string& word) {
    return !word.empty() && (word.back() == '$' || word.front() == '"');
}

// swp a b [c d ...]: pairs exchanged in order; after each pair the rest of the statement is split
// again, so a later pair sees the values the earlier ones left.
void SwpCommand(ScriptState& state, Words& words) {
    Arguments& args = words.args();
    while (args.count >= 2) {
        if (IsTextWord(args.word[1].text) || IsTextWord(args.word[2].text)) {
            std::string first = words.Text(1);
            std::string second = words.Text(2);
            words.SetText(1, second);
            words.SetText(2, first);
        } else {
            double first = words.Number(1);
            double second = words.Number(2);
            words.SetNumber(1, second);
            words.SetNumber(2, first);
        }
        if (args.count < 4 || state.interpreter.errorFlag) {
            return;
        }
        std::string rest = args.word[0].text;
        for (int w = 3; w <= args.count; ++w) {
            rest += ' ';
            rest += args.word[w].text;
        }
        SplitStatement(state, rest, args);
    }
}

// print text... / print status text...
void PrintCommand(ScriptState& state, Words& words) {
    if (state.shell == nullptr) {
        return;
    }
    if (words.Word(1) == "status") {
        if (state.input.baseLevel == 0) {
            state.shell->SetStatusText(CutStored(words.ShownTextFrom(2)));
        }
        return;
    }
    state.shell->SetPrompt(words.ShownTextFrom(1));
}

void ApmsgCommand(ScriptState& state, Words&) {
    if (state.host != nullptr) {
        state.host->WaitMessage();
    }
}

void MbeepCommand(ScriptState& state, Words& words) {
    if (state.values.Switch(kBeeps) == 0 || state.host == nullptr) {
        return;
    }
    BeepType type = BeepType::Simple;
    switch (words.Integer(1)) {
        case 1:
            type = BeepType::Asterisk;
            break;
        case 2:
            type = BeepType::Exclamation;
            break;
        case 3:
            type = BeepType::Hand;
            break;
        case 4:
            type = BeepType::Question;
            break;
        case 5:
            type = BeepType::Default;
            break;
        default:
            break;
    }
    state.host->MessageBeep(type);
}

}  // namespace

void RefreshStalePanels(ScriptState& state) {
    WindowFlags& window = state.window;
    bool top = std::exchange(window.topPanelStale, false);
    bool panels = std::exchange(window.viewButtonsStale, false);
    SystemValueHooks* hooks = state.values.hooks;
    if (hooks == nullptr) {
        return;
    }
    if (top) {
        hooks->RefreshTopPanel();
    }
    if (panels) {
        hooks->RefreshPanels();
    }
}

// The handlers are local to this source file, so the table is the way to reach them.
void RegisterControlCommands(CommandTable& table) {
    RegisterCommand(table, "sv", SvCommand);
    RegisterCommand(table, "set", SetCommand);
    RegisterCommand(table, "get", GetCommand);
    RegisterCommand(table, "swp", SwpCommand);
    RegisterCommand(table, "print", PrintCommand);
    RegisterCommand(table, "apmsg", ApmsgCommand);
    RegisterCommand(table, "mbeep", MbeepCommand);
}

}  // namespace planorex

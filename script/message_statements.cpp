// The statements that open the message boxes, the picture menu and the system dialog: msg, gmenu and
// edit (with the command line's text).
#include <string>

#include "core/message_boxes.h"
#include "core/texts_file.h"
#include "script/menus.h"
#include "script/script_state.h"
#include "script/words.h"

namespace planorex {

// msg err text... / msg info text... / msg cnf V text... / msg t1 t2 t3 t4 t5 V t7 t8
void MsgCommand(ScriptState& state, Words& words) {
    const std::string& form = words.Word(1);
    if (form == "err") {
        ShowErrorBox(state, words.ShownTextFrom(2));
    } else if (form == "info") {
        ShowInformationBox(state, words.ShownTextFrom(2));
    } else if (form == "cnf") {
        const int chosen =
            ShowQuestionBox(state, words.ShownTextFrom(3), Message(state, kQuestionCaptionMessage),
                            Message(state, kYesMessage), Message(state, kNoMessage),
                            Message(state, kCancelMessage), words.Integer(2));
        words.SetNumber(2, chosen);
    } else {
        state.pictureDialog.choice = words.Integer(6);
        const int chosen =
            ShowMessageBox(state, words.ShownText(1), words.Text(2), words.ShownText(3), words.ShownText(4),
                           words.ShownText(5), words.ShownText(7), words.ShownText(8));
        words.SetNumber(6, chosen);
    }
    CheckStepModeKeys(state);
}

// gmenu columns rows V W picture hint caption...
void GmenuCommand(ScriptState& state, Words& words) {
    PictureDialog& dialog = state.pictureDialog;
    dialog.columns = words.Integer(1);
    dialog.rows = words.Integer(2);
    dialog.choice = words.Integer(3);
    dialog.choiceRow = words.Integer(4);
    if (state.interpreter.hooks.showPictureMenu) {
        state.interpreter.hooks.showPictureMenu(state, words.ShownText(5), words.ShownTextFrom(7),
                                                words.Text(6));
    }
    words.SetNumber(3, dialog.choice);
    words.SetNumber(4, dialog.choiceRow);
    CheckStepModeKeys(state);
}

// edit get A$ B$ C$ / edit set text... / edit mshow label1 value1 hint1 label2 value2 hint2 caption...
void EditCommand(ScriptState& state, Words& words) {
    const std::string& action = words.Word(1);
    if (action == "get") {
        words.SetText(2, state.shell != nullptr ? state.shell->CommandLine() : std::string());
        words.SetText(3, state.menus.systemDialog.edit1);
        words.SetText(4, state.menus.systemDialog.edit2);
    } else if (action == "set") {
        if (state.shell != nullptr) {
            state.shell->SetCommandLine(words.TextFrom(2));
        }
    } else if (action == "mshow") {
        SystemDialogRequest request;
        request.label1 = words.ShownText(2);
        request.value1 = words.Text(3);
        request.hint1 = words.ShownText(4);
        request.label2 = words.ShownText(5);
        request.value2 = words.Text(6);
        request.hint2 = words.ShownText(7);
        request.caption = words.ShownTextFrom(8);
        if (state.interpreter.hooks.showSystemDialog) {
            state.interpreter.hooks.showSystemDialog(state, request);
        }
        CheckStepModeKeys(state);
    }
}

}  // namespace planorex

// The interpreter on small programs: error texts, menu lines, the idle script, step mode, compiled
// programs, self-modifying lines and the statements of the window seam.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace planorex {
namespace {

struct ErrorCase {
    std::vector<std::string> lines;
    std::string expected;
};

// A position reads line:statement, both counted from 1, so foo in "A = 1;B = 2;foo" is at 1:3. The
// fixture turns the line break inside a message into " / ".
TEST(InterpreterErrors, EveryMessageNamesLineAndStatement) {
    const std::vector<ErrorCase> cases = {
        {{"foo 1"}, "Unknown command foo / on QVP line 1:1"},
        {{"A = 1;B = 2;foo"}, "Unknown command foo / on QVP line 1:3"},
        {{"if A =="}, "Invalid condition / on QVP line 1:1"},
        {{"if A =< 1;stop"}, "Invalid condition / on QVP line 1:1"},
        {{"A = 0;if A == 1 or B"}, "Invalid condition / on QVP line 1:2"},
        {{"on K 1"}, "Invalid condition / on QVP line 1:1"},
        {{"else"}, "else without if / on QVP line 1:1"},
        {{"if 1 == 1;else"}, ""},
        {{"if 1 == 2;else / a comment"}, ""},
        {{"if 1 == 2;else @LABEL"}, ""},  // true if: the else skips the rest of the line; the next line stops
        {{"A = 1;@MID", "jmp @MID"}, "Jump to undeclared label @MID / on QVP line 2:1"},
        {{"jmp -@NONE"}, "Jump to undeclared label @NONE / on QVP line 1:1"},
        {{"jmp +@NONE"}, "Jump to undeclared label @NONE / on QVP line 1:1"},
        {{"jmp 1000"}, "Jump out of QVP area / on QVP line 1:1"},
        {{"jmp 0"}, "Jump out of QVP area / on QVP line 1:1"},
        {{"", "jmpr -2"}, "Jump out of QVP area / on QVP line 2:1"},
        {{"ret"}, "ret without call/jsr / on QVP line 1:1"},
        {{"call @S 500 \"NOFILE.QVP\""}, "Can't load NOFILE.QVP / on QVP line 1:1"},
        {{"run @S 500 \"NOFILE.QVP\""}, "Can't load NOFILE.QVP / on QVP line 1:1"},
        {{"compile \"NOFILE.QVP\""}, "Can't compiled NOFILE.QVP / on QVP line 1:1"},
        {{"A = 1"}, "End of QVP area / on QVP line 999:1"},
    };
    for (const ErrorCase& c : cases) {
        InterpreterProgram p;
        std::vector<std::string> lines = c.lines;
        if (c.expected.empty()) {
            lines.push_back("stop");
        }
        p.RunLines(lines);
        EXPECT_EQ(p.Messages(), c.expected) << c.lines[0];
        EXPECT_EQ(p.ip.lastRunFailed, !c.expected.empty()) << c.lines[0];
        EXPECT_FALSE(p.ip.running);
    }
}

TEST(InterpreterErrors, BeepOnlyWithSwitch24) {
    InterpreterProgram p;
    p.state.values.Switch(kBeeps) = 1;
    p.RunLines({"foo"});
    // One error gives exactly one beep.
    EXPECT_EQ(p.host.beeps.size(), 1u);
    InterpreterProgram quiet;
    quiet.state.values.Switch(kBeeps) = 0;
    quiet.RunLines({"foo"});
    EXPECT_TRUE(quiet.host.beeps.empty());
}

TEST(InterpreterErrors, ErrorShowsProgramNameAndResets) {
    InterpreterProgram p;
    p.WriteFile("BAD.QVP", {"A = 1", "foo"});
    // Pretends that two requests are pending, so the reset by the error can be seen.
    p.state.input.level = 2;
    ASSERT_TRUE(RunByName(p.state, "BAD"));
    EXPECT_EQ(p.Messages(), "Unknown command foo / on QVP line 2:1");
    EXPECT_EQ(p.state.input.level, 0);
    // The message gives only line and statement; the file is found in programName, which still
    // holds it after the error.
    EXPECT_NE(p.ip.programName.find("BAD.QVP"), std::string::npos);
}

// Stands for a library failure inside a command, as opposed to an error reported by the
// interpreter.
void ThrowingCommand(ProgramState&, Words&) {
    throw std::out_of_range("Range check error");
}

TEST(InterpreterErrors, PlatformFaultInACommandEndsTheRunAsAnError) {
    InterpreterProgram p;
    RegisterCommand(p.ip.table, "faulty", LayerWord<ThrowingCommand>);
    p.state.input.level = 1;
    p.RunLines({"A = 1;faulty;A = 2", "stop"});
    EXPECT_EQ(p.Messages(), "Range check error");
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_TRUE(p.ip.lastRunFailed);
    EXPECT_EQ(p.state.input.level, 0);  // reset as after an error
}

TEST(InterpreterRuns, MenuLineRunsIntoLine2AndSkipsEmptyOrCommentItems) {
    InterpreterProgram p;
    p.WriteFile("PDMENU.QVM", {"A = A + 1", "", "/ a comment", "A = A + 100;stop"});
    p.ip.area.Set(2, NormaliseLine("A = A + 10;stop"));
    ASSERT_TRUE(RunMenuLine(p.state, "PDMENU.QVM", 1));
    EXPECT_EQ(p.Letter('A'), 11);
    EXPECT_EQ(p.state.input.repeatText, "A = A + 1");
    EXPECT_FALSE(RunMenuLine(p.state, "PDMENU.QVM", 2));
    EXPECT_FALSE(RunMenuLine(p.state, "PDMENU.QVM", 3));
    // The file has four lines, so item 5 does not exist and is refused like an empty one.
    EXPECT_FALSE(RunMenuLine(p.state, "PDMENU.QVM", 5));
    EXPECT_EQ(p.Letter('A'), 11);
    ASSERT_TRUE(RunMenuLine(p.state, "PDMENU.QVM", 4));
    EXPECT_EQ(p.Letter('A'), 111);
    EXPECT_EQ(p.Messages(), "");
}

TEST(InterpreterRuns, LoadingCallRestoresLinesAndNameButRunDiscardsThem) {
    InterpreterProgram p;
    p.WriteFile("LIB.QVP", {"@SUB", "N$ = name qvp", "ret"});
    p.WriteFile("NEXT.QVP", {"@GO", "D = ret", "stop"});
    p.WriteFile("MAIN.QVP", {"N = 500", "600$ = \"mine\"", "call @SUB 600 \"LIB.QVP\"", "M$ = name qvp",
                             "run @GO 600 \"NEXT.QVP\""});
    // Set before the run, which works because a run start does not clear the letters.
    p.Letter('M') = 901;
    ASSERT_TRUE(RunByName(p.state, "MAIN"));
    EXPECT_EQ(p.Messages(), "");
    EXPECT_NE(p.ip.area.Variable(500).find("LIB.QVP"), std::string::npos);  // below the start line: kept
    EXPECT_NE(p.ip.area.Variable(901).find("MAIN.QVP"), std::string::npos);
    // After run there is no call to go back to, so ret used as a value gives 0.
    EXPECT_EQ(p.Letter('D'), 0);
    EXPECT_EQ(p.Line(600), "@GO");  // run keeps what it loaded
}

TEST(InterpreterRuns, NoSecondRunWhileRunning) {
    InterpreterProgram p;
    p.WriteFile("P.QVP", {"stop"});
    // The flag alone refuses both starts: the file exists, and P runs as soon as the flag is
    // cleared.
    p.ip.running = true;
    EXPECT_FALSE(RunByName(p.state, "P"));
    EXPECT_FALSE(RunMenuLine(p.state, "P.QVP", 1));
    p.ip.running = false;
    EXPECT_FALSE(RunByName(p.state, "MISSING"));
    EXPECT_TRUE(RunByName(p.state, "P"));
}

TEST(InterpreterRuns, IdleScriptAfterEveryRunUnlessStopNull) {
    InterpreterProgram p;
    p.WriteFile("UCSWAIT.QVP", {"U = U + 1;stop"});
    p.RunLines({"stop \"left\" 1"});
    EXPECT_EQ(p.Letter('U'), 1);
    EXPECT_EQ(p.shell.commandLine, "left1");  // the idle script's stop does not clear it
    EXPECT_TRUE(p.state.startupDone);
    EXPECT_FALSE(p.ip.idleScriptRunning);
    p.RunLines({"stop null \"quiet\""});
    EXPECT_EQ(p.Letter('U'), 1);
    EXPECT_EQ(p.shell.commandLine, "quiet");
    p.RunLines({"foo"});  // after an error too
    EXPECT_EQ(p.Letter('U'), 2);
    EXPECT_EQ(p.shell.commandLine, "");
}

TEST(InterpreterRuns, MenusDisabledUnlessTheFirstLineStartsWithBang) {
    InterpreterProgram p;
    p.RunLines({"A = 1", "stop"});
    EXPECT_EQ(p.shell.menuCalls, (std::vector<bool>{false, true}));
    p.shell.menuCalls.clear();
    // The ! is taken off before the line runs, so the assignment works and the menus are not
    // touched.
    p.RunLines({"!A = 2", "stop"});
    EXPECT_EQ(p.Letter('A'), 2);
    EXPECT_TRUE(p.shell.menuCalls.empty());
}

TEST(InterpreterRuns, RewrittenLineRunsInItsNewForm) {
    InterpreterProgram p;
    // The rest of line 3 still runs from the copy taken at its fetch; the jump then fetches the new text.
    p.RunLines({"jmp 3", "stop", "A = A + 1;3$ = \"B = 7\";jmp 3", "stop"});
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_EQ(p.Letter('B'), 7);
    EXPECT_EQ(p.Messages(), "");
}

TEST(InterpreterRuns, NullResetsAndGoesOn) {
    InterpreterProgram p;
    p.state.input.level = 3;
    // The three pending levels are dropped, yet the same line carries on with its next statement.
    p.RunLines({"null;A = 1;stop"});
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.Messages(), "");
}

TEST(InterpreterRuns, QuitEndsAtOnceWithoutIdleScript) {
    InterpreterProgram p;
    p.WriteFile("UCSWAIT.QVP", {"U = 1;stop"});
    bool quit = false;
    p.ip.hooks.quitProgram = [&quit](auto&) { quit = true; };
    p.RunLines({"quit;A = 1", "stop"});
    EXPECT_TRUE(quit);
    EXPECT_TRUE(p.ip.quitRequested);
    EXPECT_EQ(p.Letter('A'), 0);
    EXPECT_EQ(p.Letter('U'), 0);
    EXPECT_FALSE(p.ip.running);
}

TEST(InterpreterRuns, RunStartResetsPerProgramState) {
    InterpreterProgram p;
    // The format and both switches get values that differ from those a run start sets, so the
    // reset is visible in F, N and Y.
    p.state.values.Integer(kNumberFormat) = 5 * 256 + 2;
    p.state.values.Switch(kNormUpperCase) = 0;
    p.state.values.Switch(kYieldBeforeLine) = 0;
    p.ip.modes.classFilters[2] = true;
    p.RunLines({"F = sv 391;N = sv 47;Y = sv 42;stop"});
    EXPECT_EQ(p.Letter('F'), -1);
    EXPECT_EQ(p.Letter('N'), 1);
    EXPECT_EQ(p.Letter('Y'), 1);
    // Off for the run; with no filter on at its end the saved ones come back.
    EXPECT_TRUE(p.ip.modes.classFilters[2]);
    // The second run checks that saving and restoring the filters works again and not just once.
    p.RunLines({"G = 1;stop"});
    EXPECT_TRUE(p.ip.modes.classFilters[2]);
}

TEST(InterpreterRuns, StopRequestEndsTheRunAtTheNextLine) {
    InterpreterProgram p;
    p.host.onEscape = [&p]() { RequestStop(p.state); };
    // apmsg waits for a message; the end of the input is Escape.
    p.RunLines({"A = 1;apmsg;A = 2", "A = 3", "stop"});
    // The request does not cut a line short: A = 2 after apmsg still runs, but A = 3 on the next
    // line does not. Stopping this way is no failure.
    EXPECT_EQ(p.Letter('A'), 2);
    EXPECT_FALSE(p.ip.lastRunFailed);
}

TEST(StepMode, WaitsBeforeEveryStatementUntilReleased) {
    InterpreterProgram p;
    // The empty line releases one statement; "A" goes to the command line as the text to watch.
    p.host.scriptedLines = {"", "A"};
    p.host.onTypedLine = [&p](const std::string& line) {
        if (line.empty()) {
            ReleaseStep(p.state);
        } else {
            p.shell.SetCommandLine(line);
        }
    };
    p.host.onEscape = [&p]() { RequestStop(p.state); };
    p.RunLines({"sv 43 1", "A = 1;A = 2", "stop"});
    // Released before 2:1; the watched A is shown before 2:2, then the input ends: a stop request.
    EXPECT_EQ(p.shell.statementFields, (std::vector<std::string>{"2:1", "2:2"}));
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_EQ(p.state.values.Switch(kStepMode), 0);
    EXPECT_EQ(p.ip.watchedText, "A");
}

TEST(StepMode, CompiledProgramIsNeverStepped) {
    InterpreterProgram p;
    p.WriteFile("P.QVP", {"/ compiled", "A = 5;B = 6", "stop"});
    // compile also ends the run: there is no stop, yet no end-of-area message follows.
    p.RunLines({"compile \"P.QVP\""});
    EXPECT_EQ(p.Messages(), "3 lines compiled in P.QVP");
    // If a statement did wait, Escape would stop the run and leave A and B unset instead of
    // blocking the test.
    p.host.onEscape = [&p]() { RequestStop(p.state); };
    p.state.values.Switch(kStepMode) = 1;
    ASSERT_TRUE(RunByName(p.state, "P"));
    EXPECT_EQ(p.Letter('A'), 5);
    EXPECT_EQ(p.Letter('B'), 6);
    EXPECT_TRUE(p.shell.statementFields.empty());
    EXPECT_TRUE(p.ip.area.Compiled(2));
    // A compiled line has no readable source text, so reading it as a variable gives an empty
    // string.
    EXPECT_EQ(p.ip.area.Variable(2), "");
}

TEST(Statements, PrintMbeepAndDeferredRefresh) {
    InterpreterProgram p;
    p.state.values.Switch(kBeeps) = 1;
    p.RunLines({"mbeep 0;mbeep 1;mbeep 2;mbeep 3;mbeep 4;mbeep 5;mbeep 9;stop"});
    // The arguments 0 to 5 each select a code of their own; 9 is outside that range and gives the
    // same -1 as 0.
    EXPECT_EQ(p.host.beeps, (std::vector<int>{-1, 64, 48, 16, 32, 0, -1}));
    p.state.values.Switch(kBeeps) = 0;
    p.host.beeps.clear();
    p.RunLines({"mbeep 1;stop"});
    EXPECT_TRUE(p.host.beeps.empty());

    // Earlier runs may have refreshed the panel, so the count starts again from zero.
    p.shell.topPanelRefreshes = 0;
    p.RunLines({"sv off 703 2 703 3", "T = 1", "stop"});
    EXPECT_EQ(p.shell.topPanelRefreshes, 0);  // stale until the next program start or `sv on`
    EXPECT_EQ(p.state.values.Integer(kCurrentColour), 3);
    p.RunLines({"sv off 703 4 703 5 on;stop"});
    // One refresh makes up at program start for the one left over from the previous run; the other
    // comes from on and covers both changes.
    EXPECT_EQ(p.shell.topPanelRefreshes, 2);
    EXPECT_EQ(p.state.values.Integer(kCurrentColour), 5);
    p.shell.topPanelRefreshes = 0;
    p.RunLines({"sv 703 6 703 7;stop"});
    // Without off every change refreshes at once, so two changes make two refreshes.
    EXPECT_EQ(p.shell.topPanelRefreshes, 2);
}

TEST(Statements, PrintStatusOnlyWithoutPendingInput) {
    InterpreterProgram p;
    p.RunLines({"print status \"busy\" 1;S = 1;stop"});
    // The end of the run shows message 8 in the status bar again; the text went there first.
    EXPECT_EQ(p.shell.status, "");
    // Seen from inside the run through a waiting statement: apmsg hands control to the host.
    std::string seenStatus;
    std::string seenPrompt;
    p.host.onEscape = [&]() {
        seenStatus = p.shell.status;
        seenPrompt = p.shell.prompt;
        RequestStop(p.state);
    };
    p.RunLines({"print status \"busy\";print \"prompt\" 2;apmsg", "stop"});
    EXPECT_EQ(seenStatus, "busy");
    EXPECT_EQ(seenPrompt, "prompt2");
    // With a request pending the status bar belongs to it, so print status must leave the old text
    // alone.
    p.state.input.level = 1;
    p.shell.status = "before";
    p.RunLines({"print status \"busy\";apmsg", "stop"});
    EXPECT_EQ(seenStatus, "before");
}

}  // namespace
}  // namespace planorex

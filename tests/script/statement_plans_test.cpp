// The plans of the line cache against the general path: each statement runs once as written (with
// a plan) and once with a word that changes nothing but keeps it from having one; the variables,
// the messages (with their line and statement numbers) and the outcome of the run must not differ.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "script/line_cache.h"

namespace planorex {
namespace {

// Values that catch sign, NaN, infinity, wrap-around and truncation differences.
const char* const kSetup =
    "A = 5;B = -0;C = 3000000000;D = -7;E = 2.5;Z = exp 1000;N = Z - Z;5# = 11;7# = -3";

// The same statement without a plan: a trailing word a condition ORs away, or one the statement
// ignores (a bare else stays as it is).
std::string Twin(const std::string& statement) {
    if (statement == "else") {
        return statement;
    }
    if (statement.rfind("if ", 0) == 0) {
        return statement + " or 1 == 0";
    }
    return statement + " zz";
}

struct Outcome {
    std::vector<double> letters;
    std::vector<double> cells;
    std::string messages;
    bool failed = false;
    bool planned = false;  // the statement at line 4 had a plan
};

Outcome RunProgram(const std::vector<std::string>& lines) {
    InterpreterProgram p;
    p.RunLines(lines);
    Outcome out;
    for (char c = 'A'; c <= 'Z'; ++c) {
        out.letters.push_back(p.Letter(c));
    }
    out.cells.assign(p.ip.cells.begin(), p.ip.cells.begin() + 20);
    out.messages = p.Messages();
    out.failed = p.ip.lastRunFailed;
    const CachedLine& line = LineCacheOf(p.ip).lines[4];
    out.planned = !line.statements.empty() && line.statements.front().plan.kind != PlanKind::None;
    return out;
}

// Bit for bit, so that -0 and 0 or two NaNs are told apart as the variables hold them.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

struct PlanCase {
    std::vector<std::string> statements;  // line 4, each statement given its twin
    bool planned;                         // the first one has a plan
};

void ExpectSameAsGeneralPath(const std::vector<std::string>& around, const PlanCase& c) {
    std::string planned;
    std::string general;
    for (const std::string& s : c.statements) {
        planned += (planned.empty() ? "" : ";") + s;
        general += (general.empty() ? "" : ";") + Twin(s);
    }
    std::vector<std::string> a = around;
    std::vector<std::string> b = around;
    a[3] = planned;
    b[3] = general;
    const Outcome withPlan = RunProgram(a);
    const Outcome without = RunProgram(b);
    EXPECT_EQ(withPlan.planned, c.planned) << planned;
    EXPECT_FALSE(without.planned) << general;
    EXPECT_TRUE(SameBits(withPlan.letters, without.letters)) << planned;
    EXPECT_TRUE(SameBits(withPlan.cells, without.cells)) << planned;
    EXPECT_EQ(withPlan.messages, without.messages) << planned;
    EXPECT_EQ(withPlan.failed, without.failed) << planned;
}

TEST(StatementPlans, AssignmentsAsTheGeneralPath) {
    const std::vector<std::string> around = {kSetup, "X = 0;Y = 0", "/", "", "Y = 1;stop"};
    const PlanCase cases[] = {
        {{"X = A + B"}, true},
        {{"X = B"}, true},
        {{"X = -B"}, true},
        {{"X = A - -E"}, true},
        {{"X = C % D"}, true},
        {{"X = C \\ D"}, true},
        {{"X = C & D"}, true},
        {{"X = C | D"}, true},
        {{"X = C ^ D"}, true},
        {{"X = N * 2"}, true},
        {{"X = Z - Z"}, true},
        {{"X = E * foo"}, true},
        {{"X = E - -foo"}, true},
        {{"X += E"}, true},
        {{"X -= N"}, true},
        {{"A *= Z"}, true},
        {{"A \\= E"}, true},
        {{"A %= D"}, true},
        {{"A &= C"}, true},
        {{"5# = A + 1"}, true},
        {{"A# = E"}, true},
        {{"X = -A#"}, true},
        {{"X = 7# / 2"}, true},
        {{"X = foo# + 1"}, true},
        // Faults a plan leaves to the general path, which reports them.
        {{"X = A / 0"}, true},
        {{"X = A % 0"}, true},
        {{"A /= B"}, true},
        {{"D# = 1"}, true},
        {{"X = D#"}, true},
        {{"X = A + D#"}, true},
        {{"X = 1 / B"}, true},
        // No plan: the general path alone.
        {{"X = -foo"}, false},
        {{"X = 1000#"}, false},
        {{"X = A + 1:2"}, false},
    };
    for (const PlanCase& c : cases) {
        ExpectSameAsGeneralPath(around, c);
    }
}

TEST(StatementPlans, ConditionsAsTheGeneralPath) {
    const std::vector<std::string> around = {kSetup, "R = 0", "/", "", "stop"};
    const char* const conditions[] = {
        "if A < E",  "if E > A",   "if A <= 5",   "if A >= 6",   "if A == 5", "if A != 5",
        "if A in 5", "if N == N",  "if N != N",   "if N < 1",    "if N >= N", "if B == 0",
        "if -B < 0", "if 5# > 10", "if A# == 11", "if foo == 0", "if Z > C",
    };
    for (const char* condition : conditions) {
        ExpectSameAsGeneralPath(around, {{condition, "R = 1", "else", "R = 2"}, true});
    }
    ExpectSameAsGeneralPath(around, {{"if D# < 0", "R = 1"}, true});  // "-7# out of range"
}

TEST(StatementPlans, JumpsAsTheGeneralPath) {
    // Line 2 counts the turns and leaves through line 6.
    const std::vector<std::string> around = {
        "A = 5;E = 2.5;K = 0", "@L;K = K + 1;if K > 3;jmp 6", "/", "", "R = 99;stop", "stop"};
    const PlanCase cases[] = {
        {{"jmp @L"}, true},
        {{"jmp -@L"}, true},
        {{"jmp 2"}, true},
        {{"jmpr -2"}, true},
        {{"jmp A"}, true},
        {{"jmpr E"}, true},
        {{"if K < 9", "jmp -@L"}, true},
        {{"if K > 9", "jmp -@L", "R = 7"}, true},
        {{"if K < 9", "jmp -@NOWHERE"}, true},
        // Faults left to the general path: no such label, outside the area, past line 999.
        {{"jmp +@L"}, true},
        {{"jmp -@NOWHERE"}, true},
        {{"jmp 0"}, true},
        {{"jmpr 996"}, true},
        {{"jmpr -5"}, true},
    };
    for (const PlanCase& c : cases) {
        ExpectSameAsGeneralPath(around, c);
    }
}

TEST(StatementPlans, LabelFoundOnceUntilALineChanges) {
    InterpreterProgram p;
    // The jump at line 5 finds @L at line 3; at the third turn line 2 becomes an earlier @L with a
    // statement after it (899$ holds the statement separator).
    p.RunLines({"K = 0;J = 0;899$ = chr 127", "J = J + 1", "@L",
                "K = K + 1;if K == 3;2$ = \"@L\" 899$ \"J = J + 10\"", "if K < 6;jmp @L", "stop"});
    EXPECT_EQ(p.Letter('K'), 6);
    EXPECT_EQ(p.Letter('J'), 31);
    EXPECT_EQ(p.Messages(), "");
    const StatementPlan& jump = LineCacheOf(p.ip).lines[5].statements[1].plan;
    EXPECT_EQ(jump.kind, PlanKind::Jump);
    EXPECT_EQ(jump.labelLine, 2);
    EXPECT_EQ(jump.labelGeneration, p.ip.area.generation);
}

TEST(StatementPlans, CacheOfAMovedInterpreterIsMadeAnew) {
    InterpreterProgram p;
    p.RunLines({"A = A + 1", "stop"});
    EXPECT_EQ(p.Letter('A'), 1);
    // Plans point at the letters of the interpreter that made them: another one takes the cache
    // with it (as a copy or a move would) but must not write into the first one's letters.
    auto other = std::make_unique<ProgramState>();
    other->host = &p.host;
    other->shell = &p.shell;
    ResetSystemValues(other->values, &p.shell);
    other->interpreter.table = p.ip.table;
    other->interpreter.area = p.ip.area;
    other->interpreter.lineCache = p.ip.lineCache;
    planorex::Run(*other);
    EXPECT_EQ(other->interpreter.letters['A'], 1);
    EXPECT_EQ(p.Letter('A'), 1);
}

}  // namespace
}  // namespace planorex

// Words of a statement: splitting, evaluation of one word, and the word operations.
#include "script/words.h"

#include <cmath>
#include <string>

#include "script/interpreter.h"
#include "script/number_text.h"
#include "script/script_state.h"
#include "script/value_parser.h"

namespace planorex {

namespace {

// Splits a statement into words, evaluates them and gives commands access to their numbers and
// texts. SplitWordTexts cuts the text and has ClassifyWord record what is fixed about each word;
// EvaluateWord then uses that form to fetch letters, number cells or parsed values from the
// program state. Words works on the evaluated result, so a split must be evaluated before its
// numbers or variable indexes are used. Variables live in state.interpreter, and values held in an
// Arguments are snapshots that last until the next evaluation.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Word returns a reference, so its empty result needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

void ReportOnce(ScriptState& state, const std::string& text) {
    if (!state.interpreter.errorFlag) {
        ReportError(state, text);
    }
}

int NumberFormat(const ScriptState& state) {
    return state.values.integers[kNumberFormat - kIntegerBase];
}

void AppendLimited(std::string& out, std::string_view text) {
    // Also protects the subtraction below, which would wrap around if out were already longer than
    // the limit.
    if (out.size() >= kMaxIntermediateText) {
        return;
    }
    std::size_t room = kMaxIntermediateText - out.size();
    out.append(text.data(), text.size() < room ? text.size() : room);
}

}  // namespace

std::int32_t TruncateToInteger(double value) {
    // The bounds are open and one beyond the integer range because the fraction is dropped later:
    // -2147483648.9 still fits as -2147483648.
    if (!(value > -2147483649.0 && value < 4294967296.0)) {  // also NaN
        return 0;
    }
    double t = std::trunc(value);
    if (t > 2147483647.0) {
        // Subtracting 2^32 reinterprets the upper half as negative: 4294967295 becomes -1 and
        // 2147483648 becomes -2147483648.
        return static_cast<std::int32_t>(static_cast<std::int64_t>(t) - 4294967296LL);
    }
    return static_cast<std::int32_t>(t);
}

void ClassifyWord(Argument& word) {
    const std::string& t = word.text;
    // The slots of an Arguments are reused by later splits, so fields from an earlier word must be
    // cleared.
    word.suffix = 0;
    word.negate = false;
    word.letter = 0;
    word.constant = 0;
    if (!t.empty() && t.front() == '"') {
        word.form = WordForm::Quoted;
        return;
    }
    // A plain decimal (the common case) or a single letter first, before the general parser.
    if (t.size() == 1 && IsAsciiLetter(t[0])) {
        word.form = WordForm::Letter;
        word.letter = t[0];
        return;
    }
    double v = 0;
    // The sign of a plain decimal is already in the constant, so negate stays false; setting it as
    // well would flip the value twice.
    if (ParseDecimal(t, v)) {
        word.form = WordForm::Decimal;
        word.constant = v;
        return;
    }
    std::string_view rest = t;
    // The suffix goes before the sign, leaving the core of the word: -A# becomes suffix #, negate
    // and letter A, and 12$ becomes suffix $ and constant 12.
    if (!rest.empty() && (rest.back() == '$' || rest.back() == '#')) {
        word.suffix = rest.back();
        rest.remove_suffix(1);
    }
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        word.negate = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.size() == 1 && IsAsciiLetter(rest[0])) {
        word.form = WordForm::Letter;
        word.letter = rest[0];
        return;
    }
    // Without the a:b and d.m.s forms the parser's answer does not depend on any setting, so a
    // success is final; a failure is final only when neither form could apply.
    ParsedValue parsed;
    if (ParseValue(rest, ValueParserSettings{0, 1}, parsed)) {
        word.form = WordForm::Constant;
        word.constant = parsed.value;
        return;
    }
    // Command words such as LINE end here and are never parsed again when a kept split is
    // evaluated.
    if (rest.find(':') == std::string_view::npos && rest.find('.') == std::string_view::npos) {
        word.form = WordForm::NoValue;
        return;
    }
    word.form = WordForm::General;
}

void EvaluateWord(ScriptState& state, Argument& word) {
    double v = 0;
    bool numeric = false;
    switch (word.form) {
        case WordForm::Quoted:
            word.value = 0;
            word.integer = 0;
            word.cellIndex = -1;
            word.numeric = false;
            return;
        case WordForm::Decimal:
            word.value = word.constant;
            word.integer = TruncateToInteger(word.constant);
            word.cellIndex = -1;
            word.numeric = true;
            return;
        case WordForm::Letter:
            v = state.interpreter.letters[static_cast<unsigned char>(word.letter)];
            numeric = true;
            break;
        case WordForm::Constant:
            v = word.constant;
            numeric = true;
            break;
        case WordForm::NoValue:
            break;
        case WordForm::General: {
            std::string_view rest = word.text;
            if (word.suffix != 0) {
                rest.remove_suffix(1);
            }
            if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
                rest.remove_prefix(1);
            }
            ParsedValue parsed;
            if (ParseValue(rest, state.values, parsed)) {
                v = parsed.value;
                numeric = true;
            }
            break;
        }
    }
    word.cellIndex = -1;
    if (word.suffix == '#') {
        std::int32_t index = TruncateToInteger(v);
        word.cellIndex = index;
        if (index < 0 || index >= static_cast<std::int32_t>(state.interpreter.cells.size())) {
            ReportOnce(state, std::to_string(index) + "# out of range");
            v = 0;
        } else {
            v = state.interpreter.cells[index];
        }
        numeric = true;
    } else if (word.suffix == '$') {
        word.integer = TruncateToInteger(v);
        word.value = word.negate ? -v : v;
        word.numeric = false;
        return;
    }
    if (word.negate) {
        v = -v;
    }
    word.value = v;
    word.integer = TruncateToInteger(v);
    word.numeric = numeric;
}

void SplitWordTexts(std::string_view statement, Arguments& args) {
    int count = 0;
    std::size_t pos = 0;
    const std::size_t n = statement.size();
    // Text beyond kMaxWords words is dropped without an error.
    while (pos < n && count < kMaxWords) {
        Argument& word = args.word[count];
        if (statement[pos] == '"') {
            std::size_t close = statement.find('"', pos + 1);
            if (close == std::string_view::npos) {
                std::size_t length = n - pos;
                // Leaves room for the added quote, so the word stays within kMaxWordText.
                if (length > kMaxWordText - 1) {
                    length = kMaxWordText - 1;
                }
                word.text.assign(statement.data() + pos, length);
                word.text += '"';  // the missing closing quote
                pos = n;
            } else {
                std::size_t length = close + 1 - pos;
                // A quoted word longer than the limit loses its closing quote here; AppendText
                // therefore checks for one before removing it.
                word.text.assign(statement.data() + pos, length < kMaxWordText ? length : kMaxWordText);
                pos = close + 2;  // the quote and the one character after it
            }
        } else {
            // Each blank ends a word, so two blanks in a row produce an empty word: "A  B" has B
            // as word 2. A single trailing blank adds none.
            std::size_t blank = statement.find(' ', pos);
            std::size_t end = blank == std::string_view::npos ? n : blank;
            std::size_t length = end - pos;
            word.text.assign(statement.data() + pos, length < kMaxWordText ? length : kMaxWordText);
            pos = end + 1;
        }
        ClassifyWord(word);
        ++count;
    }
    // count is the index of the last word, so an empty statement gives -1 and loops over the words
    // run to i <= count.
    args.count = count - 1;
}

void EvaluateWords(ScriptState& state, Arguments& args) {
    for (int i = 0; i <= args.count; ++i) {
        EvaluateWord(state, args.word[i]);
    }
}

void SplitStatement(ScriptState& state, std::string_view statement, Arguments& args) {
    SplitWordTexts(statement, args);
    EvaluateWords(state, args);
}

const std::string& Words::Word(int i) const {
    if (i < 0 || Absent(i)) {
        return EmptyText();
    }
    return args_.word[i].text;
}

void Words::AppendText(int i, std::string& out, bool shown) {
    if (i < 0 || Absent(i)) {
        return;
    }
    const Argument& word = args_.word[i];
    if (word.form == WordForm::Quoted) {
        std::string_view t = word.text;
        t.remove_prefix(1);
        if (!t.empty() && t.back() == '"') {
            t.remove_suffix(1);
        }
        if (shown && state_.screenTexts.active) {
            if (const std::string* translated = FindScreenText(state_.screenTexts, t)) {
                t = *translated;
            }
        }
        AppendLimited(out, t);
        return;
    }
    if (word.suffix == '$') {
        std::int32_t n = word.integer;
        if (n < 0 || n >= kQvpLineCount) {
            ReportOnce(state_, std::to_string(n) + "$ out of range");
            return;
        }
        const QvpArea& area = state_.interpreter.area;
        if (!area.Compiled(n)) {
            AppendLimited(out, area.Text(n));
        }
        return;
    }
    if (out.size() < kMaxIntermediateText) {
        AppendNumberText(out, word.value, NumberFormat(state_));
        if (out.size() > kMaxIntermediateText) {
            out.resize(kMaxIntermediateText);
        }
    }
}

std::string Words::Text(int i) {
    std::string out;
    AppendText(i, out);
    return out;
}

std::string Words::TextFrom(int i) {
    std::string out;
    // The texts are joined without a separator, and the length limit applies to the whole result.
    for (int k = i < 0 ? 0 : i; k <= args_.count; ++k) {
        AppendText(k, out);
    }
    return out;
}

std::string Words::ShownText(int i) {
    std::string out;
    AppendText(i, out, true);
    return out;
}

std::string Words::ShownTextFrom(int i) {
    std::string out;
    for (int k = i < 0 ? 0 : i; k <= args_.count; ++k) {
        AppendText(k, out, true);
    }
    return out;
}

std::pair<std::string, std::string> Words::TextPairFrom(int i) {
    // When i is the last word its text becomes the second of the pair and the first is empty.
    if (i >= args_.count) {
        return {std::string(), Text(i)};
    }
    std::string first = Text(i);
    return {std::move(first), TextFrom(i + 1)};
}

bool Words::IsNumberVariable(int i) const {
    if (i < 0 || Absent(i)) {
        return false;
    }
    const std::string& t = args_.word[i].text;
    // A quoted word cut at the length limit can end in #, hence the test for the opening quote. A
    // signed letter such as -A is no variable, since only a single character qualifies.
    return (t.size() == 1 && IsAsciiLetter(t[0])) || (!t.empty() && t.back() == '#' && t.front() != '"');
}

// Only the variable changes: Number(i) returns the old value until the word is evaluated again.
// Words that are not variables are ignored.
void Words::SetNumber(int i, double value) {
    if (i < 0 || Absent(i)) {
        return;
    }
    const Argument& word = args_.word[i];
    const std::string& t = word.text;
    if (t.size() == 1 && IsAsciiLetter(t[0])) {
        state_.interpreter.letters[static_cast<unsigned char>(t[0])] = value;
        return;
    }
    if (!t.empty() && t.back() == '#' && word.form != WordForm::Quoted) {
        // The cell was chosen at evaluation, so if A has changed since then, A# still stores into
        // the earlier cell.
        int index = word.cellIndex;
        if (index < 0 || index >= static_cast<int>(state_.interpreter.cells.size())) {
            ReportOnce(state_, std::to_string(index) + "# out of range");
            return;
        }
        state_.interpreter.cells[index] = value;
    }
}

void Words::SetText(int i, std::string_view text) {
    if (i < 0 || Absent(i)) {
        return;
    }
    const Argument& word = args_.word[i];
    if (word.form == WordForm::Quoted || word.suffix != '$') {
        return;
    }
    // For 5$ this is 5, the line of the area that receives the text.
    std::int32_t n = word.integer;
    if (n < 0 || n >= kQvpLineCount) {
        ReportOnce(state_, std::to_string(n) + "$ out of range");
        return;
    }
    state_.interpreter.area.Set(n, text);
}

}  // namespace planorex

// The line cache: a line of the QVP area split into statements and words once, kept until the line's
// version changes (every write of a line, by a string variable, a load, `call`/`ret` or step mode).
#include "script/line_cache.h"

#include <string_view>

#include "script/qvp_area.h"

namespace planorex {

namespace {

// Word texts as the split sees them: a quoted word runs to its closing quote, any other to a blank.
std::string_view NextWordText(std::string_view s, std::size_t& pos, bool& quoted) {
    quoted = false;
    if (pos >= s.size()) {
        return {};
    }
    std::size_t start = pos;
    if (s[pos] == '"') {
        quoted = true;
        std::size_t close = s.find('"', pos + 1);
        if (close == std::string_view::npos) {
            pos = s.size();
            return s.substr(start);
        }
        pos = close + 2;
        return s.substr(start, close + 1 - start);
    }
    std::size_t blank = s.find(' ', pos);
    if (blank == std::string_view::npos) {
        pos = s.size();
        return s.substr(start);
    }
    pos = blank + 1;
    return s.substr(start, blank - start);
}

void Classify(Interpreter& ip, CachedStatement& st, std::string_view text) {
    const CommandTable& table = ip.table;
    if (text.empty() || text.front() == '/') {
        st.kind = StatementKind::EndOfLine;
        return;
    }
    if (text.front() == '@') {
        st.kind = StatementKind::Label;
        return;
    }
    std::size_t pos = 0;
    bool quoted0 = false;
    bool quoted1 = false;
    std::string_view word0 = NextWordText(text, pos, quoted0);
    std::string_view word1 = NextWordText(text, pos, quoted1);
    st.isElse = !quoted0 && word0 == "else";
    if (!quoted1 && !word1.empty() && word1.back() == '=') {
        st.kind = StatementKind::Assignment;
    } else if (ControlWord control = quoted0 ? ControlWord::None : ControlWordOf(word0);
               control != ControlWord::None) {
        st.kind = StatementKind::Control;
        st.control = control;
    } else if (auto it = table.commands.find(std::string(word0)); it != table.commands.end()) {
        st.kind = StatementKind::Command;
        st.handler = &it->second;
    } else {
        st.kind = StatementKind::Unknown;
    }
    Arguments split;
    SplitWordTexts(text, split);
    st.words.assign(split.word.begin(), split.word.begin() + (split.count + 1));
    st.plan = PlanStatement(ip, st.kind, st.control, st.words);
}

}  // namespace

Interpreter::LineCache& LineCacheOf(Interpreter& ip) {
    if (!ip.lineCache || ip.lineCache->owner != &ip) {
        ip.lineCache = std::make_shared<Interpreter::LineCache>();
        ip.lineCache->owner = &ip;
    }
    return *ip.lineCache;
}

const CachedLine& RebuildCachedLine(Interpreter& ip, int n) {
    CachedLine& line = LineCacheOf(ip).lines[static_cast<std::size_t>(n)];
    line.version = ip.area.versions[n];
    line.compiled = ip.area.Compiled(n);
    std::string_view text = ip.area.Text(n);
    line.bang = !text.empty() && text.front() == '!';
    if (line.bang) {
        text.remove_prefix(1);
    }
    line.text.assign(text);
    line.statements.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.text.find(kStatementSeparator, start);
        bool last = end == std::string::npos;
        if (last) {
            end = line.text.size();
        }
        CachedStatement st;
        st.start = static_cast<std::uint16_t>(start);
        st.length = static_cast<std::uint16_t>(end - start);
        Classify(ip, st, std::string_view(line.text).substr(start, end - start));
        line.statements.push_back(std::move(st));
        if (last || line.statements.back().kind == StatementKind::EndOfLine) {
            break;
        }
        start = end + 1;
    }
    AnchorPlans(line);
    line.passive = true;
    line.passiveCount = 0;
    for (const CachedStatement& st : line.statements) {
        ++line.passiveCount;
        if (st.kind == StatementKind::EndOfLine) {
            break;
        }
        if (st.kind != StatementKind::Label) {
            line.passive = false;
            break;
        }
    }
    return line;
}

}  // namespace planorex

// Typed command names: the command list, aliases, Tab completion and the unknown-word line.
#include "script/command_names.h"

#include <algorithm>
#include <cctype>

#include "core/file_names.h"
#include "platform/file_layer.h"
#include "platform/user_language.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/script_state.h"

namespace planorex {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a line parted by blanks and tabs.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end])) {
            ++end;
        }
        if (end > i) {
            words.push_back(line.substr(i, end - i));
        }
        i = end;
    }
    return words;
}

}  // namespace

std::vector<CommandEntry> ParseCommandList(const std::string& text) {
    std::vector<CommandEntry> list;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = Split(line);
        if (words.empty() || words[0][0] == '/') {
            continue;
        }
        CommandEntry entry;
        entry.name = Upper(words[0]);
        if (words.size() > 1 && words[1] != "-") {
            std::size_t from = 0;
            while (from <= words[1].size()) {
                std::size_t comma = words[1].find(',', from);
                if (comma == std::string::npos) {
                    comma = words[1].size();
                }
                if (comma > from) {
                    entry.aliases.push_back(Upper(words[1].substr(from, comma - from)));
                }
                from = comma + 1;
            }
        }
        // The description is the rest of the line after the second word, as written.
        std::size_t at = line.find(words[0]) + words[0].size();
        if (words.size() > 1) {
            at = line.find(words[1], at) + words[1].size();
            while (at < line.size() && IsBlank(line[at])) {
                ++at;
            }
            entry.description = line.substr(at);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<CommandEntry> ReadCommandList(const ScriptState& state) {
    std::string name = kCommandListFile;
    ResolveFileName(state, "", name);
    std::string bytes;
    if (ReadWholeFile(name, bytes) != kIoOk) {
        return {};
    }
    return ParseCommandList(bytes);
}

std::string AliasTarget(const std::vector<CommandEntry>& list, const std::string& word) {
    const std::string wanted = Upper(word);
    for (const CommandEntry& entry : list) {
        if (std::find(entry.aliases.begin(), entry.aliases.end(), wanted) != entry.aliases.end()) {
            return entry.name;
        }
    }
    return {};
}

std::string FirstTypedWord(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ';') {
        ++end;
    }
    return text.substr(i, end - i);
}

std::string UnknownCommandText(const std::string& word) {
    // Code page 1250: "\x97" is the em dash; "Nezn\xe1m\xfd p\xf8\xedkaz" is "Neznámý příkaz".
    if (CzechLocale()) {
        return "Nezn\xe1m\xfd p\xf8\xedkaz: " + word + " \x97 napi\x9ate HELP";
    }
    return "Unknown command: " + word + " \x97 type HELP";
}

std::vector<std::string> TypedCommandNames(const ScriptState& state) {
    std::vector<std::string> names;
    for (const CommandEntry& entry : ReadCommandList(state)) {
        names.push_back(entry.name);
        names.insert(names.end(), entry.aliases.begin(), entry.aliases.end());
    }
    std::string mask = "*.QVP";
    ResolveFileName(state, "", mask);
    DirectorySearch search;
    if (StartDirectorySearch(search, mask, 0) == kIoOk) {
        FoundFile file;
        while (NextFoundFile(search, file)) {
            const std::size_t dot = file.name.rfind('.');
            if (dot != std::string::npos && dot > 0) {
                names.push_back(Upper(file.name.substr(0, dot)));
            }
        }
    }
    EndDirectorySearch(search);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string CompleteCommandName(const std::vector<std::string>& names, const std::string& typed,
                                std::vector<std::string>& matches) {
    matches.clear();
    if (typed.empty() || typed.find_first_of(" \t;") != std::string::npos) {
        return typed;
    }
    const std::string prefix = Upper(typed);
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) == 0) {
            matches.push_back(name);
        }
    }
    if (matches.empty()) {
        return typed;
    }
    std::string common = matches.front();
    for (const std::string& name : matches) {
        std::size_t n = 0;
        while (n < common.size() && n < name.size() && common[n] == name[n]) {
            ++n;
        }
        common.resize(n);
    }
    return common.size() > typed.size() || matches.size() == 1 ? common : typed;
}

void CompleteCommandLine(ScriptState& state) {
    if (state.shell == nullptr || InputPending(state) || state.interpreter.running) {
        return;
    }
    std::vector<std::string> matches;
    const std::string typed = state.shell->CommandLine();
    const std::string completed = CompleteCommandName(TypedCommandNames(state), typed, matches);
    if (completed != typed) {
        state.shell->SetCommandLine(completed);
    }
    if (matches.size() > 1) {
        std::string shown;
        for (const std::string& name : matches) {
            if (shown.size() + name.size() + 1 > 120) {
                shown += " ...";
                break;
            }
            shown += shown.empty() ? name : " " + name;
        }
        state.shell->SetPrompt(shown);
    }
}

}  // namespace planorex

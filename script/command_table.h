// The statement words and the function names of the language, each bound to its procedure. Every
// subsystem registers its own words (Register...Commands); word comparison is exact.
#pragma once

#include <string>
#include <unordered_map>

#include "script/words.h"

namespace planorex {

// A statement word: words 1..count are its arguments.
using CommandHandler = void (*)(ScriptState& state, Words& words);
// A numeric function of an assignment (V = name args): its arguments are words 3, 4, ...
using NumericFunction = double (*)(ScriptState& state, Words& words);
// A string function of an assignment (S$ = name args): its arguments are words 3, 4, ...
using StringFunction = std::string (*)(ScriptState& state, Words& words);

// The words of a higher layer take that layer's state; registered as LayerWord<Word>, they are
// called with the program object, which derives from every layer's state.
template <class F>
struct WordSignature;
template <class Layer, class Result>
struct WordSignature<Result (*)(Layer&, Words&)> {
    using State = Layer;
};
template <auto Word>
auto LayerWord(ScriptState& state, Words& words) {
    using Layer = typename WordSignature<decltype(Word)>::State;
    return Word(static_cast<Layer&>(state), words);
}

struct CommandTable {
    std::unordered_map<std::string, CommandHandler> commands;
    std::unordered_map<std::string, NumericFunction> numericFunctions;
    std::unordered_map<std::string, StringFunction> stringFunctions;
};

inline void RegisterCommand(CommandTable& table, const std::string& word, CommandHandler handler) {
    table.commands[word] = handler;
}
inline void RegisterNumericFunction(CommandTable& table, const std::string& name, NumericFunction fn) {
    table.numericFunctions[name] = fn;
}
inline void RegisterStringFunction(CommandTable& table, const std::string& name, StringFunction fn) {
    table.stringFunctions[name] = fn;
}

}  // namespace planorex

// The state of the lowest layer: the drawing (system values and entity store), the host and the
// shell, the texts file and the program directory. Every higher layer's state derives from it, and
// the program object derives from them all, so a procedure takes the narrowest layer it needs.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/entity_store.h"
#include "core/picture_dialog.h"
#include "core/shell.h"
#include "core/system_values.h"
#include "core/texts_file.h"
#include "platform/host.h"

namespace planorex {

class Shell;

struct CoreState {
    CoreState() = default;
    CoreState(const CoreState&) = delete;
    CoreState& operator=(const CoreState&) = delete;

    Host* host = nullptr;    // the desktop host or the headless host
    Shell* shell = nullptr;  // the window (or the headless stand-in) that shows things
    SystemValues values;
    EntityStore store;  // entity list, undo mark, block list, current file name
    // Program directory in stored form, ending with a backslash.
    std::string programDirectory;
    // Command-line parameters of the program: 0 is its own path.
    std::vector<std::string> parameters;
    // Allocated at start-up: the working entity buffer in which importers and editing operations
    // assemble one record, and a spare buffer beside it.
    std::vector<std::uint8_t> workEntityBuffer;
    std::vector<std::uint8_t> spareBuffer;
    // The messages and hints of the texts file.
    Texts texts;
    // The picture dialog's mode, choice and choice row; the message boxes take their preset button
    // from the choice and leave the button chosen there.
    PictureDialog pictureDialog;
    // Set once the start-up script has run; cleared while a modal box is open, so that the timer
    // script and the automatic save wait.
    bool startupDone = false;
};

// A hook declared in a lower layer passes that layer's state; the program object derives from the
// state of every layer, so the layer that installs the hook takes the state back as its own.
template <class Layer, class Lower>
Layer& LayerState(Lower& state) {
    return static_cast<Layer&>(state);
}
template <class Layer, class Lower>
const Layer& LayerState(const Lower& state) {
    return static_cast<const Layer&>(state);
}

template <class F>
struct ProcedureLayer;
template <class Result, class Layer, class... Args>
struct ProcedureLayer<Result (*)(Layer&, Args...)> {
    using State = Layer;
};
// A procedure of a higher layer as the hook of a lower one: LayerHook<Procedure> takes the lower
// layer's state and passes the procedure the state of its own layer.
template <auto Procedure>
constexpr auto LayerHook = [](auto& state, auto&&... args) {
    using Layer = typename ProcedureLayer<decltype(Procedure)>::State;
    return Procedure(LayerState<std::remove_const_t<Layer>>(state), std::forward<decltype(args)>(args)...);
};

}  // namespace planorex

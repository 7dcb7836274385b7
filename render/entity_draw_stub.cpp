// Stand-in for the entity drawing until the renderer's own DrawEntity lands: hands the entity to the
// drawing hook of the view when one is installed, else draws nothing.
#include "render/entity_draw.h"
#include "script/program_state.h"

namespace planorex {

void DrawEntity(ProgramState& state, EntityRecord& entity, bool erase) {
    if (state.view.entityDrawing.drawEntity != nullptr) {
        state.view.entityDrawing.drawEntity(state, entity, erase);
    }
}

}  // namespace planorex

// Stand-in for the entity drawing until the renderer's own DrawEntity lands: draws nothing.
#include "render/entity_draw.h"

namespace planorex {

void DrawEntity(ProgramState&, EntityRecord&, bool) {}

}  // namespace planorex

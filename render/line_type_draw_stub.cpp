// Stand-in until the line types land: a line-typed line draws nothing.
#include "render/line_type_draw.h"

namespace planorex {

bool DrawLineType(ProgramState&, bool, const EntityRecord&) {
    return true;
}

}  // namespace planorex

// Stand-in until the dimension drawing lands: a dimension draws nothing.
#include "render/dimension_draw.h"

namespace planorex {

bool DrawDimension(ProgramState&, bool, const EntityRecord&) {
    return true;
}

}  // namespace planorex

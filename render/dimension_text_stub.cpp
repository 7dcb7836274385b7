// Stand-in until the dimension drawing places dimension texts: the stored position stays.
#include "render/dimension_text.h"

namespace planorex {

void PlaceDimensionText(ProgramState&, EntityRecord&) {}

}  // namespace planorex

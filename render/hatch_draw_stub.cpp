// Stand-in until the hatching lands: a hatch draws its closed outline only.
#include "core/entity_record.h"
#include "render/dash.h"
#include "render/hatch_draw.h"
#include "render/output_device.h"

namespace planorex {

bool DrawHatch(ProgramState& state, bool collect, const EntityRecord& hatch) {
    FlatPolyView poly{const_cast<EntityRecord*>(&hatch)};
    const int last = poly.lastVertex();
    ResetDash(state);
    Point2 previous = poly.vertex(0);
    for (int i = 1; i <= last + 1; ++i) {
        const Point2 p = poly.vertex(i <= last ? i : 0);
        if (i > last && p == poly.vertex(last)) {
            break;  // already closed
        }
        if (!EmitLine(state, collect, previous.x, previous.y, p.x, p.y)) {
            return false;
        }
        previous = p;
    }
    return true;
}

}  // namespace planorex

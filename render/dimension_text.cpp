// The default position of a dimension text: the middle of its dimension line (of the arc, for an
// angle), moved off the line by the text offset.
#include "render/dimension_text.h"

#include <cmath>
#include <numbers>

#include "core/entity_record.h"
#include "render/dimension_draw.h"
#include "render/dimension_format.h"
#include "render/geometry.h"
#include "render/render_state.h"

namespace planorex {

void PlaceDimensionText(RenderState& state, EntityRecord& dimension) {
    DimView d{&dimension};
    const std::uint8_t flags = d.dimFlags();
    if ((flags & 0x02) != 0) {
        return;  // placed by the user
    }
    const double offset = state.values.Real(kDimTextOffset);
    const Point2 s = d.lineStart();
    const Point2 e = d.lineEnd();
    if ((flags & 0x0C) == 0x0C) {
        Point2 c;
        if (IntersectLines(d.firstPoint(), s, e, d.secondPoint(), 0, c)) {
            // Half way along the counter-clockwise arc from S to E, outside it.
            const double from = Angle(s.x - c.x, s.y - c.y);
            double sweep = Angle(e.x - c.x, e.y - c.y) - from;
            if (sweep <= 0) {
                sweep += 2 * std::numbers::pi;
            }
            const double middle = from + sweep / 2;
            const double r = std::hypot(s.x - c.x, s.y - c.y) + offset;
            d.setTextPosition({c.x + r * std::cos(middle), c.y + r * std::sin(middle)});
            return;
        }
    }
    // Off the line on the side that is up for the text read along it.
    const double a = ReadableAngle(e.x - s.x, e.y - s.y);
    d.setTextPosition({(s.x + e.x) / 2 - offset * std::sin(a), (s.y + e.y) / 2 + offset * std::cos(a)});
}

}  // namespace planorex

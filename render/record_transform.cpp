// Record transformations on the body image: the defining points of each class, then its fix-ups.
#include "render/record_transform.h"

#include <cmath>
#include <numbers>

#include "core/entity_store.h"
#include "render/dimension_text.h"
#include "render/render_state.h"

namespace planorex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// An angle beyond a whole turn loses its whole turns toward zero.
double ReducedAngle(double angle) {
    return std::fabs(angle) > kTwoPi ? std::fmod(angle, kTwoPi) : angle;
}

// Horizontal justification bits 0..1: left (0) and right (2) change places.
std::uint8_t FlipHorizontal(std::uint8_t justify) {
    const int h = justify & 3;
    const int flipped = h == 0 ? 2 : h == 2 ? 0 : h;
    return static_cast<std::uint8_t>((justify & ~3) | flipped);
}

// Vertical justification bits 2..3: bottom (0) and top (3) change places.
std::uint8_t FlipVertical(std::uint8_t justify) {
    const int v = (justify >> 2) & 3;
    const int flipped = v == 0 ? 3 : v == 3 ? 0 : v;
    return static_cast<std::uint8_t>((justify & ~0x0C) | (flipped << 2));
}

void ScaleText(RenderState& state, EntityRecord& record, double sx, double sy, bool mirror) {
    TextView t{&record};
    double height = t.height() * sy;
    double charWidth = t.charWidth() * sx;
    double angle = t.angle();
    std::uint8_t justify = t.justify();
    if (state.values.Switch(kMirrorKeepsTextSigns) == 0) {
        if (sx < 0 || sy < 0) {
            height = std::fabs(height);
            charWidth = std::fabs(charWidth);
            bool horizontalFlip = sx < 0;
            bool verticalFlip = sy < 0;
            if (mirror) {
                if (std::fabs(std::cos(angle)) >= std::fabs(std::sin(angle))) {
                    angle = kTwoPi - angle;
                    (sx >= 0 ? horizontalFlip : verticalFlip) = false;
                } else {
                    angle = std::numbers::pi - angle;
                    (sy >= 0 ? horizontalFlip : verticalFlip) = false;
                }
                angle = ReducedAngle(angle);
            }
            if (horizontalFlip) {
                justify = FlipHorizontal(justify);
            }
            if (verticalFlip) {
                justify = FlipVertical(justify);
            }
        }
    } else if (mirror) {
        angle = ReducedAngle(kTwoPi - angle);
    }
    t.setHeight(height);
    t.setCharWidth(charWidth);
    t.setAngle(angle);
    t.setJustify(justify);
}

}  // namespace

void MoveRecord(EntityRecord& record, double dx, double dy) {
    ForEachPoint(record, [&](int offset) {
        record.SetReal(offset, record.Real(offset) + dx);
        record.SetReal(offset + 8, record.Real(offset + 8) + dy);
    });
}

void ScaleRecord(RenderState& state, EntityRecord& record, double ox, double oy, double cx, double cy,
                 double sx, double sy) {
    ForEachPoint(record, [&](int offset) {
        record.SetReal(offset, cx + sx * (record.Real(offset) + ox - cx));
        record.SetReal(offset + 8, cy + sy * (record.Real(offset + 8) + oy - cy));
    });
    const bool mirror = sx * sy < 0;
    SystemValues& values = state.values;
    switch (record.entityClass()) {
        case kClassDim: {
            DimView d{&record};
            const std::uint8_t flags = d.dimFlags();
            if (values.Switch(kScaleRecomputesDimValue) != 0) {
                if ((flags & 0x0C) != 0x0C && (flags & 0x01) == 0) {
                    const Point2 s = d.lineStart();
                    const Point2 e = d.lineEnd();
                    d.setReal(10, std::hypot(e.x - s.x, e.y - s.y));
                }
            } else {
                d.setDimFlags(static_cast<std::uint8_t>(flags | 0x01));
            }
            PlaceDimensionText(state, record);
            break;
        }
        case kClassInsert:
        case kClassDrawingRef: {
            // Both classes keep scaleX, scaleY and angle at body offsets 4, 12 and 20.
            static_assert(insert::kScaleX == drawing_ref::kScaleX && insert::kAngle == drawing_ref::kAngle);
            if (values.Switch(kScaleScalesInserts) != 0) {
                record.SetReal(insert::kScaleX, record.Real(insert::kScaleX) * sx);
                record.SetReal(insert::kScaleY, record.Real(insert::kScaleY) * sy);
                if (mirror) {
                    record.SetReal(insert::kAngle, ReducedAngle(kTwoPi - record.Real(insert::kAngle)));
                }
            }
            break;
        }
        case kClassText:
        case kClassAttDef:
            ScaleText(state, record, sx, sy, mirror);
            break;
        case kClassArc:
            if (mirror) {
                ArcView a{&record};
                const Point2 start = a.start();
                a.setStart(a.end());
                a.setEnd(start);
            }
            break;
        default:
            break;
    }
}

void RotateRecord(RenderState& state, EntityRecord& record, double cx, double cy, double a) {
    if (a == 0) {
        return;
    }
    const double c = std::cos(a);
    const double s = std::sin(a);
    ForEachPoint(record, [&](int offset) {
        const double x = record.Real(offset) - cx;
        const double y = record.Real(offset + 8) - cy;
        record.SetReal(offset, cx + x * c - y * s);
        record.SetReal(offset + 8, cy + x * s + y * c);
    });
    switch (record.entityClass()) {
        case kClassDim:
            PlaceDimensionText(state, record);
            break;
        case kClassInsert:
        case kClassDrawingRef:
            if (state.values.Switch(kRotateTurnsInserts) != 0) {
                record.SetReal(insert::kAngle, ReducedAngle(record.Real(insert::kAngle) + a));
            }
            break;
        case kClassText:
        case kClassAttDef:
            record.SetReal(text::kAngle, ReducedAngle(record.Real(text::kAngle) + a));
            break;
        default:
            break;
    }
}

}  // namespace planorex

// The kept extents: the box of the plain polylines and full circles, the list of the entities whose
// extents are worked out when wanted, and what makes the box again.
#include "core/kept_extents.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/entity_record.h"
#include "core/entity_store.h"
#include "core/system_values.h"

namespace planorex {

namespace {

enum class Kind {
    Nothing,   // the extents walk draws nothing of it
    Vertices,  // a plain polyline: its vertices
    Square,    // a full circle: its square
    Arc,       // an arc that is not a full circle
    Listed,    // worked out when wanted
};

Kind KindOf(const EntityRecord& record) {
    switch (record.entityClass()) {
        case kClassFlatPoly: {
            const std::uint8_t* body = record.body();
            const int last = body[poly::kLastVertex];
            // Point markers and hatches are listed; a line type is not drawn by the extents walk.
            if (last == 0 || (body[poly::kStyle] >= 8 && last >= 2)) {
                return Kind::Listed;
            }
            return Kind::Vertices;
        }
        case kClassArc:
            return std::memcmp(record.body() + arc::kStart, record.body() + arc::kEnd, 16) == 0 ? Kind::Square
                                                                                                : Kind::Arc;
        case kClassText:
        case kClassAttDef:
        case kClassDim:
        case kClassInsert:
        case kClassDrawingRef:
            return Kind::Listed;
        default:
            return Kind::Nothing;  // space polylines, bitmap references
    }
}

// The square of a full circle as the extents walk takes it (the radius in extended precision).
// False when it is better worked out by the walk: a side of zero (whose sign the walk's order
// decides) or a coordinate that is not finite.
bool CircleSquare(const EntityRecord& record, std::array<double, 4>& box) {
    const Point2 centre = record.PointAt(arc::kCentre);
    const Point2 start = record.PointAt(arc::kStart);
    const long double dx = static_cast<long double>(start.x) - centre.x;
    const long double dy = static_cast<long double>(start.y) - centre.y;
    const double r = static_cast<double>(std::sqrt(dx * dx + dy * dy));
    box = {std::fmin(centre.x - r, centre.x + r), std::fmin(centre.y - r, centre.y + r),
           std::fmax(centre.x - r, centre.x + r), std::fmax(centre.y - r, centre.y + r)};
    for (double side : box) {
        if (side == 0 || !std::isfinite(side)) {
            return false;
        }
    }
    return true;
}

// The vertices of a plain polyline into the box as the extents walk takes them: a value that is
// not a number is passed over, of two equal values the first stays.
void TakeVertices(KeptExtents& kept, const EntityRecord& record) {
    const std::uint8_t* body = record.body();
    const int last = body[poly::kLastVertex];
    std::array<double, 4>& s = kept.sides;
    for (int i = 0; i <= last; ++i) {
        const std::uint8_t* vertex = body + poly::kVertices + poly::kFlatVertexSize * i;
        const double x = LoadReal(vertex);
        const double y = LoadReal(vertex + 8);
        s[0] = x < s[0] ? x : s[0];
        s[2] = x > s[2] ? x : s[2];
        s[1] = y < s[1] ? y : s[1];
        s[3] = y > s[3] ? y : s[3];
        if (x == 0) {
            (std::signbit(x) ? kept.negativeZero : kept.positiveZero)[0] = true;
        }
        if (y == 0) {
            (std::signbit(y) ? kept.negativeZero : kept.positiveZero)[1] = true;
        }
    }
}

// Whether a polyline reaches a side of the box (its going may shrink it).
bool VerticesReachSide(const KeptExtents& kept, const EntityRecord& record) {
    const std::uint8_t* body = record.body();
    const int last = body[poly::kLastVertex];
    const std::array<double, 4>& s = kept.sides;
    for (int i = 0; i <= last; ++i) {
        const std::uint8_t* vertex = body + poly::kVertices + poly::kFlatVertexSize * i;
        const double x = LoadReal(vertex);
        const double y = LoadReal(vertex + 8);
        if (x <= s[0] || x >= s[2] || y <= s[1] || y >= s[3]) {
            return true;
        }
    }
    return false;
}

void List(KeptExtents& kept, const EntityRecord& record) {
    kept.listed.insert(&record);
    if (kept.listed.size() > kMostListedEntities) {
        kept.known = false;
        kept.listed.clear();
    }
}

// An arc that a walk making the box again sorts out at its end, with its outer box.
struct PendingArc {
    const EntityRecord* record;
    std::array<double, 4> box;
};

// Adds a record that is not erased. An arc is listed unless it lies well inside the box; a walk
// that makes the box again gives `arcs` for those that may still come to lie inside.
void Add(KeptExtents& kept, const EntityRecord& record, std::vector<PendingArc>* arcs) {
    if (kept.layerOff[record.layer()]) {
        ++kept.onLayersOff;
        return;
    }
    switch (KindOf(record)) {
        case Kind::Nothing:
            return;
        case Kind::Vertices:
            TakeVertices(kept, record);
            return;
        case Kind::Square: {
            std::array<double, 4> box;
            if (!CircleSquare(record, box)) {
                List(kept, record);
                return;
            }
            std::array<double, 4>& s = kept.sides;
            s[0] = std::fmin(s[0], box[0]);
            s[1] = std::fmin(s[1], box[1]);
            s[2] = std::fmax(s[2], box[2]);
            s[3] = std::fmax(s[3], box[3]);
            return;
        }
        case Kind::Arc: {
            std::array<double, 4> box;
            if (!ArcOuterBox(record, box)) {
                List(kept, record);
            } else if (!WellInside(kept, box)) {
                if (arcs != nullptr) {
                    arcs->push_back({&record, box});
                } else {
                    List(kept, record);
                }
            }
            return;
        }
        case Kind::Listed:
            List(kept, record);
            return;
    }
}

void TakeLayers(KeptExtents& kept, const SystemValues& values) {
    for (int layer = 0; layer < 256; ++layer) {
        kept.layerOff[static_cast<std::size_t>(layer)] = (values.LayerWord(layer) & kLayerOff) != 0;
    }
}

void Empty(KeptExtents& kept) {
    kept.known = true;
    kept.sides = {3.39e38, 3.39e38, -3.39e38, -3.39e38};
    kept.positiveZero = {};
    kept.negativeZero = {};
    kept.listed.clear();
    kept.onLayersOff = 0;
    kept.lastAdded = nullptr;
}

}  // namespace

bool ArcOuterBox(const EntityRecord& arc, std::array<double, 4>& box) {
    const Point2 c = arc.PointAt(arc::kCentre);
    const Point2 s = arc.PointAt(arc::kStart);
    const Point2 e = arc.PointAt(arc::kEnd);
    for (double v : {c.x, c.y, s.x, s.y, e.x, e.y}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e300) {
            return false;
        }
    }
    // The polyline's inner vertices turn the start about the centre step by step, each step within
    // a few units in the last place; the margin is far wider than what 252 steps can gather.
    const double dx = s.x - c.x;
    const double dy = s.y - c.y;
    const double r = std::sqrt(dx * dx + dy * dy);  // within a few units in the last place
    const double margin = r * 1e-9 + (std::fabs(c.x) + std::fabs(c.y) + r) * 1e-13 + 1e-300;
    const double reach = r + margin;
    box = {std::fmin(c.x - reach, e.x), std::fmin(c.y - reach, e.y), std::fmax(c.x + reach, e.x),
           std::fmax(c.y + reach, e.y)};
    return true;
}

bool WellInside(const KeptExtents& kept, const std::array<double, 4>& box) {
    const std::array<double, 4>& s = kept.sides;
    return box[0] > s[0] && box[1] > s[1] && box[2] < s[2] && box[3] < s[3];
}

void KeepAdded(EntityStore& store, const EntityRecord& record) {
    KeptExtents& kept = store.kept;
    if (!kept.known || record.Has(kErased)) {
        return;
    }
    kept.lastAdded = &record;
    kept.sidesBefore = kept.sides;
    kept.positiveZeroBefore = kept.positiveZero;
    kept.negativeZeroBefore = kept.negativeZero;
    kept.onLayersOffBefore = kept.onLayersOff;
    Add(kept, record, nullptr);
}

void KeepRemoved(EntityStore& store, const EntityRecord& record) {
    KeptExtents& kept = store.kept;
    const bool wasListed = kept.listed.erase(&record) != 0;
    if (!kept.known || record.Has(kErased)) {
        return;
    }
    if (&record == kept.lastAdded) {
        // Nothing was added since: what the record added goes with it.
        kept.sides = kept.sidesBefore;
        kept.positiveZero = kept.positiveZeroBefore;
        kept.negativeZero = kept.negativeZeroBefore;
        kept.onLayersOff = kept.onLayersOffBefore;
        kept.lastAdded = nullptr;
        return;
    }
    if (wasListed) {
        return;
    }
    if (kept.layerOff[record.layer()]) {
        --kept.onLayersOff;
        return;
    }
    bool reaches = false;
    switch (KindOf(record)) {
        case Kind::Vertices:
            reaches = VerticesReachSide(kept, record);
            break;
        case Kind::Square: {
            std::array<double, 4> box;
            reaches = !CircleSquare(record, box) || !WellInside(kept, box);
            break;
        }
        default:
            // An arc that is not listed lies well inside; the other kinds are listed or draw nothing.
            break;
    }
    if (reaches) {
        ForgetKeptExtents(store);
    }
}

void ForgetKeptExtents(EntityStore& store) {
    store.kept.known = false;
    store.kept.listed.clear();
    store.kept.lastAdded = nullptr;
}

void StartKeptExtents(EntityStore& store, const SystemValues& values) {
    Empty(store.kept);
    TakeLayers(store.kept, values);
}

void ClearKeptExtents(EntityStore& store) {
    Empty(store.kept);
}

bool RebuildKeptExtents(EntityStore& store, const SystemValues& values) {
    KeptExtents& kept = store.kept;
    Empty(kept);
    TakeLayers(kept, values);
    ++kept.rebuilds;
    std::vector<PendingArc> arcs;
    for (const EntityRecord* e = store.head; e != nullptr; e = e->next) {
        const auto here = reinterpret_cast<std::uintptr_t>(e);
        const auto next = reinterpret_cast<std::uintptr_t>(e->next);
        if (next != 0) {
            // Records made one after another lie one after another: memory further along the
            // walk's direction is fetched before it is reached.
            const std::uintptr_t ahead = next < here ? here - 2048 : here + 2048;
            __builtin_prefetch(reinterpret_cast<const void*>(next));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead));
        }
        if (e->Has(kErased)) {
            continue;
        }
        Add(kept, *e, &arcs);
        if (!kept.known) {
            return false;
        }
    }
    for (const PendingArc& arc : arcs) {
        if (!WellInside(kept, arc.box)) {
            List(kept, *arc.record);
            if (!kept.known) {
                return false;
            }
        }
    }
    return true;
}

bool KeptLayersMatch(const KeptExtents& kept, const SystemValues& values) {
    for (int layer = 0; layer < 256; ++layer) {
        if (kept.layerOff[static_cast<std::size_t>(layer)] != ((values.LayerWord(layer) & kLayerOff) != 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace planorex

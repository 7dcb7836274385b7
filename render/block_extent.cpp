// Block extents: computed from the members, nested blocks through their own extents.
#include "render/block_extent.h"

#include <algorithm>
#include <cmath>

#include "core/blocks.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "render/entity_draw_state.h"
#include "render/render_state.h"

namespace planorex {

namespace {

constexpr int kSwitchRotateTurnsInserts = 25;
constexpr int kSwitchScaleScalesInserts = 26;

void Take(BlockExtent& e, bool& empty, double x, double y) {
    if (empty) {
        e.xmin = e.xmax = x;
        e.ymin = e.ymax = y;
        empty = false;
        return;
    }
    e.xmin = std::min(e.xmin, x);
    e.xmax = std::max(e.xmax, x);
    e.ymin = std::min(e.ymin, y);
    e.ymax = std::max(e.ymax, y);
}

PlacedBox Place(const BlockExtent& e, Point2 base, Point2 position, double sx, double sy, double angle) {
    const double c = angle == 0 ? 1 : std::cos(angle);
    const double s = angle == 0 ? 0 : std::sin(angle);
    PlacedBox box;
    bool first = true;
    for (int corner = 0; corner < 4; ++corner) {
        const double qx = ((corner & 1) != 0 ? e.xmax : e.xmin) - base.x;
        const double qy = ((corner & 2) != 0 ? e.ymax : e.ymin) - base.y;
        const double x = qx * sx;
        const double y = qy * sy;
        const double px = position.x + x * c - y * s;
        const double py = position.y + x * s + y * c;
        if (first) {
            box = {px, py, px, py};
            first = false;
        } else {
            box.xmin = std::min(box.xmin, px);
            box.xmax = std::max(box.xmax, px);
            box.ymin = std::min(box.ymin, py);
            box.ymax = std::max(box.ymax, py);
        }
    }
    return box;
}

class ExtentComputer {
  public:
    ExtentComputer(RenderState& state, BlockExtentCache& cache) : state_(state), cache_(cache) {}

    const BlockExtent& Of(const BlockDef& block, int depth) {
        if (cache_.state.size() <= block.id) {
            cache_.state.resize(block.id + 1, 0);
            cache_.extents.resize(block.id + 1);
        }
        if (cache_.state[block.id] == 2) {
            return cache_.extents[block.id];
        }
        if (cache_.state[block.id] == 1 || depth >= kMaxInsertNesting) {
            static const BlockExtent kUnknown;
            return kUnknown;  // a block that uses itself, or one nested too deeply to be drawn
        }
        cache_.state[block.id] = 1;
        BlockExtent e = Compute(block, depth);
        cache_.extents[block.id] = e;
        cache_.state[block.id] = 2;
        return cache_.extents[block.id];
    }

  private:
    BlockExtent Compute(const BlockDef& block, int depth) {
        BlockExtent e;
        e.known = true;
        e.exact = true;
        bool empty = true;
        for (const EntityRecord* m = block.entities; m != nullptr; m = m->next) {
            const std::uint8_t* body = m->body();
            e.layers.set(m->layer());
            switch (m->entityClass()) {
                case kClassFlatPoly: {
                    const int last = body[poly::kLastVertex];
                    if (last == 0 || body[poly::kLineType] != 0) {
                        return {};  // point markers and line types reach beyond the vertices
                    }
                    if (body[poly::kStyle] >= 8 && last >= 2) {
                        e.exact = false;  // a hatch stays within its vertices
                    }
                    for (int i = 0; i <= last; ++i) {
                        const Point2 p = m->PointAt(poly::kVertices + poly::kFlatVertexSize * i);
                        Take(e, empty, p.x, p.y);
                    }
                    break;
                }
                case kClassArc: {
                    const Point2 c = m->PointAt(arc::kCentre);
                    const Point2 s = m->PointAt(arc::kStart);
                    const double r = std::hypot(s.x - c.x, s.y - c.y);
                    Take(e, empty, c.x - r, c.y - r);
                    Take(e, empty, c.x + r, c.y + r);
                    e.exact = false;
                    break;
                }
                case kClassInsert: {
                    const InsertView view{const_cast<EntityRecord*>(m)};
                    const BlockDef* used = BlockOf(state_.store, *m);
                    if (used == nullptr) {
                        break;  // draws nothing
                    }
                    // Nested members follow the insert only while rotation and scaling carry over to
                    // inserts; a turned nested insert would be drawn other than its box composes.
                    if (!cache_.turnsAndScalesInserts || view.angle() != 0) {
                        return {};
                    }
                    const BlockExtent& inner = Of(*used, depth + 1);
                    if (!inner.known) {
                        return {};
                    }
                    if (inner.layers.none()) {
                        break;  // an empty block
                    }
                    if (!inner.exact || view.scaleX() < 0 || view.scaleY() < 0) {
                        e.exact = false;
                    }
                    std::bitset<256> innerLayers = inner.layers;
                    if (innerLayers.test(0) && m->layer() != 0) {
                        innerLayers.reset(0);
                        innerLayers.set(m->layer());
                    }
                    e.layers |= innerLayers;
                    const PlacedBox box =
                        Place(inner, used->base, view.position(), view.scaleX(), view.scaleY(), 0.0);
                    Take(e, empty, box.xmin, box.ymin);
                    Take(e, empty, box.xmax, box.ymax);
                    break;
                }
                default:
                    return {};  // texts, attributes, dimensions, references: not boxed here
            }
        }
        if (empty) {
            e.layers.reset();  // nothing to draw
        }
        return e;
    }

    RenderState& state_;
    BlockExtentCache& cache_;
};

}  // namespace

const BlockExtent* KnownBlockExtent(RenderState& state, const BlockDef& block) {
    BlockExtentCache& cache = state.drawingState.blockExtents;
    const bool carries = state.values.Switch(kSwitchRotateTurnsInserts) != 0 &&
                         state.values.Switch(kSwitchScaleScalesInserts) != 0;
    if (cache.generation != state.store.blockGeneration || cache.turnsAndScalesInserts != carries) {
        cache.generation = state.store.blockGeneration;
        cache.turnsAndScalesInserts = carries;
        cache.state.assign(cache.state.size(), 0);
    }
    // Sized for every block id at once, so that no entry moves while nested blocks are computed.
    if (cache.state.size() < state.store.blockById.size()) {
        cache.state.resize(state.store.blockById.size(), 0);
        cache.extents.resize(state.store.blockById.size());
    }
    ExtentComputer computer(state, cache);
    const BlockExtent& e = computer.Of(block, 0);
    return e.known ? &e : nullptr;
}

PlacedBox PlaceExtent(const BlockExtent& extent, const BlockDef& block, const EntityRecord& insert) {
    const InsertView view{const_cast<EntityRecord*>(&insert)};
    return Place(extent, block.base, view.position(), view.scaleX(), view.scaleY(), view.angle());
}

}  // namespace planorex

// The drawing's extents kept up to date as entities come and go, so that a zoom to the extents
// needs no walk over the drawing.
//
// What is kept is the box of the entities whose extents follow from their record alone: plain
// polylines (their vertices) and full circles (their square). Every other entity that the extents
// walk draws is listed, and the renderer works out its extents when the box is wanted: texts,
// dimensions, hatches, point markers, inserts and drawing references (their extents follow fonts,
// settings, blocks and files), and the arcs whose box is not well inside the kept box (an arc's
// polyline follows the view's scale). The box grows as entities come; when an entity that reaches
// its border goes, the box may have shrunk and is made again by a walk the next time it is wanted.
// Layers switched off or on since the box was made make it again too.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>

namespace planorex {

struct EntityRecord;
struct EntityStore;
struct SystemValues;

struct KeptExtents {
    // Off: nothing is known, and the next use walks the drawing. A new store is empty and known.
    bool known = true;
    // xmin, ymin, xmax, ymax of the kept entities, from the same start as the extents walk's box.
    std::array<double, 4> sides{3.39e38, 3.39e38, -3.39e38, -3.39e38};
    // Whether a kept entity had a coordinate of +0 or of -0 in x (index 0) or y (index 1): the walk
    // keeps the zero it meets first, so a side of zero met with both signs is left to the walk.
    std::array<bool, 2> positiveZero{};
    std::array<bool, 2> negativeZero{};
    // The layers switched off when the box was made; the entities on them are not in it.
    std::array<bool, 256> layerOff{};
    // Entities (not erased, on layers that are on) whose extents are worked out when wanted.
    std::unordered_set<const EntityRecord*> listed;
    // Entities not erased on layers that are off (the zoom's warning asks about them).
    long onLayersOff = 0;
    // The record added last and what was kept before it, so that its going at once (a piece drawn
    // and dropped, the newest entity erased, a creation undone) takes back exactly what it added.
    const EntityRecord* lastAdded = nullptr;
    std::array<double, 4> sidesBefore{};
    std::array<bool, 2> positiveZeroBefore{};
    std::array<bool, 2> negativeZeroBefore{};
    long onLayersOffBefore = 0;
    // How often the box was made by a walk.
    long rebuilds = 0;
};

// More listed entities than this are not worth keeping: the extents walk is then as quick.
constexpr std::size_t kMostListedEntities = 65536;

// A record joined the entity list, or an erased one came back.
void KeepAdded(EntityStore& store, const EntityRecord& record);
// A record (not yet flagged erased) is leaving the entity list, is being erased or is about to
// change. Harmless for a record that was never in the list.
void KeepRemoved(EntityStore& store, const EntityRecord& record);
// Anything else that may change the extents: the box is made again when it is next wanted.
void ForgetKeptExtents(EntityStore& store);
// The box of an empty drawing with the layers of `values`.
void StartKeptExtents(EntityStore& store, const SystemValues& values);
// The box of an empty drawing, with the layers the box was made with.
void ClearKeptExtents(EntityStore& store);
// Makes the box again by a walk over the entity list. False (and nothing known) when too many
// entities would have to be listed.
bool RebuildKeptExtents(EntityStore& store, const SystemValues& values);
// True when the layers switched off are those the box was made with.
bool KeptLayersMatch(const KeptExtents& kept, const SystemValues& values);
// The outer box of an arc that is not a full circle: its polyline lies inside at any scale. False
// when a coordinate is not finite.
bool ArcOuterBox(const EntityRecord& arc, std::array<double, 4>& box);
// Whether a box lies inside the kept box without reaching any of its sides.
bool WellInside(const KeptExtents& kept, const std::array<double, 4>& box);

}  // namespace planorex

// The shared redraw walk. The calling thread first gathers the entities of the walk; the pool then
// works out parts of them at once. On the screen a part queues the strokes of its common entities in
// its own bands and notes every other entity (a "barrier") with the sizes its bands had then; the
// parts' bands are drawn band by band, part after part, and each barrier is drawn by the calling
// thread through the entity drawing when everything before it is on the canvas. On the extents
// device a part widens a box of its own.
//
// The state a barrier's drawing starts from (pen, dash phase, the canvas's pen position) is the one
// the common entity drawn last before it left: that entity is drawn once more just before the
// barrier, which changes no pixel, as nothing after it is on the canvas yet.
#include "render/shared_redraw.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/arc_polyline.h"
#include "core/entity_record.h"
#include "platform/raster_canvas.h"
#include "platform/work_pool.h"
#include "render/entity_draw.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/raster_strokes.h"
#include "render/stroke_bands.h"
#include "render/view.h"
#include "render/render_state.h"

namespace planorex {

namespace {

// Entities a part works out: enough that a part's work dwarfs handing it out, few enough that the
// parts keep every thread busy to the end.
constexpr std::size_t kPartEntities = 4096;
// Below this many entities the walk alone is as quick.
constexpr std::size_t kSmallestSharedWalk = 16384;
// Below this many queued strokes the calling thread draws them itself.
constexpr std::size_t kSmallestSharedDrawing = 16384;

// What a run of common entities does to one side of the extents box: it replaces the side by its
// furthest value only when that lies beyond it, by the first entity's value, so that of +0 and -0 the
// one that came first stays (the way the polyline's extents compare).
struct SideEffect {
    bool any = false;
    double value = 0;  // the furthest value, as the first entity with it gave it
};
// xmin, ymin, xmax, ymax.
using ExtentsEffect = std::array<SideEffect, 4>;

// Takes a value into one side's effect, a lower side (smaller) or an upper one; a value that is not
// a number changes nothing.
inline void TakeSideValue(SideEffect& side, double v, bool lower) {
    if (v == v && (!side.any || (lower ? v < side.value : v > side.value))) {
        side.any = true;
        side.value = v;
    }
}

// The box after a run of common entities with this effect.
void ApplyEffect(const ExtentsEffect& effect, ExtentsBox& box) {
    double* sides[4] = {&box.xmin, &box.ymin, &box.xmax, &box.ymax};
    for (int k = 0; k < 4; ++k) {
        const SideEffect& side = effect[static_cast<std::size_t>(k)];
        double& s = *sides[k];
        if (side.any && (k < 2 ? side.value < s : side.value > s)) {
            s = side.value;
        }
    }
}

// What one part found. Entity numbers count in the gathered list.
struct PartResult {
    std::vector<const EntityRecord*> entities;  // kPartEntities, the last part fewer
    StrokeBands bands;
    std::vector<std::size_t> barriers;
    // For each barrier: the common entity drawn last before it within the part and after the
    // barrier before it, or -1.
    std::vector<std::ptrdiff_t> replays;
    // For each barrier: the size of every band before it.
    std::vector<std::uint32_t> marks;
    // The common entity drawn last after the part's last barrier (or in the whole part), or -1.
    std::ptrdiff_t tail = -1;
    // Extents: what the common entities before each barrier, and after the last, do to the box.
    std::vector<ExtentsEffect> effects;
};

struct Workspace {
    std::vector<const EntityRecord*> entities;
    std::vector<std::unique_ptr<PartResult>> partResults;
    std::vector<PartResult*> parts;  // the results, for the threads
    std::size_t lastPartCount = 0;   // the parts the last walk filled
    bool walking = false;
    std::array<ExtendedLineTables, 2> tables;  // the last used first
};

Workspace& SharedWorkspace() {
    static Workspace workspace;
    return workspace;
}

// What the parts read; nothing of it changes while they run (but the gathering).
struct WalkContext {
    const RenderState* state = nullptr;
    Workspace* workspace = nullptr;
    PartResult* const* parts = nullptr;
    std::size_t partSlots = 0;  // parts made before the gathering starts
    // The gathering: the parts filled so far, and whether it has ended (every part filled, or the
    // slots used up at `stoppedAt`).
    std::atomic<std::size_t> readyParts{0};
    std::atomic<bool> gathered{false};
    std::atomic<std::size_t> nextPart{0};
    // Set while the gathered entities are mostly of other kinds: the parts are then left alone
    // until the walk is known to be shared.
    std::atomic<bool> holdParts{false};
    const EntityRecord* stoppedAt = nullptr;
    std::size_t common = 0;  // plain polylines and arcs among the gathered, as far as their class tells
    const ExtendedLineTables* tables = nullptr;
    bool extents = false;
    bool showHidden = false;
    bool renderingPreview = false;
    double pixelSize = 1;
    int fixedSegments = 0;
    int width = 0;
    int height = 0;
};

inline double VertexX(const std::uint8_t* body, int i) {
    return LoadReal(body + poly::kVertices + poly::kFlatVertexSize * i);
}
inline double VertexY(const std::uint8_t* body, int i) {
    return LoadReal(body + poly::kVertices + poly::kFlatVertexSize * i + 8);
}

// A vertex as the polyline's extents take it.
inline void TakeVertex(ExtentsEffect& effect, double x, double y) {
    TakeSideValue(effect[0], x, true);
    TakeSideValue(effect[1], y, true);
    TakeSideValue(effect[2], x, false);
    TakeSideValue(effect[3], y, false);
}

enum class Outcome { Nothing, Drawn, Barrier };

// One entity of a part on the screen, as the dispatcher would draw it: passed over (layer off, beside
// the window), its strokes queued (a plain polyline or an arc with a thin solid pen), or a barrier.
Outcome ScreenEntity(const WalkContext& c, const EntityRecord& e, StrokeBands& bands, double* xy) {
    const std::uint8_t entityClass = e.entityClass();
    if (entityClass != kClassFlatPoly && entityClass != kClassArc) {
        return Outcome::Barrier;
    }
    const RenderState& state = *c.state;
    if ((state.values.LayerWord(e.layer()) & kLayerOff) != 0 && !c.showHidden) {
        return Outcome::Nothing;
    }
    const std::uint8_t* body = e.body();
    if (entityClass == kClassFlatPoly) {
        const int last = body[poly::kLastVertex];
        if (last == 0 || (body[poly::kStyle] >= 8 && last >= 2) || body[poly::kLineType] != 0) {
            return Outcome::Barrier;  // point markers, hatches, line types
        }
    }
    if (OutsideCanvasWindow(state.output, e)) {
        return Outcome::Nothing;
    }
    EntityPen pen;
    ChooseEntityPen(state.values, PenSourceFromBody(body), false, false, c.renderingPreview, pen);
    if (!pen.simplePen || pen.lineStyle != 1) {
        return Outcome::Barrier;
    }
    if (!bands.SetColour(pen.colour)) {
        return Outcome::Barrier;  // a part of more colours than its palette holds
    }
    const ClipWindow& window = state.output.screenWindow;
    const ExtendedLineTables& tables = *c.tables;
    if (entityClass == kClassFlatPoly) {
        const int count = body[poly::kLastVertex] + 1;
        const std::uint8_t* vertices = body + poly::kVertices;
        const double* points = reinterpret_cast<const double*>(vertices);
        if (reinterpret_cast<std::uintptr_t>(vertices) % alignof(double) != 0) {
            std::memcpy(xy, vertices, sizeof(double) * 2 * static_cast<std::size_t>(count));
            points = xy;
        }
        QueueScreenStrokes(bands, tables, c.width, c.height, window, points, AllJoined(), count);
    } else {
        const int last = ArcPolylineVertices(e, c.pixelSize, c.fixedSegments, xy);
        QueueScreenStrokes(bands, tables, c.width, c.height, window, xy, AllJoined(), last + 1);
    }
    return Outcome::Drawn;
}

// One entity of a part on the extents device: passed over, its vertices or square taken into the
// part's box, or a barrier.
Outcome ExtentsEntity(const WalkContext& c, const EntityRecord& e, ExtentsEffect& effect, double* xy) {
    const std::uint8_t entityClass = e.entityClass();
    if (entityClass != kClassFlatPoly && entityClass != kClassArc) {
        return Outcome::Barrier;
    }
    const RenderState& state = *c.state;
    if ((state.values.LayerWord(e.layer()) & kLayerOff) != 0 && !c.showHidden) {
        return Outcome::Nothing;
    }
    const std::uint8_t* body = e.body();
    if (entityClass == kClassFlatPoly) {
        const int last = body[poly::kLastVertex];
        if (last == 0 || (body[poly::kStyle] >= 8 && last >= 2)) {
            return Outcome::Barrier;  // point markers, hatches
        }
        for (int i = 0; i <= last; ++i) {
            TakeVertex(effect, VertexX(body, i), VertexY(body, i));
        }
        return Outcome::Drawn;
    }
    if (std::memcmp(body + arc::kStart, body + arc::kEnd, 16) == 0) {
        // A full circle: its square, the radius in extended precision.
        const Point2 centre = e.PointAt(arc::kCentre);
        const Point2 start = e.PointAt(arc::kStart);
        const long double dx = static_cast<long double>(start.x) - centre.x;
        const long double dy = static_cast<long double>(start.y) - centre.y;
        const double r = static_cast<double>(std::sqrt(dx * dx + dy * dy));
        // DrawLine takes the square through fmin and fmax, which may choose either of +0 and -0 (the
        // compiler may even swap their arguments): a square with a zero side is drawn in its place.
        const double sides[4] = {std::fmin(centre.x - r, centre.x + r), std::fmin(centre.y - r, centre.y + r),
                                 std::fmax(centre.x - r, centre.x + r),
                                 std::fmax(centre.y - r, centre.y + r)};
        if (sides[0] == 0 || sides[1] == 0 || sides[2] == 0 || sides[3] == 0) {
            return Outcome::Barrier;
        }
        for (int k = 0; k < 4; ++k) {
            TakeSideValue(effect[static_cast<std::size_t>(k)], sides[k], k < 2);
        }
        return Outcome::Drawn;
    }
    const int last = ArcPolylineVertices(e, c.pixelSize, c.fixedSegments, xy);
    for (int i = 0; i <= last; ++i) {
        TakeVertex(effect, xy[2 * i], xy[2 * i + 1]);
    }
    return Outcome::Drawn;
}

void WorkOutPart(const WalkContext& c, std::size_t partNumber) {
    PartResult& part = *c.parts[partNumber];
    part.bands.Reset(c.height);
    part.barriers.clear();
    part.replays.clear();
    part.marks.clear();
    part.effects.clear();
    ExtentsEffect effect{};
    const int bandCount = part.bands.BandCount();
    alignas(16) double xy[2 * kMaxVertices];
    std::ptrdiff_t lastDrawn = -1;
    const std::size_t begin = partNumber * kPartEntities;
    const std::size_t end = begin + part.entities.size();
    const EntityRecord* const* entities = part.entities.data() - begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (i + 8 < end) {
            __builtin_prefetch(entities[i + 8]);
        }
        const EntityRecord& e = *entities[i];
        const Outcome outcome =
            c.extents ? ExtentsEntity(c, e, effect, xy) : ScreenEntity(c, e, part.bands, xy);
        if (outcome == Outcome::Drawn) {
            lastDrawn = static_cast<std::ptrdiff_t>(i);
        } else if (outcome == Outcome::Barrier) {
            part.barriers.push_back(i);
            part.replays.push_back(lastDrawn);
            for (int band = 0; band < bandCount; ++band) {
                part.marks.push_back(static_cast<std::uint32_t>(part.bands.Size(band)));
            }
            lastDrawn = -1;
            if (c.extents) {
                part.effects.push_back(effect);
                effect = ExtentsEffect{};
            }
        }
    }
    part.tail = lastDrawn;
    if (c.extents) {
        part.effects.push_back(effect);
    }
}

// Walks the entity list from `from` and fills the parts from `firstPart` on, up to the slots there
// are; publishes each filled part. Returns the record it stopped at (null: the end of the list).
const EntityRecord* Gather(WalkContext& c, const EntityRecord* from, std::size_t firstPart,
                           std::size_t slots) {
    Workspace& w = *c.workspace;
    std::size_t partNumber = firstPart;
    PartResult* part = partNumber < slots ? c.parts[partNumber] : nullptr;
    if (part != nullptr) {
        part->entities.clear();
    }
    const EntityRecord* e = from;
    for (; e != nullptr && part != nullptr; e = e->next) {
        // Records made one after another lie one after another, the newest first in the list: the
        // memory further along is fetched well before it is reached.
        const auto here = reinterpret_cast<std::uintptr_t>(e);
        const auto next = reinterpret_cast<std::uintptr_t>(e->next);
        if (next != 0) {
            const std::uintptr_t ahead = next < here ? here - 2048 : here + 2048;
            __builtin_prefetch(reinterpret_cast<const void*>(next));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead));
        }
        if (e->Has(kErased)) {
            continue;
        }
        w.entities.push_back(e);
        part->entities.push_back(e);
        const std::uint8_t entityClass = e->entityClass();
        c.common += entityClass == kClassFlatPoly || entityClass == kClassArc ? 1 : 0;
        if (part->entities.size() == kPartEntities) {
            c.holdParts.store(c.common < w.entities.size() / 2, std::memory_order_relaxed);
            c.readyParts.store(++partNumber, std::memory_order_release);
            part = partNumber < slots ? c.parts[partNumber] : nullptr;
            if (part != nullptr) {
                part->entities.clear();
            }
        }
    }
    if (part != nullptr && !part->entities.empty()) {
        c.readyParts.store(++partNumber, std::memory_order_release);
    }
    return e;
}

// The first job: one task walks the list and fills the parts while the others (and it, once done)
// work them out as they come.
// A thread waiting for the gathering: a few pauses, then short sleeps (the gathering of a part takes
// some tens of microseconds; yielding again and again would take the processor from it).
inline void WaitForGathering(int& rounds) {
    if (++rounds < 64) {
#if defined(__SSE2__)
        _mm_pause();
#endif
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

void GatherAndWorkOut(void* context, int task, int) {
    WalkContext& c = *static_cast<WalkContext*>(context);
    if (task == 0) {
        c.stoppedAt = Gather(c, c.state->store.head, 0, c.partSlots);
        c.gathered.store(true, std::memory_order_release);
    }
    int rounds = 0;
    for (;;) {
        while (c.holdParts.load(std::memory_order_relaxed)) {
            if (c.gathered.load(std::memory_order_acquire)) {
                return;  // what is left waits for the decision
            }
            WaitForGathering(rounds);
        }
        const std::size_t partNumber = c.nextPart.fetch_add(1, std::memory_order_relaxed);
        while (partNumber >= c.readyParts.load(std::memory_order_acquire)) {
            if (c.gathered.load(std::memory_order_acquire) &&
                partNumber >= c.readyParts.load(std::memory_order_acquire)) {
                return;
            }
            WaitForGathering(rounds);
        }
        WorkOutPart(c, partNumber);
    }
}

// The second job, for the parts left after the first (held, or filled after its slots ran out).
struct LaterParts {
    WalkContext* context;
    std::size_t first;
};
void WorkOutLaterPart(void* context, int task, int) {
    const LaterParts& later = *static_cast<const LaterParts*>(context);
    WorkOutPart(*later.context, later.first + static_cast<std::size_t>(task));
}

// Drawing the parts' bands onto the canvas: per band, the strokes of the parts from `firstPart` on,
// from where each was drawn up to, to its end, for the part `lastPart` only up to `limits` (the
// marks of a barrier; null: to its end).
struct BandDrawing {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    const std::int32_t* table = nullptr;
    int places = 0;
    PartResult* const* parts = nullptr;
    std::size_t firstPart = 0;
    std::size_t lastPart = 0;
    const std::uint32_t* limits = nullptr;
    std::uint32_t* drawnUpTo = nullptr;  // for each part and band
    int bandCount = 0;
};

void DrawOneBand(void* context, int band, int) {
    const BandDrawing& d = *static_cast<const BandDrawing*>(context);
    for (std::size_t p = d.firstPart; p <= d.lastPart; ++p) {
        const StrokeBands& bands = d.parts[p]->bands;
        std::uint32_t& from =
            d.drawnUpTo[p * static_cast<std::size_t>(d.bandCount) + static_cast<std::size_t>(band)];
        const std::uint32_t to = p == d.lastPart && d.limits != nullptr
                                     ? d.limits[band]
                                     : static_cast<std::uint32_t>(bands.Size(band));
        if (from < to) {
            bands.DrawBand(d.pixels, d.width, d.height, d.table, d.places, band, from, to);
            from = to;
        }
    }
}

// What a barrier's drawing could change that the parts have read: when it changes, the rest of the
// walk is drawn by the calling thread alone. Compared in place, as a barrier is often a text.
class ReadState {
  public:
    explicit ReadState(const RenderState& state)
        : colours_(Colours(state.values)),
          switches_(state.values.switches),
          circleSegments_(state.values.integers[kCircleSegments - kIntegerBase]),
          scale_(state.values.reals[kViewScale - kRealBase]),
          device_(state.output.device),
          canvas_(state.output.canvas),
          window_(state.output.screenWindow),
          ghosts_(state.output.ghostDrawing),
          showHidden_(state.drawingState.showHiddenLayers),
          renderingPreview_(state.view.renderingPreview),
          projectionKind_(state.view.derived.projectionKind),
          mode_(ModeOf(state.output.canvas)) {}

    bool Same(const RenderState& state) const {
        const SystemValues& values = state.values;
        const OutputState& output = state.output;
        const ClipWindow& w = output.screenWindow;
        return std::memcmp(colours_.data(), values.integers.data() + kColoursStart, sizeof colours_) == 0 &&
               switches_ == values.switches &&
               circleSegments_ == values.integers[kCircleSegments - kIntegerBase] &&
               SameBits(scale_, values.reals[kViewScale - kRealBase]) && device_ == output.device &&
               canvas_ == output.canvas && SameBits(window_.xmin, w.xmin) && SameBits(window_.ymin, w.ymin) &&
               SameBits(window_.xmax, w.xmax) && SameBits(window_.ymax, w.ymax) &&
               SameBits(window_.pixelWidth, w.pixelWidth) && SameBits(window_.pixelHeight, w.pixelHeight) &&
               SameBits(window_.rowBase, w.rowBase) && window_.maxColumn == w.maxColumn &&
               window_.maxRow == w.maxRow && window_.pixelsWellInRange == w.pixelsWellInRange &&
               ghosts_ == output.ghostDrawing && showHidden_ == state.drawingState.showHiddenLayers &&
               renderingPreview_ == state.view.renderingPreview &&
               projectionKind_ == state.view.derived.projectionKind && mode_ == ModeOf(output.canvas);
    }

  private:
    // The colour table, the highlight colour and the layer table: integers 92..699.
    static constexpr std::size_t kColoursStart = kBackgroundColour - kIntegerBase;
    static constexpr std::size_t kColoursCount = kFirstLayer + 256 - kBackgroundColour;
    static std::array<std::int32_t, kColoursCount> Colours(const SystemValues& values) {
        std::array<std::int32_t, kColoursCount> colours;
        std::memcpy(colours.data(), values.integers.data() + kColoursStart, sizeof colours);
        return colours;
    }
    static RasterMode ModeOf(const Canvas* canvas) {
        const auto* raster = dynamic_cast<const RasterCanvas*>(canvas);
        return raster != nullptr ? raster->CurrentRasterMode() : RasterMode::NotXor;
    }
    static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    std::array<std::int32_t, kColoursCount> colours_;
    decltype(SystemValues::switches) switches_;
    std::int32_t circleSegments_;
    double scale_;
    OutputDevice device_;
    const Canvas* canvas_;
    ClipWindow window_;
    std::array<bool, 2> ghosts_;
    bool showHidden_;
    bool renderingPreview_;
    int projectionKind_;
    RasterMode mode_;
};

bool WalkIsShared(const RenderState& state, bool extents) {
    if (state.view.entityDrawing.drawEntity != &DrawEntity || state.view.derived.projectionKind != 0) {
        return false;
    }
    if (extents) {
        return true;
    }
    const OutputState& output = state.output;
    if (output.device != OutputDevice::Screen || output.AnyGhost() ||
        !output.screenWindow.pixelsWellInRange || state.values.switches[kDrawingEnabled] == 0 ||
        output.canvas == nullptr || typeid(*output.canvas) != typeid(RasterCanvas)) {
        return false;
    }
    const auto& canvas = static_cast<const RasterCanvas&>(*output.canvas);
    return canvas.CurrentRasterMode() == RasterMode::Copy && canvas.Width() >= 3 && canvas.Height() >= 3;
}

// The screen walk once the parts are worked out.
void DrawParts(RenderState& state, Workspace& w, const ExtendedLineTables& tables, std::size_t partCount,
               WorkPool& pool) {
    auto& canvas = static_cast<RasterCanvas&>(*state.output.canvas);
    const int bandCount = w.parts[0]->bands.BandCount();
    std::vector<std::uint32_t> drawnUpTo(partCount * static_cast<std::size_t>(bandCount), 0);
    BandDrawing d;
    d.width = canvas.Width();
    d.height = canvas.Height();
    d.table = tables.lines.data();
    d.places = ExtendedLineTables::kPlaces;
    d.parts = w.parts.data();
    d.drawnUpTo = drawnUpTo.data();
    d.bandCount = bandCount;
    std::size_t firstPart = 0;  // the parts before it are on the canvas
    // Draws everything queued before the barrier with these limits in part `part` (null: all of it).
    const auto drawUpTo = [&](std::size_t part, const std::uint32_t* limits) {
        std::size_t pending = 0;
        for (std::size_t p = firstPart; p <= part; ++p) {
            for (int band = 0; band < bandCount; ++band) {
                const std::size_t to =
                    p == part && limits != nullptr ? limits[band] : w.parts[p]->bands.Size(band);
                pending +=
                    to - drawnUpTo[p * static_cast<std::size_t>(bandCount) + static_cast<std::size_t>(band)];
            }
        }
        if (pending == 0) {
            firstPart = limits == nullptr ? part + 1 : part;
            return;
        }
        // What the barriers drew is on the canvas first.
        d.pixels = canvas.PixelsForRows(0, canvas.Height() - 1);
        d.firstPart = firstPart;
        d.lastPart = part;
        d.limits = limits;
        if (pending < kSmallestSharedDrawing) {
            for (int band = 0; band < bandCount; ++band) {
                DrawOneBand(&d, band, 0);
            }
        } else {
            pool.Run(bandCount, DrawOneBand, &d);
        }
        firstPart = limits == nullptr ? part + 1 : part;
    };

    const ReadState read(state);
    std::ptrdiff_t lastDrawn = -1;  // the common entity drawn last since the last barrier
    for (std::size_t p = 0; p < partCount; ++p) {
        const PartResult& part = *w.parts[p];
        for (std::size_t b = 0; b < part.barriers.size(); ++b) {
            drawUpTo(p, part.marks.data() + b * static_cast<std::size_t>(bandCount));
            const std::ptrdiff_t replay = part.replays[b] >= 0 ? part.replays[b] : lastDrawn;
            if (replay >= 0) {
                DrawEntity(state, *w.entities[static_cast<std::size_t>(replay)], false);
            }
            DrawEntity(state, *w.entities[part.barriers[b]], false);
            lastDrawn = -1;
            if (!read.Same(state)) {
                // The rest as the walk alone draws it.
                for (std::size_t i = part.barriers[b] + 1; i < w.entities.size(); ++i) {
                    DrawEntity(state, *w.entities[i], false);
                }
                return;
            }
        }
        if (part.tail >= 0) {
            lastDrawn = part.tail;
        } else if (!part.barriers.empty()) {
            lastDrawn = -1;
        }
    }
    drawUpTo(partCount - 1, nullptr);
    // The state the walk alone ends in.
    if (lastDrawn >= 0) {
        DrawEntity(state, *w.entities[static_cast<std::size_t>(lastDrawn)], false);
    }
}

// The extents walk once the parts are worked out: the box goes through the effects of the runs of
// common entities and the barriers' drawing in the order of the list.
void JoinExtents(RenderState& state, Workspace& w, std::size_t partCount) {
    for (std::size_t p = 0; p < partCount; ++p) {
        const PartResult& part = *w.parts[p];
        for (std::size_t b = 0; b < part.barriers.size(); ++b) {
            ApplyEffect(part.effects[b], state.view.extents);
            DrawEntity(state, *w.entities[part.barriers[b]], false);
        }
        ApplyEffect(part.effects.back(), state.view.extents);
    }
}

}  // namespace

bool DrawAllEntitiesShared(RenderState& state) {
    const bool extents = state.output.device == OutputDevice::Extents;
    if (!WalkIsShared(state, extents)) {
        return false;
    }
    Workspace& w = SharedWorkspace();
    // A walk started while one is drawing its barriers (a referenced drawing, say) walks alone.
    if (w.walking) {
        return false;
    }
    WorkPool& pool = SharedWorkPool();
    if (pool.Threads() < 2) {
        return false;
    }
    struct Walking {
        bool& flag;
        explicit Walking(bool& f) : flag(f) { flag = true; }
        ~Walking() { flag = false; }
    } walking(w.walking);
    w.entities.clear();
    WalkContext c;
    c.state = &state;
    c.workspace = &w;
    c.extents = extents;
    c.showHidden = state.drawingState.showHiddenLayers;
    c.renderingPreview = state.view.renderingPreview;
    c.pixelSize = state.values.Real(kViewScale);
    c.fixedSegments = state.values.integers[kCircleSegments - kIntegerBase];
    if (!extents) {
        c.width = state.output.canvas->Width();
        c.height = state.output.canvas->Height();
        // Tables for the widths of the last two canvases (the drawing area and a preview, say).
        ExtendedLineTables* tables = &w.tables[0];
        if (w.tables[0].width != c.width) {
            std::swap(w.tables[0], w.tables[1]);
        }
        PrepareStrokeTables(*tables, c.width);
        c.tables = tables;
    }
    // Parts for a drawing as large as the last one and more, made before the threads start.
    const auto addParts = [&w](std::size_t count) {
        while (w.partResults.size() < count) {
            w.partResults.push_back(std::make_unique<PartResult>());
            w.partResults.back()->entities.reserve(kPartEntities);
            w.parts.push_back(w.partResults.back().get());
        }
    };
    addParts(std::max<std::size_t>(64, w.lastPartCount + w.lastPartCount / 4 + 1));
    c.parts = w.parts.data();
    c.partSlots =
        std::min(w.parts.size(), std::max<std::size_t>(64, w.lastPartCount + w.lastPartCount / 4 + 1));
    pool.Run(pool.Threads(), GatherAndWorkOut, &c);
    // Every part claimed below the ready ones is worked out.
    const std::size_t workedOut = std::min(c.nextPart.load(), c.readyParts.load());
    if (c.stoppedAt != nullptr) {
        // The slots ran out: the rest are gathered now.
        const EntityRecord* from = c.stoppedAt;
        while (from != nullptr) {
            addParts(w.parts.size() * 2);
            c.parts = w.parts.data();
            from = Gather(c, from, c.readyParts.load(), w.parts.size());
        }
    }
    const std::size_t partCount = c.readyParts.load();
    w.lastPartCount = partCount;
    // A small drawing, or one mostly of other kinds, is drawn by the calling thread alone.
    if (w.entities.size() < kSmallestSharedWalk || c.common < w.entities.size() / 2) {
        for (const EntityRecord* e : w.entities) {
            DrawEntity(state, *e, false);
        }
        return true;
    }
    if (workedOut < partCount) {
        LaterParts later{&c, workedOut};
        pool.Run(static_cast<int>(partCount - workedOut), WorkOutLaterPart, &later);
    }
    if (partCount == 0) {
        return true;
    }
    if (extents) {
        JoinExtents(state, w, partCount);
    } else {
        DrawParts(state, w, *c.tables, partCount, pool);
    }
    return true;
}

}  // namespace planorex

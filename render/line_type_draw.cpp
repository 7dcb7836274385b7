// DrawLineType: expands one line or polyline with a line type into its pieces. The centre line and the
// parallels are separate tracks, each running its own dash pattern; gaps are cut around every
// repetition, symbols of the symbol font sit at the vertices, at the repetitions or at the ends, and
// a band fills the space between the parallels with solid quadrilaterals.
#include "render/line_type_draw.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/entity_record.h"
#include "core/entity_store.h"
#include "render/dash.h"
#include "render/fonts.h"
#include "render/geometry.h"
#include "render/hatch_draw.h"
#include "render/output_device.h"
#include "render/render_state.h"
#include "render/text_draw.h"
#include "render/view.h"

namespace planorex {

namespace {

constexpr int kFillWhileGhost = 29;
constexpr int kSolidPattern = 30;
constexpr double kPi = std::numbers::pi;

// ltFlags bits.
constexpr unsigned kOnlyVertexSymbols = 0x0003;
constexpr unsigned kRightParallel = 0x0004;
constexpr unsigned kLeftParallel = 0x0008;
constexpr unsigned kStartCap = 0x0080;
constexpr unsigned kEndCap = 0x0100;
constexpr unsigned kCentred = 0x0800;
constexpr unsigned kTurnPairs = 0x1000;
constexpr unsigned kTurnAlternating = 0x2000;
constexpr unsigned kSolidSymbols = 0x4000;
constexpr unsigned kGridAligned = 0x8000;

// A real converted like a 32-bit integer (toward zero); 0 when it lies outside the range.
long long Int32(double v) {
    if (!(v >= -2147483648.0 && v <= 4294967295.0)) {
        return 0;
    }
    return static_cast<long long>(v);
}

Point2 Add(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
Point2 Sub(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
Point2 Scale(Point2 a, double k) {
    return {a.x * k, a.y * k};
}
double Length(Point2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

struct Parallel {
    bool present = false;
    double delta = 0;  // +d on the right, -d on the left
    Point2 o;          // offset vector of the current segment
    Point2 start;      // piece start
    Point2 end;        // piece end
    Point2 firstStart;
    bool mitred = false;
    DashState dash;
};

struct LineTypeWork {
    RenderState& state;
    bool collect;
    // The entry.
    unsigned flags = 0;
    int vertexSymbol = 0;
    int lineSymbol = 0;
    double period = 0;
    double offset = 0;
    double symbolSize = 0;
    double gap = 0;
    // Derived.
    int n = 0;
    std::array<Point2, kMaxVertices + 1> v{};
    bool closed = false;
    bool vertexSymbols = false;
    bool lineSymbols = false;
    long long endMode = 0;
    bool gapped = false;
    bool parallels = false;
    bool band = false;
    int parallelStyle = 0;  // 0: the record's own
    int firstSegment = 0;   // the first and last segments of non-zero length
    int lastSegment = 0;
    // The current segment.
    int i = 0;
    Point2 a, b;
    double length = 0;
    Point2 p;  // centre piece start
    DashState centreDash;
    std::array<Parallel, 2> side{};  // right, left
    // The record's styles, kept for the whole expansion.
    int lineStyle = 1;
    int penStyle = 1;
    bool penSimple = true;

    LineTypeWork(RenderState& s, bool c) : state(s), collect(c) {}
};

void SetStyles(LineTypeWork& w, int style) {
    w.state.values.Integer(kCurrentLineStyle) = style;
    EntityPen& pen = w.state.output.pen;
    pen.lineStyle = style;
    pen.simplePen = pen.penValue == 1 && style == 1;
}

void RestoreStyles(LineTypeWork& w) {
    w.state.values.Integer(kCurrentLineStyle) = w.lineStyle;
    w.state.output.pen.lineStyle = w.penStyle;
    w.state.output.pen.simplePen = w.penSimple;
}

void UseParallelStyle(LineTypeWork& w) {
    if (w.parallelStyle != 0) {
        SetStyles(w, w.parallelStyle);
    }
}

// A piece on a track: the track's saved pattern is the current one while it is drawn.
bool TrackLine(LineTypeWork& w, DashState& track, Point2 from, Point2 to) {
    OutputState& output = w.state.output;
    output.dash = track;
    const bool made = EmitLine(w.state, w.collect, from.x, from.y, to.x, to.y);
    track = output.dash;
    return made;
}

// A cap starts its pattern afresh, in the parallels' style.
bool Cap(LineTypeWork& w, Point2 from, Point2 to) {
    UseParallelStyle(w);
    ResetDash(w.state);
    const bool made = EmitLine(w.state, w.collect, from.x, from.y, to.x, to.y);
    RestoreStyles(w);
    return made;
}

bool DrawSymbol(LineTypeWork& w, int ch, Point2 at, double angle) {
    RenderState& state = w.state;
    if ((w.flags & kSolidSymbols) != 0) {
        SetStyles(w, 1);
    }
    ResetDash(state);
    const char text[1] = {static_cast<char>(ch)};
    DrawText(state, w.collect, false, kSymbolFont, at.x, at.y, w.symbolSize, w.symbolSize, angle, 2, 1,
             std::string_view(text, 1));
    RestoreStyles(w);
    return !(w.collect && state.values.Switch(kFailureFlag) != 0);
}

// A solid quadrilateral of the band: kept in collect mode, drawn and removed again otherwise.
bool Quadrilateral(LineTypeWork& w, Point2 q0, Point2 q1, Point2 q2, Point2 q3) {
    RenderState& state = w.state;
    const Point2 q[4] = {q0, q1, q2, q3};
    // The band's own fill lines must not be drawn with a line type again.
    int& lineType = state.values.Integer(kCurrentLineType);
    const int keptLineType = lineType;
    lineType = 0;
    EntityRecord* record = CollectPoly(state, q, 3, true, w.collect);
    lineType = keptLineType;
    if (record == nullptr || state.values.Switch(kFailureFlag) != 0) {
        return false;
    }
    if (!w.collect) {
        DrawHatch(state, false, *record);
        if (state.store.head == record) {
            PopAndFree(state.store);
        }
    }
    return true;
}

// The band piece between the parallels' piece starts and the points `rightTo`, `leftTo`; a missing
// parallel is replaced by the centre piece from `centreFrom` to `centreTo`.
bool BandPiece(LineTypeWork& w, Point2 centreFrom, Point2 centreTo, Point2 rightTo, Point2 leftTo) {
    const Parallel& right = w.side[0];
    const Parallel& left = w.side[1];
    const Point2 r0 = right.present ? right.start : centreFrom;
    const Point2 r1 = right.present ? rightTo : centreTo;
    const Point2 l1 = left.present ? leftTo : centreTo;
    const Point2 l0 = left.present ? left.start : centreFrom;
    return Quadrilateral(w, r0, r1, l1, l0);
}

// The current pieces of all tracks: the centre from P to B, each parallel from its start to its end.
bool StrokeSegment(LineTypeWork& w) {
    if (w.band) {
        return BandPiece(w, w.p, w.b, w.side[0].end, w.side[1].end);
    }
    if (!TrackLine(w, w.centreDash, w.p, w.b)) {
        return false;
    }
    if (!w.parallels) {
        return true;
    }
    UseParallelStyle(w);
    bool made = true;
    for (Parallel& s : w.side) {
        if (made && s.present) {
            made = TrackLine(w, s.dash, s.start, s.end);
        }
    }
    RestoreStyles(w);
    return made;
}

// The piece of one parallel on the current segment, mitred against its neighbours, with its caps.
bool OffsetSegment(LineTypeWork& w, Parallel& s) {
    const double delta = s.delta;
    const Point2 d = Sub(w.b, w.a);
    s.o = Scale(Point2{d.y, -d.x}, delta / w.length);
    if (w.i == w.firstSegment) {
        s.start = Add(w.a, s.o);
        if (w.closed) {
            const Point2 q = w.v[w.n - 1];
            const double lp = Length(Sub(w.a, q));
            if (lp > 0) {
                const Point2 e = Scale(Sub(w.a, q), delta / lp);
                const Point2 eo{e.y, -e.x};
                Point2 meet;
                if (IntersectLines(Add(q, eo), Add(w.a, eo), s.start, Add(w.b, s.o), 0, meet)) {
                    s.start = meet;
                }
            }
        }
        s.firstStart = s.start;
        if (!w.closed && !w.band && (w.flags & kStartCap) != 0) {
            if (!Cap(w, w.a, s.start)) {
                return false;
            }
        }
    } else {
        s.start = s.mitred ? s.end : Add(w.a, s.o);
    }
    s.end = Add(w.b, s.o);
    if (w.i < w.lastSegment) {
        const Point2 next = w.v[w.i + 1];
        const double lpp = Length(Sub(next, w.b));
        if (lpp > 0) {
            const Point2 f = Scale(Sub(next, w.b), delta / lpp);
            const Point2 fo{f.y, -f.x};
            Point2 meet;
            s.mitred = IntersectLines(Add(next, fo), Add(w.b, fo), s.end, s.start, 0, meet);
            if (s.mitred) {
                s.end = meet;
            }
        }
    } else if (w.closed) {
        s.end = s.firstStart;
    } else if (!w.band && (w.flags & kEndCap) != 0) {
        if (!Cap(w, w.b, s.end)) {
            return false;
        }
    }
    return true;
}

// The repetitions of one segment: gaps cut into the tracks, the band pieces between them and the
// line symbols. False when the expansion must stop.
constexpr long long kMaxRepetitions = 100000;

bool Repetitions(LineTypeWork& w, double phi, int& turn) {
    const Point2 d = Sub(w.b, w.a);
    const double length = w.length;
    long long c = (w.flags & 0x600) >> 9;
    if (c == 0 || static_cast<double>(c) * w.period > length) {
        if (w.period != 0) {
            c = Int32(length / w.period);
        }
    }
    const bool centred = (w.flags & kCentred) != 0;
    if (c == 0) {
        if (!centred && length > w.symbolSize && length > w.gap) {
            c = 1;
        } else {
            return !w.gapped || StrokeSegment(w);
        }
    }
    double sigma = (w.flags & (kTurnPairs | kTurnAlternating)) != 0 ? phi : 0;
    Point2 g;
    if (w.gapped) {
        g = Scale(d, 0.5 * w.gap / length);
        w.p = w.a;
    }
    Point2 at;
    Point2 step;
    if ((w.flags & kGridAligned) != 0) {
        step = Scale(d, w.period / length);
        c = 0;
        // One axis: the first multiple of the step inside the segment, at least half a step in.
        auto axis = [&c](double from, double to, double s, double& first) {
            if (s == 0) {
                first = from;
                return;
            }
            double x0 = from;
            if (from < 0) {
                x0 -= std::fabs(s);
            }
            x0 = std::trunc(x0 / s) * s;
            if (from > to) {
                x0 -= s;
            }
            if (std::fabs(x0 - from) >= std::fabs(s / 2)) {
                x0 += s;
            }
            first = x0;
            c = std::max(c, Int32((to - s / 2 - x0) / s));
        };
        axis(w.a.x, w.b.x, step.x, at.x);
        axis(w.a.y, w.b.y, step.y, at.y);
        if (c <= 0) {
            return !w.gapped || StrokeSegment(w);
        }
    } else if (centred && c > 1) {
        const double t = (length - static_cast<double>(c + 1) * w.period) * 0.5 / length;
        at = Add(w.a, Scale(d, t));
        step = Scale(d, w.period / length);
    } else {
        step = Scale(d, 1.0 / static_cast<double>(c));
        at = Sub(w.a, Scale(step, 0.5));
    }

    // A period far below the segment's length (a made-up or damaged drawing) would mean billions of
    // repetitions on every redraw; beyond the limit the segment is drawn as a plain track.
    if (c > kMaxRepetitions) {
        return !w.gapped || StrokeSegment(w);
    }
    for (long long r = 0; r < c; ++r) {
        at = Add(at, step);
        if (w.gapped) {
            const Point2 before = Sub(at, g);
            if (!w.band && !TrackLine(w, w.centreDash, w.p, before)) {
                return false;
            }
            if (w.band) {
                if (!BandPiece(w, w.p, before, Add(before, w.side[0].o), Add(before, w.side[1].o))) {
                    return false;
                }
            } else if (w.parallels) {
                UseParallelStyle(w);
                bool made = true;
                for (Parallel& s : w.side) {
                    if (made && s.present) {
                        made = TrackLine(w, s.dash, s.start, Add(before, s.o));
                    }
                }
                RestoreStyles(w);
                if (!made) {
                    return false;
                }
            }
            const Point2 after = Add(at, g);
            for (Parallel& s : w.side) {
                s.start = Add(after, s.o);
            }
            w.p = after;
        }
        if (w.lineSymbols) {
            if ((w.flags & kTurnAlternating) != 0) {
                ++turn;
                const bool pairs = (w.flags & kTurnPairs) != 0;
                if ((!pairs && turn == 2) || turn >= 3) {
                    sigma = phi + kPi;
                    if (!pairs || turn == 4) {
                        turn = 0;
                    }
                } else {
                    sigma = phi;
                }
            }
            if (!DrawSymbol(w, w.lineSymbol, at, sigma)) {
                return false;
            }
        }
    }
    return !w.gapped || StrokeSegment(w);
}

bool Expand(LineTypeWork& w) {
    RenderState& state = w.state;
    const int n = w.n;
    // Vertex symbols.
    if (w.vertexSymbols) {
        const int last = w.closed ? n - 1 : n;
        for (int k = 0; k <= last; ++k) {
            if (!DrawSymbol(w, w.vertexSymbol, w.v[k], 0)) {
                return false;
            }
        }
    }
    if ((w.flags & kOnlyVertexSymbols) != 0) {
        return true;
    }
    DashState fresh = state.output.dash;
    fresh.reset = true;
    w.centreDash = fresh;
    if (w.parallels) {
        w.parallelStyle = static_cast<int>((w.flags & 0x70) >> 4);
        if (w.parallelStyle == 7) {
            w.parallelStyle = 1;
        }
    }
    w.side[0].present = (w.flags & kRightParallel) != 0;
    w.side[0].delta = std::fabs(w.offset);
    w.side[1].present = (w.flags & kLeftParallel) != 0;
    w.side[1].delta = -std::fabs(w.offset);
    for (Parallel& s : w.side) {
        s.dash = fresh;
    }
    int turn = 0;
    for (int i = 1; i <= n; ++i) {
        w.i = i;
        w.a = w.v[i - 1];
        w.b = w.v[i];
        const Point2 d = Sub(w.b, w.a);
        w.length = Length(d);
        if (w.length == 0) {
            continue;
        }
        for (Parallel& s : w.side) {
            if (s.present && !OffsetSegment(w, s)) {
                return false;
            }
        }
        w.p = w.a;
        if ((!w.gapped && w.period > w.gap) || w.endMode != 0) {
            if (!StrokeSegment(w)) {
                return false;
            }
        }
        const double phi = Angle(d.x, d.y);
        if ((w.endMode & 1) != 0 && (i == w.firstSegment || (w.endMode & 4) != 0)) {
            if (!DrawSymbol(w, w.lineSymbol, w.a, phi + kPi)) {
                return false;
            }
        }
        if ((w.endMode & 2) != 0 && (i == w.lastSegment || (w.endMode & 4) != 0)) {
            if (!DrawSymbol(w, w.lineSymbol, w.b, phi)) {
                return false;
            }
        }
        if (w.endMode != 0 || (!w.gapped && !w.lineSymbols)) {
            continue;
        }
        if (!Repetitions(w, phi, turn)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DrawLineType(RenderState& state, bool collect, const EntityRecord& poly) {
    SystemValues& values = state.values;
    OutputState& output = state.output;
    const std::uint8_t* body = poly.body();
    const int n = body[poly::kLastVertex];
    const int lineType = body[poly::kLineType];
    if (n < 1 || lineType == 0) {
        return true;
    }
    // The record may be the work polyline, which symbols and bands must not disturb: read it first.
    LineTypeWork w(state, collect);
    w.n = n;
    for (int k = 0; k <= n; ++k) {
        w.v[k] = poly.PointAt(poly::kVertices + poly::kFlatVertexSize * k);
    }

    if ((values.Switch(kHatchFillsShown) == 0 && !collect) ||
        (output.AnyGhost() && values.Switch(kFillWhileGhost) == 0)) {
        ResetDash(state);
        for (int k = 1; k <= n; ++k) {
            DrawLine(state, w.v[k - 1].x, w.v[k - 1].y, w.v[k].x, w.v[k].y);
        }
        return true;
    }

    w.lineStyle = values.Integer(kCurrentLineStyle);
    w.penStyle = output.pen.lineStyle;
    w.penSimple = output.pen.simplePen;
    int& hatchPattern = values.Integer(kCurrentHatchPattern);
    const int keptHatchPattern = hatchPattern;
    const bool keptRecording = state.store.recordingUndo;
    hatchPattern = kSolidPattern;
    state.store.recordingUndo = false;
    values.Switch(kFailureFlag) = 0;

    const std::uint8_t* entry = values.lineTypes.data() + (lineType - 1) * kLineTypeEntrySize;
    w.flags = LoadU16(entry);
    w.vertexSymbol = entry[2];
    w.lineSymbol = entry[3];
    w.period = LoadFloat(entry + 4);
    w.offset = LoadFloat(entry + 8);
    w.symbolSize = LoadFloat(entry + 12);
    w.gap = LoadFloat(entry + 16);

    w.closed = n >= 3 && w.v[n] == w.v[0];
    w.vertexSymbols = w.vertexSymbol >= 32 && w.symbolSize != 0;
    w.lineSymbols = w.lineSymbol >= 32 && w.symbolSize != 0;
    w.endMode = w.lineSymbols && w.period < 0 ? Int32(std::fabs(w.period)) : 0;
    w.gapped = w.period > w.gap && w.gap > 0;
    w.parallels = (w.flags & (kRightParallel | kLeftParallel)) != 0;
    w.band = w.parallels && w.offset < 0;
    for (int k = 1; k <= n; ++k) {
        if (Length(Sub(w.v[k], w.v[k - 1])) != 0) {
            if (w.firstSegment == 0) {
                w.firstSegment = k;
            }
            w.lastSegment = k;
        }
    }

    const bool finished = Expand(w);

    RestoreStyles(w);
    hatchPattern = keptHatchPattern;
    state.store.recordingUndo = keptRecording;
    return finished;
}

}  // namespace planorex

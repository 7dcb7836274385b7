// Laying out a text: units, justification, the text box and the glyph points.
#include "render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace planorex {

namespace {

constexpr int kContourCapacity = 256;
constexpr int kHatchFillPattern = 1;
constexpr int kSolidFillPattern = 30;

int GlyphCode(const FontSlot& font, unsigned char c) {
    return font.HasGlyph(c) ? c : kFirstGlyphCode;
}

// Builds contours of at most 256 points from the glyph points of contour fonts and of collect mode.
class ContourBuffer {
  public:
    explicit ContourBuffer(TextSink& sink) : sink_(sink) {}

    bool DrawTo(double x, double y) {
        if (count_ == kContourCapacity) {
            if (!Emit()) {
                return false;
            }
            xy_[0] = xy_[2 * kContourCapacity - 2];
            xy_[1] = xy_[2 * kContourCapacity - 1];
            count_ = 1;
        }
        Append(x, y);
        return true;
    }

    bool MoveTo(double x, double y) {
        if (count_ > 1 && !Emit()) {
            return false;
        }
        count_ = 0;
        Append(x, y);
        return true;
    }

    bool Finish() { return count_ <= 1 || Emit(); }

  private:
    void Append(double x, double y) {
        xy_[2 * count_] = x;
        xy_[2 * count_ + 1] = y;
        ++count_;
    }
    bool Emit() { return sink_.Contour(xy_, count_); }

    TextSink& sink_;
    double xy_[2 * kContourCapacity];
    int count_ = 0;
};

// The points of kind-0 glyph strokes in draw mode, each with whether it is joined to the point
// before it (a drawing move after any earlier point of the text), handed to the sink in batches.
// Returns the advance after the last glyph.
// The view a partly visible text's glyphs are culled against, widened by a margin far above the
// rounding of the glyph points.
struct GlyphCulling {
    double left, bottom, right, top;
};

// Whether every point of a glyph spanning lx0..lx1 along the baseline (before rotation) lies beyond
// one side of the view: then each of its segments has both ends beyond that side and draws nothing.
template <bool kRotated>
bool GlyphOutside(const GlyphCulling& cull, double x, double y, double lx0, double lx1, double top,
                  double cosA, double sinA) {
    double cx[4] = {lx0, lx1, lx0, lx1};
    double cy[4] = {0.0, 0.0, top, top};
    if constexpr (kRotated) {
        for (int k = 0; k < 4; ++k) {
            const double rx = cx[k] * cosA - cy[k] * sinA;
            cy[k] = cx[k] * sinA + cy[k] * cosA;
            cx[k] = rx;
        }
    }
    const double left = x + std::min({cx[0], cx[1], cx[2], cx[3]});
    const double right = x + std::max({cx[0], cx[1], cx[2], cx[3]});
    const double bottom = y + std::min({cy[0], cy[1], cy[2], cy[3]});
    const double upper = y + std::max({cy[0], cy[1], cy[2], cy[3]});
    return right < cull.left || left > cull.right || upper < cull.bottom || bottom > cull.top;
}

template <bool kRotated>
double StrokeGlyphs(const FontSlot& font, std::string_view text, double x, double y, double ux, double uy,
                    double cosA, double sinA, const GlyphCulling* cull, TextSink& sink) {
    constexpr int kCapacity = 512;
    double xy[2 * kCapacity];
    std::uint8_t joined[kCapacity];
    int count = 0;
    std::uint8_t havePrevious = 0;
    double advance = 0.0;
    const std::uint8_t* points = font.points.data();
    for (char character : text) {
        const int code = GlyphCode(font, static_cast<unsigned char>(character));
        const int end = font.EndPoint(code);
        const int start = font.FirstPoint(code);
        // A glyph wholly beyond one side of the view keeps only its first point (which a drawing
        // move joins to the glyph before) and its last (which the next glyph may join).
        const bool culled = cull != nullptr && end - start > 2 &&
                            GlyphOutside<kRotated>(*cull, x, y, advance, advance + font.Width(code) * ux,
                                                   255 * uy, cosA, sinA);
        for (int i = start; i < end; i = culled && i == start ? end - 1 : i + 1) {
            const int px = points[2 * i] & 127;
            const int py = points[2 * i + 1];
            const std::uint8_t drawing = points[2 * i] < 128 ? 1 : 0;
            double lx = px * ux + advance;
            double ly = py * uy;
            if constexpr (kRotated) {
                const double rx = lx * cosA - ly * sinA;
                ly = lx * sinA + ly * cosA;
                lx = rx;
            }
            if (count == kCapacity) {
                // The last point goes on as the first of the next batch.
                sink.Strokes(xy, joined, count);
                xy[0] = xy[2 * kCapacity - 2];
                xy[1] = xy[2 * kCapacity - 1];
                count = 1;
            }
            xy[2 * count] = x + lx;
            xy[2 * count + 1] = y + ly;
            joined[count] = drawing & havePrevious & (culled && i != start ? 0 : 1);
            havePrevious = 1;
            ++count;
        }
        advance += font.Width(code) * ux;
    }
    if (count > 1) {
        sink.Strokes(xy, joined, count);
    }
    return advance;
}

}  // namespace

int TextWidthUnits(const FontSlot& font, std::string_view text) {
    if (!font.HasGlyph(kFirstGlyphCode)) {
        return 0;
    }
    int units = 0;
    for (char c : text) {
        units += font.Width(GlyphCode(font, static_cast<unsigned char>(c)));
    }
    return units;
}

TextResult LayOutText(const FontSlot& font, const TextTarget& target, const TextPlacement& placement,
                      std::string_view text, TextSink& sink) {
    TextResult result;
    double x = placement.x;
    double y = placement.y;
    const double h = placement.height;
    const double w = placement.width;
    const double a = placement.angle;
    const bool drawMode = !target.collect;
    const bool screen = target.device == OutputDevice::Screen;

    // Texts below one pixel on the screen are a dot, or a line when long enough.
    bool tiny = false;
    if (drawMode && screen) {
        if (std::fabs(h) >= target.scale) {
            if (placement.marker) {
                sink.Mark('T', x, y);
            }
        } else if (static_cast<double>(text.size()) * std::fabs(w) / target.scale < 2.5) {
            sink.Mark('.', x, y);
            result.outcome = TextOutcome::Dot;
            return result;
        } else {
            tiny = true;
        }
    }

    const double uy = h / (static_cast<int>(font.yMax) - static_cast<int>(font.yMin));
    const double ux = w / (static_cast<int>(font.xMax) - static_cast<int>(font.xMin));
    const double sinA = std::sin(a);
    const double cosA = std::cos(a);

    if (!tiny) {
        double offset = font.yMin * uy;
        if (placement.verticalJustify == 2) {
            offset = ((font.yMin + font.yMax) / 2) * uy;
        } else if (placement.verticalJustify == 3) {
            offset = font.yMax * uy;
        }
        x += sinA * offset;
        y -= cosA * offset;
    }

    const double length = TextWidthUnits(font, text) * ux;
    if (length == 0.0) {
        return result;
    }
    const double dx = cosA * length;
    const double dy = sinA * length;
    if (placement.horizontalJustify == 1) {
        x -= dx / 2;
        y -= dy / 2;
    } else if (placement.horizontalJustify == 2) {
        x -= dx;
        y -= dy;
    }

    double boxLeft = 0.0;
    double boxRight = 0.0;
    double boxBottom = 0.0;
    double boxTop = 0.0;
    if (drawMode) {
        if (tiny) {
            sink.Line(x, y, x + dx, y + dy);
            result.outcome = TextOutcome::TinyLine;
            return result;
        }
        // The box: baseline P0-P1 and its parallel P3-P2 one full glyph range (256 units) above.
        const double k = uy * 256 / length;
        const double x1 = x + dx;
        const double y1 = y + dy;
        const double x3 = x - dy * k;
        const double y3 = y + dx * k;
        const double x2 = x3 + dx;
        const double y2 = y3 + dy;
        if (screen) {
            boxLeft = std::min({x, x1, x2, x3});
            boxRight = std::max({x, x1, x2, x3});
            boxBottom = std::min({y, y1, y2, y3});
            boxTop = std::max({y, y1, y2, y3});
            if (boxRight < target.viewLeft || boxLeft > target.viewRight || boxTop < target.viewBottom ||
                boxBottom > target.viewTop) {
                result.outcome = TextOutcome::Culled;
                return result;
            }
        }
        if (target.device == OutputDevice::Extents) {
            sink.Line(x, y, x1, y1);
            sink.Line(x3, y3, x2, y2);
            result.outcome = TextOutcome::ExtentsBox;
            return result;
        }
        if (!target.glyphsShown) {
            sink.Line(x, y, x1, y1);
            sink.Line(x3, y3, x2, y2);
            sink.Line(x2, y2, x1, y1);
            sink.Line(x, y, x3, y3);
            result.outcome = TextOutcome::Box;
            return result;
        }
    }

    // Contour fonts are filled only where the fill shows: from eight pixels up on the screen,
    // always on other devices and when collecting.
    int fillPattern = 0;
    if (std::fabs(h) >= 8 * target.scale || target.collect || !screen) {
        if (font.kind == kHatchedFont) {
            fillPattern = kHatchFillPattern;
        } else if (font.kind == kSolidFont) {
            fillPattern = kSolidFillPattern;
        }
    }
    const bool contours = target.collect || fillPattern != 0;
    const bool rotated = a != 0.0;

    sink.BeginGlyphs(fillPattern);
    if (!contours) {
        // On the screen the glyphs of a text that crosses the edge of the view are culled one by one.
        GlyphCulling cull{};
        const GlyphCulling* culling = nullptr;
        if (screen && !(boxLeft >= target.viewLeft && boxRight <= target.viewRight &&
                        boxBottom >= target.viewBottom && boxTop <= target.viewTop)) {
            const double margin =
                1e-9 * (std::fabs(x) + std::fabs(y) + std::fabs(length) + 256 * std::fabs(uy));
            cull = {target.viewLeft - margin, target.viewBottom - margin, target.viewRight + margin,
                    target.viewTop + margin};
            culling = &cull;
        }
        result.advance = rotated ? StrokeGlyphs<true>(font, text, x, y, ux, uy, cosA, sinA, culling, sink)
                                 : StrokeGlyphs<false>(font, text, x, y, ux, uy, cosA, sinA, culling, sink);
        sink.EndGlyphs();
        result.outcome = TextOutcome::Glyphs;
        return result;
    }
    ContourBuffer buffer(sink);
    double advance = 0.0;
    const std::uint8_t* points = font.points.data();
    for (char character : text) {
        const int code = GlyphCode(font, static_cast<unsigned char>(character));
        const int end = font.EndPoint(code);
        for (int i = font.FirstPoint(code); i < end; ++i) {
            int px = points[2 * i];
            const int py = points[2 * i + 1];
            const bool penUp = px >= 128;
            if (penUp) {
                px -= 128;
            }
            double lx = px * ux + advance;
            double ly = py * uy;
            if (rotated) {
                const double rx = lx * cosA - ly * sinA;
                ly = lx * sinA + ly * cosA;
                lx = rx;
            }
            const double pointX = x + lx;
            const double pointY = y + ly;
            if (!(penUp ? buffer.MoveTo(pointX, pointY) : buffer.DrawTo(pointX, pointY))) {
                sink.EndGlyphs();
                result.outcome = TextOutcome::Stopped;
                return result;
            }
        }
        advance += font.Width(code) * ux;
    }
    const bool finished = buffer.Finish();
    sink.EndGlyphs();
    result.outcome = finished ? TextOutcome::Glyphs : TextOutcome::Stopped;
    result.advance = advance;
    return result;
}

}  // namespace planorex

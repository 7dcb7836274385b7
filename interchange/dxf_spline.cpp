// DXF import of SPLINE: the curve itself, evaluated by de Boor's algorithm on its knots (40),
// weights (41) and control points (10, 20), 16 points a knot span, as polyline records; a spline
// given only by fit points (11, 21) runs through them as a polyline.
#include <algorithm>
#include <vector>

#include "interchange/dxf_curves.h"
#include "interchange/dxf_importer.h"

namespace planorex::dxf {

namespace {

constexpr int kPointsPerSpan = 16;
constexpr int kMaxSplinePoints = 16384;

}  // namespace

Flow Importer::Spline() {
    int degree = 3;
    bool closed = false;
    std::vector<double> knots, weights;
    std::vector<Point2> control, fit;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        switch (g_.code) {
            case 70:
                closed = (g_.integer & 1) != 0;
                break;
            case 71:
                degree = g_.integer;
                break;
            case 40:
                knots.push_back(g_.real);
                break;
            case 41:
                weights.push_back(g_.real);
                break;
            case 10:
                control.push_back({g_.real, 0});
                break;
            case 20:
                if (!control.empty()) {
                    control.back().y = g_.real;
                }
                break;
            case 11:
                fit.push_back({g_.real, 0});
                break;
            case 21:
                if (!fit.empty()) {
                    fit.back().y = g_.real;
                }
                break;
            default:
                break;
        }
    }
    std::vector<Point2> points;
    if (!control.empty()) {
        const int spans = std::max(1, static_cast<int>(control.size()) - std::max(degree, 1));
        const int count = std::clamp(spans * kPointsPerSpan, kPointsPerSpan, kMaxSplinePoints);
        if (!EvaluateSpline(degree, control, knots, weights, count, points)) {
            points = control;  // not a valid spline: its control polygon, rather than nothing
        }
    } else {
        points = fit;
    }
    return StoreOpenPath(points, closed && !fit.empty() && control.empty()) ? Flow::Next : Flow::Stop;
}

}  // namespace planorex::dxf

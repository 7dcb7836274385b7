// The shared headless program for the HPGL and slide tests, the shared third-party files, and a short
// description of each entity so that a test can compare a drawing with a list of expectations.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/creation.h"
#include "platform/file_layer.h"
#include "render/view.h"
#include "tests/program_fixture.h"

namespace planorex::hpgl_testing {

using MessageRecordingShell = testing::RecordingShell;

// Gives the tests three views of a drawing: Drawing() for exact lists of entities, and Census()
// and Extents() for plots too large to list. All three walk Entities(), so they see the drawing as
// it is at the time of the call.
class InterchangeTest : public testing::ProgramTest {
  protected:
    InterchangeTest() : ProgramTest("hpgl") {}

    // False when the folder does not exist, so that a test can skip itself instead of failing.
    static bool HaveTestData() { return std::filesystem::is_directory(TestDataFolder() + "hpgl"); }
    static std::string TestData(const std::string& relative) { return Stored(TestDataFolder() + relative); }

    // Six significant digits hide rounding noise in the last places and drop trailing zeros: 150.0
    // becomes "150". Noise around zero stays visible, as in "6.12323e-15", and expectations have
    // to spell it out.
    static std::string Num(double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6g", v);
        return text;
    }
    static std::string Pt(Point2 p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }

    // "line L2 C0 W0 T0 S1 (100,100)(200,100)", "point ... S<style> z<size>", "hatch ... S240 z1",
    // "circle L0 S1 c(0,0) s(50,0) e(50,0)", "text L0 J12 'Hi' (0,0) h0.375 w0.285 a0".
    static std::string Describe(EntityRecord* r) {
        // Descriptions are compared as whole strings, so a change to the order, the blanks or the
        // letters here breaks the expected lists of the tests.
        const std::string header =
            std::string(EntityTypeName(*r)) + " L" + std::to_string(r->Byte(kLayerOffset)) + " C" +
            std::to_string(r->Byte(kColourOffset)) + " W" + std::to_string(r->Byte(kWidthOffset));
        switch (r->entityClass()) {
            case kClassFlatPoly: {
                FlatPolyView p{r};
                std::string s =
                    header + " T" + std::to_string(p.lineType()) + " S" + std::to_string(p.style());
                // lastVertex() is an index, not a count: 1 means two vertices, a plain line, whose
                // size is left out. A point (0) and a hatch of three corners (2) both show it.
                if (p.lastVertex() != 1) {
                    s += " z" + Num(p.size());
                }
                s += " ";
                for (int i = 0; i <= p.lastVertex(); ++i) {
                    s += Pt(p.vertex(i));
                }
                return s;
            }
            case kClassArc: {
                ArcView a{r};
                // A full circle has equal start and end points, for example s(50,0) e(50,0).
                return header + " S" + std::to_string(a.lineStyle()) + " c" + Pt(a.centre()) + " s" +
                       Pt(a.start()) + " e" + Pt(a.end());
            }
            case kClassText: {
                TextView t{r};
                return header + " J" + std::to_string(t.justify()) + " '" + std::string(t.text()) + "' " +
                       Pt(t.position()) + " h" + Num(t.height()) + " w" + Num(t.charWidth()) + " a" +
                       Num(t.angle());
            }
            // Other classes show only their header, so a comparison does not notice a difference
            // in their geometry.
            default:
                return header;
        }
    }
    // Oldest first.
    std::vector<std::string> Drawing() const {
        std::vector<std::string> list;
        for (EntityRecord* r : Entities()) {
            // Entities() begins with the newest record, so inserting each description at the front
            // turns the order round.
            list.insert(list.begin(), Describe(r));
        }
        return list;
    }
    // Entities by type name, "line:3 point:1".
    std::string Census() const {
        std::vector<std::pair<std::string, int>> counts;
        for (EntityRecord* r : Entities()) {
            const std::string name(EntityTypeName(*r));
            bool found = false;
            // The binding is a reference, so the increment changes the entry in the list and not a
            // copy.
            for (auto& [n, c] : counts) {
                if (n == name) {
                    ++c;
                    found = true;
                }
            }
            if (!found) {
                counts.push_back({name, 1});
            }
        }
        // Sorting by name makes the result independent of the order of drawing, so expectations
        // list the types alphabetically, as in "arc:3 circle:3 line:3".
        std::sort(counts.begin(), counts.end());
        std::string s;
        for (const auto& [n, c] : counts) {
            // The blank goes before each entry but the first, and an empty drawing gives an empty
            // string.
            s += (s.empty() ? "" : " ") + n + ":" + std::to_string(c);
        }
        return s;
    }
    // The box of every vertex, circle and text position (circles and arcs by their full circle).
    ExtentsBox Extents() const {
        // The box only grows from its default values, so a drawing without any of the three
        // classes below returns those defaults.
        ExtentsBox box;
        auto widen = [&box](double x, double y) {
            box.xmin = std::min(box.xmin, x);
            box.ymin = std::min(box.ymin, y);
            box.xmax = std::max(box.xmax, x);
            box.ymax = std::max(box.ymax, y);
        };
        for (EntityRecord* r : Entities()) {
            if (r->entityClass() == kClassFlatPoly) {
                FlatPolyView p{r};
                for (int i = 0; i <= p.lastVertex(); ++i) {
                    widen(p.vertex(i).x, p.vertex(i).y);
                }
            } else if (r->entityClass() == kClassArc) {
                ArcView a{r};
                // The radius is the distance from the centre to the start point. A quarter arc
                // around (0,0) from (100,0) to (0,100) therefore widens the box to -100..100 on
                // both axes, although the arc itself stays within 0..100.
                const double radius = std::hypot(a.start().x - a.centre().x, a.start().y - a.centre().y);
                widen(a.centre().x - radius, a.centre().y - radius);
                widen(a.centre().x + radius, a.centre().y + radius);
            } else if (r->entityClass() == kClassText) {
                // Only the text's position counts, not the width or height of its characters, so a
                // label may reach beyond the box.
                widen(TextView{r}.position().x, TextView{r}.position().y);
            }
        }
        return box;
    }
};

}  // namespace planorex::hpgl_testing

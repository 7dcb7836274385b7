// Every third-party DXF file imported beside what ezdxf (through /usr/bin/python3) finds in its model
// space: a table per file of ezdxf's counts, what was imported and what was skipped. No LWPOLYLINE,
// HATCH, SPLINE or MTEXT of a model space may be skipped, and one sample of each kind, imported on
// its own, covers the area ezdxf gives it and (MTEXT) holds its paragraphs.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dxf_fixture.h"
#include "render/entity_draw.h"
#include "render/zoom.h"

namespace planorex::testing {
namespace {

const char* const kProbe = R"(import sys, os, ezdxf, ezdxf.recover
from ezdxf import bbox, path as paths
root, out = sys.argv[1], sys.argv[2]
wanted = {'LWPOLYLINE', 'HATCH', 'SPLINE', 'MTEXT'}
for dirpath, _, files in sorted(os.walk(root)):
    for f in sorted(files):
        if not f.lower().endswith('.dxf'):
            continue
        path = os.path.join(dirpath, f)
        rel = os.path.relpath(path, root)
        try:
            doc = ezdxf.readfile(path); how = 'read'
        except Exception:
            try:
                doc, auditor = ezdxf.recover.readfile(path); how = 'recover'
            except Exception:
                print('FILE\t%s\tfail\t' % rel); continue
        counts = {}
        for e in doc.modelspace():
            counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
        print('FILE\t%s\t%s\t%s' % (rel, how, ' '.join('%s=%d' % kv for kv in sorted(counts.items()))))
        if how != 'read':
            continue
        for e in doc.modelspace():
            kind = e.dxftype()
            if kind not in wanted:
                continue
            wanted.discard(kind)
            sample = ezdxf.new('R2018')
            sample.modelspace().add_entity(e.copy())
            sample.saveas(os.path.join(out, 'SAMPLE_%s.DXF' % kind))
            # The curve itself (the path ignores widths, which the import does not keep).
            box = bbox.extents([e]) if kind == 'MTEXT' else paths.bbox([paths.make_path(e)], fast=False)
            extra = ''
            if kind == 'MTEXT':
                extra = '|'.join(line for line in e.plain_text(split=True) if line)
            print('SAMPLE\t%s\t%s\t%.9g %.9g %.9g %.9g\t%s' % (kind, rel, box.extmin.x, box.extmin.y,
                  box.extmax.x, box.extmax.y, extra))
)";

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

std::map<std::string, long> ParseCounts(const std::string& text) {
    std::map<std::string, long> counts;
    std::stringstream in(text);
    std::string item;
    while (in >> item) {
        const std::size_t eq = item.find('=');
        if (eq != std::string::npos) {
            counts[item.substr(0, eq)] = std::atol(item.c_str() + eq + 1);
        }
    }
    return counts;
}

std::string Format(const std::map<std::string, long>& counts) {
    std::string text;
    for (const auto& [name, n] : counts) {
        text += (text.empty() ? "" : " ") + name + "=" + std::to_string(n);
    }
    return text.empty() ? "-" : text;
}

class DxfEzdxfComparisonTest : public DxfTest {
  protected:
    void SetUp() override {
        DxfTest::SetUp();
        InstallEntityDrawing(state);
    }
    // A fresh drawing with every layer name free, so that each file finds the same slots.
    void Fresh() {
        ClearDrawing(state.store);
        for (int n = 1; n <= 255; ++n) {
            SetVariable(kLayerNames + n, "");
        }
        shell.messages.clear();
    }
};

TEST_F(DxfEzdxfComparisonTest, EveryFileBesideEzdxfsModelSpace) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    }
    WriteText("probe.py", kProbe);
    const std::string command = "cd '" + directory + "' && /usr/bin/python3 probe.py '" +
                                ProgramTest::TestDataFolder() + "dxf' . > probe.out 2> probe.err";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText("probe.err");
    std::stringstream lines(ReadText("probe.out"));
    std::string line;
    int files = 0;
    int samples = 0;
    std::printf("%-52s %-7s | ezdxf model space | imported | skipped\n", "file", "ezdxf");
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() >= 3 && f[0] == "FILE") {
            ++files;
            Fresh();
            const DxfImportReport report = DxfImport(state, TestData(f[1]));
            const std::map<std::string, long> ezdxf = ParseCounts(f.size() > 3 ? f[3] : std::string());
            std::map<std::string, long> skipped = report.skipped;
            if (report.paperSpace > 0) {
                skipped["(paper space)"] = report.paperSpace;
            }
            std::printf("%-52s %-7s | %s | %s | %s\n", f[1].c_str(), f[2].c_str(), Format(ezdxf).c_str(),
                        Format(report.imported).c_str(), Format(skipped).c_str());
            for (const char* kind : {"LWPOLYLINE", "HATCH", "SPLINE", "MTEXT"}) {
                EXPECT_EQ(report.skipped.count(kind), 0u) << f[1] << ": " << kind;
                if (f[2] == "read" && ezdxf.count(kind) != 0) {
                    const auto found = report.imported.find(kind);
                    const long imported = found == report.imported.end() ? 0 : found->second;
                    // ezdxf joins the MTEXT columns of R2000 files (MTEXT entities of their own in the
                    // file) into one entity; the import reads each of them.
                    if (std::string(kind) == "MTEXT") {
                        EXPECT_GE(imported, ezdxf.at(kind)) << f[1];
                    } else {
                        EXPECT_EQ(imported, ezdxf.at(kind)) << f[1] << ": " << kind;
                    }
                }
            }
        } else if (f.size() >= 4 && f[0] == "SAMPLE") {
            ++samples;
            Fresh();
            const std::string kind = f[1];
            const DxfImportReport report =
                DxfImport(state, state.programDirectory + "SAMPLE_" + kind + ".DXF");
            SCOPED_TRACE(kind + " of " + f[2]);
            EXPECT_EQ(report.imported.at(kind), 1);
            ASSERT_NE(state.store.head, nullptr);
            double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
            ASSERT_EQ(std::sscanf(f[3].c_str(), "%lf %lf %lf %lf", &xmin, &ymin, &xmax, &ymax), 4);
            if (kind == "MTEXT") {
                std::string texts;
                std::vector<EntityRecord*> list = Entities();
                for (auto it = list.rbegin(); it != list.rend(); ++it) {
                    texts += (texts.empty() ? "" : "|") + std::string(TextView{*it}.text());
                }
                EXPECT_EQ(texts, f.size() > 4 ? f[4] : std::string());
                continue;
            }
            ComputeExtents(state);
            const ExtentsBox box = state.view.extents;
            // Curves are polylines of the arc segment rule: a chord lies within 0.2 % of the size.
            const double tolerance = 0.002 * std::max(xmax - xmin, ymax - ymin) + 1e-9;
            EXPECT_NEAR(box.xmin, xmin, tolerance);
            EXPECT_NEAR(box.ymin, ymin, tolerance);
            EXPECT_NEAR(box.xmax, xmax, tolerance);
            EXPECT_NEAR(box.ymax, ymax, tolerance);
        }
    }
    EXPECT_GT(files, 80);
    EXPECT_EQ(samples, 4);
}

}  // namespace
}  // namespace planorex::testing

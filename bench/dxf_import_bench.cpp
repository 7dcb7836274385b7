// DXF import of generated files, the whole process (planorex --batch running dxfin): 100 000 LINEs
// in an R12 file and 100 000 LWPOLYLINEs in an R2018 file, printed beside ezdxf's readfile and
// LibreCAD's dxf2pdf on the same files (the fastest and the median of five runs each, and how many
// times our time each takes; a tool that is missing is left out).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kEntities = 100000;

// An R12 file of lines on a few named layers.
void WriteR12(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  0\r\nENDSEC\r\n"
        << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < kEntities; ++i) {
        const double x = (i % 1000) * 1.5;
        const double y = (i / 1000) * 2.25;
        out << "  0\r\nLINE\r\n  8\r\nLAYER" << (i % 8) << "\r\n 10\r\n"
            << x << "\r\n 20\r\n"
            << y << "\r\n 30\r\n0.0\r\n 11\r\n"
            << x + 1.25 << "\r\n 21\r\n"
            << y + 0.75 << "\r\n 31\r\n0.0\r\n";
    }
    out << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// An R2018 file of closed four-vertex LWPOLYLINEs, one corner bulged, with handles and subclasses.
void WriteR2018(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1032\r\n  9\r\n$HANDSEED\r\n  "
           "5\r\n"
        << "FFFFFF\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    char handle[16];
    for (int i = 0; i < kEntities; ++i) {
        const double x = (i % 1000) * 3.0;
        const double y = (i / 1000) * 3.0;
        std::snprintf(handle, sizeof handle, "%X", 0x100 + i);
        out << "  0\r\nLWPOLYLINE\r\n  5\r\n"
            << handle << "\r\n100\r\nAcDbEntity\r\n  8\r\nROOMS" << (i % 8)
            << "\r\n100\r\nAcDbPolyline\r\n 90\r\n4\r\n 70\r\n1\r\n 43\r\n0.0\r\n"
            << " 10\r\n"
            << x << "\r\n 20\r\n"
            << y << "\r\n"
            << " 10\r\n"
            << x + 2 << "\r\n 20\r\n"
            << y << "\r\n 42\r\n0.4142135623730951\r\n"
            << " 10\r\n"
            << x + 2 << "\r\n 20\r\n"
            << y + 2 << "\r\n"
            << " 10\r\n"
            << x << "\r\n 20\r\n"
            << y + 2 << "\r\n";
    }
    out << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// The fastest and the median of five runs of a command, in seconds; negative when it failed. On a
// shared machine the median tells the usual run and the fastest what the program takes unhindered.
struct Timing {
    double best = -1;
    double median = -1;
};

Timing Time(const std::string& command) {
    constexpr int kRuns = 5;
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) {
            return {};
        }
    }
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[kRuns / 2]};
}

void Print(const char* tool, const Timing& timing, const Timing& ours) {
    std::printf("  %-24s %8.3f s fastest %8.3f s median", tool, timing.best, timing.median);
    if (&timing != &ours && ours.best > 0 && ours.median > 0) {
        std::printf("  (%.1fx, %.1fx)", timing.best / ours.best, timing.median / ours.median);
    }
    std::printf("\n");
}

bool Have(const std::string& check) {
    return std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

void Report(const char* what, const std::string& file, const std::string& directory) {
    const std::string planorex = std::string(PLANOREX_EXE) + " --batch --dir '" + directory + "' --texts '" +
                                 PLANOREX_DATA_DIR + "/QV.QVT' IMPORT.QVP '" + file + "' > '" + directory +
                                 "/planorex.out' 2>&1";
    const Timing ours = Time(planorex);
    std::printf("%s\n", what);
    Print("planorex --batch dxfin:", ours, ours);
    if (Have("/usr/bin/python3 -c 'import ezdxf'")) {
        Print("ezdxf.readfile:",
              Time("/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1])' '" + file +
                   "' > /dev/null 2>&1"),
              ours);
    }
    if (Have("command -v librecad")) {
        Print("librecad dxf2pdf:",
              Time("cd '" + directory +
                   "' && QT_QPA_PLATFORM=offscreen timeout 600 librecad "
                   "dxf2pdf -a -t pdf '" +
                   file + "' > /dev/null 2>&1"),
              ours);
    }
}

}  // namespace

int main() {
    char pattern[] = "/tmp/planorex_dxfbench_XXXXXX";
    const std::string directory = mkdtemp(pattern);
    {
        std::ofstream script(directory + "/IMPORT.QVP", std::ios::binary);
        script << "300$ = param 1\r\ndxfin 300$\r\nI = sv 77\r\nstop I\r\n";
    }
    const std::string r12 = directory + "/LINES_R12.DXF";
    const std::string r2018 = directory + "/LWPOLY_R2018.DXF";
    WriteR12(r12);
    WriteR2018(r2018);
    Report("100 000 LINEs, R12", r12, directory);
    Report("100 000 LWPOLYLINEs, R2018", r2018, directory);
    std::system(("rm -rf '" + directory + "'").c_str());
    return 0;
}

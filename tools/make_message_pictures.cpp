// Draws the three message-box pictures, 32 x 32 pixels, as 24-bit BMP files: MSG_INF (a white "i" in
// a blue circle), MSG_ERR (a white cross in a red circle) and MSG_CNF (a white question mark in a
// green circle). Without arguments they go to data/; with one argument to that folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

namespace {

constexpr int kSize = 32;
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges
constexpr double kCentre = 15.5;
constexpr double kRadius = 15.0;

struct Colour {
    double r, g, b;
};

// The dialog face the picture is drawn on.
constexpr Colour kBackground{240, 240, 240};
constexpr Colour kWhite{255, 255, 255};

// Whether the point (x, y), in pixels with y downwards, belongs to the white sign.
using Sign = std::function<bool(double x, double y)>;

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    double dx = bx - ax;
    double dy = by - ay;
    double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

bool InformationSign(double x, double y) {
    bool dot = std::hypot(x - kCentre, y - 8.0) <= 2.3;
    bool stem = SegmentDistance(x, y, kCentre, 14.0, kCentre, 23.5) <= 2.0;
    return dot || stem;
}

bool ErrorSign(double x, double y) {
    return SegmentDistance(x, y, 9.5, 9.5, 21.5, 21.5) <= 2.2 ||
           SegmentDistance(x, y, 21.5, 9.5, 9.5, 21.5) <= 2.2;
}

bool QuestionSign(double x, double y) {
    // The hook: a ring round (15.5, 11) from the left end over the top down to below its centre.
    const double cy = 11.0;
    const double r = 5.0;
    const double half = 1.8;
    double angle = std::atan2(cy - y, x - kCentre);  // y upwards for the angle
    bool ring = std::fabs(std::hypot(x - kCentre, y - cy) - r) <= half && angle >= -std::numbers::pi / 2;
    bool leftCap = std::hypot(x - (kCentre - r), y - cy) <= half;
    bool stem = SegmentDistance(x, y, kCentre, cy + r, kCentre, 19.5) <= half;
    bool dot = std::hypot(x - kCentre, y - 24.5) <= 2.1;
    return ring || leftCap || stem || dot;
}

// The colour of one sample: the circle in its colour, a little lighter towards the top left, with
// a darker rim; the sign in white; outside the circle the background.
Colour Sample(double x, double y, Colour base, const Sign& sign) {
    double d = std::hypot(x - kCentre, y - kCentre);
    if (d > kRadius) {
        return kBackground;
    }
    if (sign(x, y)) {
        return kWhite;
    }
    double light = 1.0 + 0.25 * ((kCentre - x) + (kCentre - y)) / (2 * kRadius);
    if (d > kRadius - 1.2) {
        light *= 0.75;
    }
    return {std::min(255.0, base.r * light), std::min(255.0, base.g * light),
            std::min(255.0, base.b * light)};
}

void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A 24-bit bottom-up BMP: file header, 40-byte info header, rows of 96 bytes (already a multiple of 4).
std::string DrawPicture(Colour base, const Sign& sign) {
    const std::uint32_t rowBytes = kSize * 3;
    const std::uint32_t imageBytes = rowBytes * kSize;
    std::string out;
    out += "BM";
    PutLE(out, 54 + imageBytes, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, kSize, 4);
    PutLE(out, kSize, 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, imageBytes, 4);
    PutLE(out, 3780, 4);  // 96 pixels per inch
    PutLE(out, 3780, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int row = kSize - 1; row >= 0; --row) {
        for (int column = 0; column < kSize; ++column) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double x = column + (sx + 0.5) / kSamples;
                    double y = row + (sy + 0.5) / kSamples;
                    Colour c = Sample(x - 0.5, y - 0.5, base, sign);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            const double n = kSamples * kSamples;
            out += static_cast<char>(std::lround(sum.b / n));
            out += static_cast<char>(std::lround(sum.g / n));
            out += static_cast<char>(std::lround(sum.r / n));
        }
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : PLANOREX_DATA_DIR;
    bool ok = WriteFile(folder + "/MSG_INF.BMP", DrawPicture({30, 100, 205}, InformationSign));
    ok = WriteFile(folder + "/MSG_ERR.BMP", DrawPicture({205, 35, 35}, ErrorSign)) && ok;
    ok = WriteFile(folder + "/MSG_CNF.BMP", DrawPicture({40, 150, 60}, QuestionSign)) && ok;
    return ok ? 0 : 1;
}

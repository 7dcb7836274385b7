// The numeric functions of the assignment form V = name args (arguments from word 3).
#include "script/functions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "core/file_names.h"
#include "platform/codepage1250.h"
#include "platform/file_layer.h"
#include "script/script_state.h"

namespace planorex {

namespace {

// Computes the numeric functions that an assignment can name. They read their arguments by
// position from word 3 on and return a double, with 0 as the usual answer to missing or unusable
// input; a square root or logarithm outside its domain also reports an error. Most leave their
// arguments alone, but Isec writes the points it finds back into the leading words. The public
// helpers further down convert binary numbers, split command lines and intersect lines and circles
// without touching the program state. RegisterExpressionFunctions binds the names to the
// functions.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The result keeps the sign of x and lies strictly between minus and plus one full turn: 7 gives
// about 0.717 and -7 about -0.717.
double ReduceAngle(double x) {
    return std::fmod(x, kTwoPi);
}

int AngleUnit(const ScriptState& state) {
    return state.values.integers[kAngleUnit - kIntegerBase];
}

void MathError(ScriptState& state) {
    ReportError(state, "Math error");
}

double Sv(ScriptState& state, Words& w) {
    return GetSystemValue(state.values, w.Integer(3));
}

double Kbd(ScriptState& state, Words& w) {
    if (w.Word(3) == "status") {
        return state.host != nullptr ? state.host->KeyState(w.Integer(4)) : 0;
    }
    Interpreter& in = state.interpreter;
    if (w.Count() < 3) {
        int key = in.lastCommandLineKey;
        in.lastCommandLineKey = 0;
        return key;
    }
    for (;;) {
        int key = in.lastCommandLineKey;
        if (key != 0) {
            in.lastCommandLineKey = 0;
            for (int i = 3; i <= w.Count(); ++i) {
                if (w.Integer(i) == key) {
                    return key;
                }
            }
        }
        if (state.host == nullptr) {
            return 0;
        }
        // Without a display nobody can press a key: a stop request always ends the wait there.
        if (in.stopRequest && (state.values.switches[kYieldBeforeLine] != 0 ||
                               state.values.switches[kStepMode] != 0 || !state.host->Interactive())) {
            return 0;
        }
        state.host->WaitMessage();
    }
}

double Day(ScriptState&, Words&) {
    return CurrentDayNumber();
}
double Pi(ScriptState&, Words&) {
    return std::numbers::pi;
}
double Not(ScriptState&, Words& w) {
    return ~w.Integer(3);
}
double Int(ScriptState&, Words& w) {
    return std::trunc(w.Number(3));
}
double Abs(ScriptState&, Words& w) {
    return std::fabs(w.Number(3));
}

double Min(ScriptState&, Words& w) {
    if (w.Count() < 3) {
        return 0;
    }
    double v = w.Number(3);
    for (int i = 4; i <= w.Count(); ++i) {
        v = std::min(v, w.Number(i));
    }
    return v;
}

double Max(ScriptState&, Words& w) {
    if (w.Count() < 3) {
        return 0;
    }
    double v = w.Number(3);
    for (int i = 4; i <= w.Count(); ++i) {
        v = std::max(v, w.Number(i));
    }
    return v;
}

double Rnd(ScriptState& state, Words& w) {
    std::mt19937& random = state.interpreter.random;
    if (w.Count() < 3) {
        double r = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        return r < 1.0 ? r : 0.0;
    }
    std::int32_t n = w.Integer(3);
    if (n <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(random);
}

double Dist(ScriptState&, Words& w) {
    return std::hypot(w.Number(5) - w.Number(3), w.Number(6) - w.Number(4));
}

double Angle(ScriptState&, Words& w) {
    double dx = w.Number(5) - w.Number(3);
    double dy = w.Number(6) - w.Number(4);
    if (dx == 0 && dy == 0) {
        return 0;
    }
    double a = std::atan2(dy, dx);
    if (a < 0) {
        a += kTwoPi;
    }
    return a >= kTwoPi ? 0 : a;
}

double Sqrt(ScriptState& state, Words& w) {
    double x = w.Number(3);
    if (x < 0) {
        MathError(state);
        return 0;
    }
    return std::sqrt(x);
}

double Dgr(ScriptState& state, Words& w) {
    double x = ReduceAngle(w.Number(3));
    switch (AngleUnit(state)) {
        case 0:
            return x * 180 / std::numbers::pi;
        case 1:
            return x * 200 / std::numbers::pi;
        default:
            return x;
    }
}

double Rad(ScriptState& state, Words& w) {
    double x = w.Number(3);
    switch (AngleUnit(state)) {
        case 0:
            x = x * std::numbers::pi / 180;
            break;
        case 1:
            x = x * std::numbers::pi / 200;
            break;
        default:
            break;
    }
    return ReduceAngle(x);
}

double Cos(ScriptState&, Words& w) {
    return std::cos(ReduceAngle(w.Number(3)));
}
double Sin(ScriptState&, Words& w) {
    return std::sin(ReduceAngle(w.Number(3)));
}
double Atn(ScriptState&, Words& w) {
    return std::atan(w.Number(3));
}
double Exp(ScriptState&, Words& w) {
    return std::exp(w.Number(3));
}

double Ln(ScriptState& state, Words& w) {
    double x = w.Number(3);
    if (x <= 0) {
        MathError(state);
        return 0;
    }
    return std::log(x);
}

double Len(ScriptState&, Words& w) {
    return static_cast<double>(w.TextFrom(3).size());
}

double Asc(ScriptState&, Words& w) {
    std::int32_t k = w.Integer(3);
    std::string text = w.TextFrom(4);
    if (k < 1 || k > static_cast<std::int32_t>(text.size())) {
        return 0;
    }
    return static_cast<unsigned char>(text[k - 1]);
}

double Bin(ScriptState& state, Words& w) {
    std::int32_t type = w.Integer(3);
    std::string text = w.TextFrom(4);
    std::int32_t& flag = state.values.Integer(kConversionFailed);
    int size = type == 2 || type == -2 ? 2 : type == 4 || type == -4 ? 4 : type == 8 ? 8 : 0;
    if (size == 0) {
        flag = 1;
        return 0;
    }
    if (static_cast<int>(text.size()) < size) {
        return 0;
    }
    flag = 1;
    double value = 0;
    if (!ReadBinaryNumber(type, text, value)) {
        return 0;
    }
    flag = 0;
    return value;
}

double Pos(ScriptState&, Words& w) {
    std::string sub = w.Text(3);
    std::string text = w.TextFrom(4);
    if (sub.empty()) {
        return 0;
    }
    std::size_t at = text.find(sub);
    return at == std::string::npos ? 0 : static_cast<double>(at + 1);
}

double Isec(ScriptState&, Words& w) {
    double x[2] = {0, 0};
    double y[2] = {0, 0};
    int n = 0;
    if (w.Count() == 12) {
        n = CircleCircleIntersections(w.Number(7), w.Number(8), w.Number(9), w.Number(10), w.Number(11),
                                      w.Number(12), x, y);
    } else if (w.Count() == 13) {
        double px = 0;
        double py = 0;
        if (LineLineIntersection(w.Number(5), w.Number(6), w.Number(7), w.Number(8), w.Number(9),
                                 w.Number(10), w.Number(11), w.Number(12), px, py)) {
            auto within = [&](int first) {
                double ax = w.Number(first), ay = w.Number(first + 1);
                double bx = w.Number(first + 2), by = w.Number(first + 3);
                double tolerance =
                    1e-9 * (1 + std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)}));
                return px >= std::min(ax, bx) - tolerance && px <= std::max(ax, bx) + tolerance &&
                       py >= std::min(ay, by) - tolerance && py <= std::max(ay, by) + tolerance;
            };
            std::int32_t flags = w.Integer(13);
            bool accepted = (!(flags & 1) || within(5)) && (!(flags & 2) || within(9));
            if (accepted) {
                x[0] = px;
                y[0] = py;
                n = 1;
            }
        }
    } else if (w.Count() >= 14) {
        double x1 = w.Number(7), y1 = w.Number(8), x2 = w.Number(9), y2 = w.Number(10);
        n = LineCircleIntersections(x1, y1, x2, y2, w.Number(11), w.Number(12), w.Number(13), x, y);
        if (w.Number(14) != 0) {
            double tolerance =
                1e-9 * (1 + std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)}));
            int kept = 0;
            for (int i = 0; i < n; ++i) {
                if (x[i] >= std::min(x1, x2) - tolerance && x[i] <= std::max(x1, x2) + tolerance &&
                    y[i] >= std::min(y1, y2) - tolerance && y[i] <= std::max(y1, y2) + tolerance) {
                    x[kept] = x[i];
                    y[kept] = y[i];
                    ++kept;
                }
            }
            n = kept;
        }
    } else {
        return 0;
    }
    if (n >= 1) {
        w.SetNumber(3, x[0]);
        w.SetNumber(4, y[0]);
    }
    if (n >= 2) {
        w.SetNumber(5, x[1]);
        w.SetNumber(6, y[1]);
    }
    return n;
}

double Ret(ScriptState& state, Words&) {
    return static_cast<double>(state.interpreter.callStack.size());
}

double Exist(ScriptState& state, Words& w) {
    std::string name = w.TextFrom(3);
    ResolveFileName(state, "", name);
    return !name.empty() && FileExists(name) ? 1 : 0;
}

// The command line goes to the host as separate arguments, never through a shell, so that no text
// inside it can start a second command.
double Exec(ScriptState& state, Words& w) {
    std::vector<std::string> argv = SplitCommandLine(w.TextFrom(3));
    if (argv.empty() || state.host == nullptr) {
        return 2;  // file not found
    }
    if (argv[0].find_first_of("\\:") != std::string::npos) {
        argv[0] = HostPath(argv[0]);
    } else {
        argv[0] = Cp1250ToUtf8(argv[0]);
    }
    for (std::size_t i = 1; i < argv.size(); ++i) {
        argv[i] = Cp1250ToUtf8(argv[i]);
    }
    return state.host->StartProgram(argv);
}

}  // namespace

// Reads the number from the start of the text, low byte first, and ignores further bytes. Type 2
// is unsigned and -2 signed 16-bit, 4 a float, -4 a signed 32-bit integer and 8 a double: the
// bytes FE FF give 65534 as type 2 and -2 as type -2. On failure `value` is left unchanged.
bool ReadBinaryNumber(int type, std::string_view text, double& value) {
    switch (type) {
        case 2:
        case -2: {
            if (text.size() < 2) {
                return false;
            }
            // char may be signed; without the casts a byte above 127 would spread its sign over
            // the upper bits.
            std::uint16_t u = static_cast<std::uint16_t>(static_cast<unsigned char>(text[0]) |
                                                         (static_cast<unsigned char>(text[1]) << 8));
            value = type == 2 ? static_cast<double>(u) : static_cast<double>(static_cast<std::int16_t>(u));
            return true;
        }
        case 4:
        case -4: {
            if (text.size() < 4) {
                return false;
            }
            std::uint32_t u = 0;
            // Starts with the last byte, the highest one, and shifts it up as the lower ones
            // follow.
            for (int i = 3; i >= 0; --i) {
                u = (u << 8) | static_cast<unsigned char>(text[i]);
            }
            if (type == -4) {
                value = static_cast<std::int32_t>(u);
            } else {
                float f;
                // Copies the bit pattern; a cast would convert the integer's value instead.
                std::memcpy(&f, &u, 4);
                value = f;
            }
            return true;
        }
        case 8: {
            if (text.size() < 8) {
                return false;
            }
            std::uint64_t u = 0;
            for (int i = 7; i >= 0; --i) {
                u = (u << 8) | static_cast<unsigned char>(text[i]);
            }
            std::memcpy(&value, &u, 8);
            return true;
        }
        default:
            return false;
    }
}

// The counterpart of ReadBinaryNumber, with the same types and byte order. An unknown type adds
// nothing to `out`.
bool AppendBinaryNumber(int type, double value, std::string& out) {
    std::uint64_t u = 0;
    int size = 0;
    switch (type) {
        case 2:
        case -2:
            // Keeps the low 16 bits, which are the same for both signs of the type: -2 is stored
            // as FE FF, and 65537 as 1.
            u = static_cast<std::uint16_t>(TruncateToInteger(value));
            size = 2;
            break;
        case 4: {
            float f = static_cast<float>(value);
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            u = bits;
            size = 4;
            break;
        }
        case -4:
            u = static_cast<std::uint32_t>(TruncateToInteger(value));
            size = 4;
            break;
        case 8:
            std::memcpy(&u, &value, 8);
            size = 8;
            break;
        default:
            return false;
    }
    for (int i = 0; i < size; ++i) {
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return true;
}

// Bytes up to 32 separate the arguments. Quotes protect blanks and are removed, and quoted and
// plain pieces that touch form one argument: `a "b c"d` gives `a` and `b cd`. An empty pair of
// quotes gives an empty argument.
std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> argv;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        std::string arg;
        while (i < line.size() && static_cast<unsigned char>(line[i]) > 32) {
            if (line[i] == '"') {
                std::size_t close = line.find('"', i + 1);
                // Without a closing quote the piece runs to the end of the line. For `"b c"d` the
                // closing quote is at index 4, so three characters are taken and reading goes on
                // at index 5.
                std::size_t end = close == std::string_view::npos ? line.size() : close;
                arg.append(line.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? line.size() : close + 1;
            } else {
                arg += line[i++];
            }
        }
        argv.push_back(std::move(arg));
    }
    return argv;
}

double CurrentDayNumber() {
    using namespace std::chrono;
    auto now = system_clock::now();
    // The cast drops the part below a second, which is added again below in milliseconds as a
    // fraction of the day's 86400 seconds.
    auto seconds = time_point_cast<std::chrono::seconds>(now);
    double fraction = duration_cast<milliseconds>(now - seconds).count() / 1000.0;
    return DayNumberOfTime(seconds.time_since_epoch().count()) + fraction / 86400.0;
}

int CircleCircleIntersections(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                              double x[2], double y[2]) {
    double d = std::hypot(cx2 - cx1, cy2 - cy1);
    // Circles with a common centre give no points, even when they are equal; the test also
    // protects the divisions by d and r1.
    if (d == 0 || r1 <= 0) {
        return 0;
    }
    // Law of cosines: c is the cosine of the angle at the first centre between the line to the
    // second centre and an intersection. For radii 5 and 5 with centres (0,0) and (6,0), c is 0.6
    // and the points are (3,4) and (3,-4).
    double c = (d + (r1 * r1 - r2 * r2) / d) / 2 / r1;
    constexpr double kTouch = 1e-12;
    // Beyond 1 the circles are apart or one lies inside the other; the small margin lets rounding
    // errors still count as touching.
    if (std::fabs(c) > 1 + kTouch) {
        return 0;
    }
    double t = std::atan2(cy2 - cy1, cx2 - cx1);
    if (std::fabs(c) >= 1 - kTouch) {
        // The touching point faces the second centre, or lies on the far side when the first
        // circle touches the second from inside: radii 1 and 3 at distance 2 give c = -1.
        double a = c > 0 ? 0 : std::numbers::pi;
        x[0] = cx1 + r1 * std::cos(t + a);
        y[0] = cy1 + r1 * std::sin(t + a);
        return 1;
    }
    double a = std::acos(c);
    x[0] = cx1 + r1 * std::cos(t + a);
    y[0] = cy1 + r1 * std::sin(t + a);
    x[1] = cx1 + r1 * std::cos(t - a);
    y[1] = cy1 + r1 * std::sin(t - a);
    return 2;
}

// Treats both lines as endless and uses the form y = k x + q. Vertical lines have no slope and are
// handled apart; two of them give no point, even when they coincide.
bool LineLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, double& x, double& y) {
    bool vertical1 = x1 == x2;
    bool vertical2 = x3 == x4;
    if (vertical1 && vertical2) {
        return false;
    }
    if (vertical1 || vertical2) {
        double vx = vertical1 ? x1 : x3;
        // Slope and offset come from the line that is not vertical; its y at the vertical line's x
        // is the answer.
        double k = vertical1 ? (y4 - y3) / (x4 - x3) : (y2 - y1) / (x2 - x1);
        double q = vertical1 ? y3 - k * x3 : y1 - k * x1;
        x = vx;
        y = k * vx + q;
        return true;
    }
    double k1 = (y2 - y1) / (x2 - x1);
    double k2 = (y4 - y3) / (x4 - x3);
    // Only exactly equal slopes count as parallel; nearly parallel lines still give a point,
    // possibly a distant one.
    if (k1 == k2) {
        return false;
    }
    double q1 = y1 - k1 * x1;
    double q2 = y3 - k2 * x3;
    // Both lines have the same y here: k1 = 1, q1 = 0 and k2 = -1, q2 = 4 give x = 4 / 2 = 2 and y
    // = 2.
    x = (q2 - q1) / (k1 - k2);
    y = k1 * x + q1;
    return true;
}

// Puts the point p1 + t (p2 - p1) into the circle's equation and solves the quadratic for t. The
// line is endless, so t may lie outside 0 to 1; Isec does the limiting to the segment.
int LineCircleIntersections(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                            double x[2], double y[2]) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    double a = dx * dx + dy * dy;
    if (a == 0 || r < 0) {
        return 0;
    }
    double fx = x1 - cx;
    double fy = y1 - cy;
    double b = 2 * (fx * dx + fy * dy);
    double c = fx * fx + fy * fy - r * r;
    double disc = b * b - 4 * a * c;
    // The discriminant grows with the coordinates, so it is compared with its own terms and not
    // with a fixed number.
    double scale = std::max(b * b, std::fabs(4 * a * c));
    if (disc < -1e-12 * scale) {
        return 0;
    }
    // A discriminant near zero on either side counts as touching. The line (-10,5) to (10,5) and a
    // circle of radius 5 at the origin give a = 400, b = -400, c = 100, so t = 0.5 and the point
    // is (0,5).
    if (disc <= 1e-12 * scale) {
        double t = -b / (2 * a);
        x[0] = x1 + t * dx;
        y[0] = y1 + t * dy;
        return 1;
    }
    double root = std::sqrt(disc);
    // a is positive, so t1 is less than t2 and the points come in the direction from the line's
    // first point to its second.
    double t1 = (-b - root) / (2 * a);
    double t2 = (-b + root) / (2 * a);
    x[0] = x1 + t1 * dx;
    y[0] = y1 + t1 * dy;
    x[1] = x1 + t2 * dx;
    y[1] = y1 + t2 * dy;
    return 2;
}

void RegisterExpressionFunctions(CommandTable& table) {
    // Comes first, so that a function registered below replaces an entry of the same name.
    RegisterPendingFunctions(table);
    RegisterNumericFunction(table, "sv", Sv);
    RegisterNumericFunction(table, "kbd", Kbd);
    RegisterNumericFunction(table, "day", Day);
    RegisterNumericFunction(table, "pi", Pi);
    RegisterNumericFunction(table, "not", Not);
    RegisterNumericFunction(table, "int", Int);
    RegisterNumericFunction(table, "abs", Abs);
    RegisterNumericFunction(table, "min", Min);
    RegisterNumericFunction(table, "max", Max);
    RegisterNumericFunction(table, "rnd", Rnd);
    RegisterNumericFunction(table, "dist", Dist);
    RegisterNumericFunction(table, "angle", Angle);
    RegisterNumericFunction(table, "sqrt", Sqrt);
    RegisterNumericFunction(table, "dgr", Dgr);
    RegisterNumericFunction(table, "rad", Rad);
    RegisterNumericFunction(table, "cos", Cos);
    RegisterNumericFunction(table, "sin", Sin);
    RegisterNumericFunction(table, "atn", Atn);
    RegisterNumericFunction(table, "exp", Exp);
    RegisterNumericFunction(table, "ln", Ln);
    RegisterNumericFunction(table, "len", Len);
    RegisterNumericFunction(table, "asc", Asc);
    RegisterNumericFunction(table, "bin", Bin);
    RegisterNumericFunction(table, "pos", Pos);
    RegisterNumericFunction(table, "isec", Isec);
    RegisterNumericFunction(table, "ret", Ret);
    RegisterNumericFunction(table, "exist", Exist);
    RegisterNumericFunction(table, "exec", Exec);
    RegisterStringFunctions(table);
}

}  // namespace planorex

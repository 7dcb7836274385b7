// The program on a real X server: started on its own Xvfb display, it shows its window with the
// drawing area in the background colour, in device pixels at any scale, and closes cleanly when
// asked to terminate.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>

#include "core/system_values.h"
#include "qt_test_support.h"
#include "ui/main_window_layout.h"
#include "ui/widgets/screen_surface.h"

namespace planorex {
namespace {

using testing::Application;
using testing::ProgramDirectory;
using testing::Wait;
using testing::WaitUntil;

struct XWindow {
    QString id;
    QSize size;
};

bool UniformBlock(const QImage& image, QPoint centre, int half, QRgb colour) {
    for (int y = centre.y() - half; y <= centre.y() + half; ++y) {
        for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
            if (!image.valid(x, y) || (image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

class XServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application();
        xvfb_ = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        xwininfo_ = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
        import_ = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (xvfb_.isEmpty() || xwininfo_.isEmpty() || import_.isEmpty()) {
            GTEST_SKIP() << "needs Xvfb, xwininfo and import (imagemagick)";
        }
        // Xvfb picks a free display itself and writes its number.
        server_.start(xvfb_, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1600x1200x24"),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(server_.waitForStarted(5000));
        QByteArray displayNumber;
        ASSERT_TRUE(WaitUntil(
            [&] {
                server_.waitForReadyRead(50);
                displayNumber += server_.readAllStandardOutput();
                return displayNumber.contains('\n');
            },
            10000))
            << "Xvfb gave no display";
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"),
                    QStringLiteral(":") + QString::fromLatin1(displayNumber.trimmed()));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.remove(QStringLiteral("XAUTHORITY"));
        env_.remove(QStringLiteral("QT_SCALE_FACTOR"));
        // The window's size is kept between runs in the user's settings: each test has its own,
        // which remember the window at its design size unless the test says otherwise.
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
        RememberWindowSize(QSize(kDesignWindowWidth, kDesignWindowHeight));
    }

    QString SettingsFile() const { return config_.path() + QStringLiteral("/Planorex/Planorex.conf"); }
    void RememberWindowSize(QSize size) {
        QDir().mkpath(config_.path() + QStringLiteral("/Planorex"));
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[window]\nwidth=%1\nheight=%2\nleft=%3\ntop=%4\n")
                       .arg(size.width())
                       .arg(size.height())
                       .arg((1600 - size.width()) / 2)
                       .arg((1200 - size.height()) / 2)
                       .toLatin1());
    }

    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(2000);
        }
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

    // Starts the program and waits for its main window; the milliseconds it took.
    qint64 StartProgram(const QString& scale, const QStringList& extra = {}) {
        QProcessEnvironment env = env_;
        if (!scale.isEmpty()) {
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        }
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        program_.start(
            QStringLiteral(PLANOREX_EXE),
            QStringList{QStringLiteral("--dir"), QString::fromStdString(directory_.HostPath())} + extra);
        EXPECT_TRUE(program_.waitForStarted(5000));
        EXPECT_TRUE(WaitUntil(
            [&] {
                window_ = FindMainWindow();
                return !window_.id.isEmpty();
            },
            10000))
            << "no main window on the display";
        return clock.elapsed();
    }

    // The program's main window in the tree of the display:
    // 0x200006 "Planorex": ("planorex" "Planorex")  640x480+192+144  +192+144
    XWindow FindMainWindow() {
        QProcess tree;
        tree.setProcessEnvironment(env_);
        tree.start(xwininfo_, {QStringLiteral("-root"), QStringLiteral("-tree")});
        tree.waitForFinished(5000);
        static const QRegularExpression line(
            QStringLiteral(R"((0x[0-9a-f]+) "Planorex": \("planorex"[^)]*\)\s+(\d+)x(\d+)\+)"));
        QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(tree.readAllStandardOutput()));
        if (!match.hasMatch()) {
            return {};
        }
        return {match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt())};
    }

    QImage Screenshot() {
        QString file = QString::fromStdString(directory_.File("shot.png"));
        QProcess shot;
        shot.setProcessEnvironment(env_);
        shot.start(import_, {QStringLiteral("-window"), window_.id, file});
        shot.waitForFinished(10000);
        return QImage(file);
    }

    // The drawing area lies between the side panels, below the top panel and above the command
    // line; at scale s every part is s times its size in device pixels, the drawing area included.
    void ExpectDrawingArea(int s) {
        SystemValues values;
        ResetSystemValues(values);
        QRgb background = QtRgbOf(values.ColourValue(0));
        int left = kLeftPanelWidth * s;
        int right = (kDesignWindowWidth - kRightPanelWidth) * s;
        int top = kTopPanelHeight * s;
        int bottom = (kDesignWindowHeight - kBottomPanelHeight - kStatusBarHeight) * s;
        QPoint centre((left + right) / 2, (top + bottom) / 2);
        QImage shot;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shot = Screenshot();
                return UniformBlock(shot, centre, 100, background);
            },
            10000))
            << "the drawing area does not show the background colour";
        ASSERT_FALSE(shot.isNull());
        // Its corners too, and the panels around it are something else.
        EXPECT_TRUE(UniformBlock(shot, QPoint(left + 2, top + 2), 1, background));
        EXPECT_TRUE(UniformBlock(shot, QPoint(right - 3, bottom - 3), 1, background));
        EXPECT_FALSE(UniformBlock(shot, QPoint(left - 10 * s, centre.y()), 0, background));
        EXPECT_FALSE(UniformBlock(shot, QPoint(right + 10 * s, bottom - 3), 0, background));
        EXPECT_FALSE(UniformBlock(shot, QPoint(centre.x(), top / 2), 0, background));
        EXPECT_FALSE(UniformBlock(shot, QPoint(centre.x(), bottom + 3 * s), 0, background));
    }

    // Asked to terminate, the program closes its window as the user would and ends normally.
    void ExpectCleanClose() {
        program_.terminate();
        EXPECT_TRUE(program_.waitForFinished(10000));
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program_.exitCode(), 0);
    }

    QTemporaryDir config_;
    QString xvfb_, xwininfo_, import_;
    QProcess server_;
    QProcessEnvironment env_;
    ProgramDirectory directory_;
    QProcess program_;
    XWindow window_;
};

TEST_F(XServerTest, ShowsTheDrawingAreaAndClosesCleanly) {
    RecordProperty("startup_ms", static_cast<int>(StartProgram(QString())));
    EXPECT_EQ(window_.size, QSize(kDesignWindowWidth, kDesignWindowHeight));
    ExpectDrawingArea(1);
    ExpectCleanClose();
}

TEST_F(XServerTest, KeepsTheDrawingAreaInDevicePixelsAtTwiceTheScale) {
    StartProgram(QStringLiteral("2"));
    EXPECT_EQ(window_.size, QSize(2 * kDesignWindowWidth, 2 * kDesignWindowHeight));
    ExpectDrawingArea(2);
    ExpectCleanClose();
}

// A drawing named on the command line is opened by the start-up script and shown zoomed to its
// extents: its red lines reach from the left to the right of the drawing area.
TEST_F(XServerTest, ShowsTheDrawingNamedOnTheCommandLine) {
    const std::string maker = directory_.File("MAKE.QVP");
    {
        QFile file(QString::fromStdString(maker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "sv 703 1\r\nline 0 0 100 0\r\nline 0 50 100 50\r\nline 0 0 0 50\r\n"
            "save \"PLAN.QVD\"\r\nstop\r\n");
    }
    {
        QFile startup(QString::fromStdString(directory_.File("QV.QVP")));
        ASSERT_TRUE(startup.open(QIODevice::WriteOnly));
        startup.write("300$ = param 1\r\nif 300$ == \"\";stop\r\nload 300$\r\nzall\r\nstop\r\n");
    }
    QProcess batch;
    batch.start(QStringLiteral(PLANOREX_EXE),
                {QStringLiteral("--batch"), QStringLiteral("--dir"),
                 QString::fromStdString(directory_.HostPath()), QString::fromStdString(maker)});
    ASSERT_TRUE(batch.waitForFinished(10000));
    ASSERT_EQ(batch.exitCode(), 0);
    StartProgram(QString(), {QString::fromStdString(directory_.File("PLAN.QVD"))});
    const QRgb red = QtRgbOf(0x0000FF);
    int left = kLeftPanelWidth;
    int right = kDesignWindowWidth - kRightPanelWidth;
    int top = kTopPanelHeight;
    int bottom = kDesignWindowHeight - kBottomPanelHeight - kStatusBarHeight;
    auto redColumns = [&](const QImage& shot) {
        int first = -1;
        int last = -1;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < bottom; ++y) {
                if (shot.valid(x, y) && (shot.pixel(x, y) & 0xFFFFFF) == (red & 0xFFFFFF)) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return std::make_pair(first, last);
    };
    std::pair<int, int> columns;
    EXPECT_TRUE(WaitUntil(
        [&] {
            columns = redColumns(Screenshot());
            return columns.first >= 0;
        },
        10000))
        << "the drawing area shows no line of the drawing";
    // Zoomed to the extents: the drawing spans most of the area's width.
    EXPECT_LT(columns.first, left + (right - left) / 10);
    EXPECT_GT(columns.second, right - (right - left) / 10);
    ExpectCleanClose();
}

// Typed commands in the real window, typed with xdotool as a user types them: a name completed by
// Tab, an unknown word (one line on the command line, no box that would swallow the next keys) and
// a short alias; the drawing they made is saved by a typed statement and counted by a batch run.
TEST_F(XServerTest, TypedCommandsCompleteAliasesAndUnknownWords) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        GTEST_SKIP() << "needs xdotool";
    }
    std::filesystem::copy(
        PLANOREX_DATA_DIR, directory_.HostPath(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    StartProgram(QString());
    auto run = [&](const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(xdotool, arguments);
        EXPECT_TRUE(tool.waitForFinished(10000));
        Wait(150);
    };
    auto typeLine = [&](const QString& text) {
        if (!text.isEmpty()) {
            run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
        }
        run({QStringLiteral("key"), QStringLiteral("Return")});
    };
    // The start-up script has built the menus when the File menu shows.
    Wait(1500);
    run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_.id});
    run({QStringLiteral("type"), QStringLiteral("rec")});
    run({QStringLiteral("key"), QStringLiteral("Tab")});
    typeLine(QString());  // RECT
    typeLine(QStringLiteral("0,0"));
    typeLine(QStringLiteral("100,50"));
    run({QStringLiteral("key"), QStringLiteral("Escape")});
    typeLine(QStringLiteral("xyz"));
    typeLine(QStringLiteral("c"));  // the alias of CIRCLE
    typeLine(QStringLiteral("200,0"));
    typeLine(QStringLiteral("10"));
    run({QStringLiteral("key"), QStringLiteral("Escape")});
    typeLine(QStringLiteral("save \"TYPED.QVD\""));
    const std::string saved = directory_.File("TYPED.QVD");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, 10000)) << "nothing was saved";
    const std::string counter = directory_.File("COUNT.QVP");
    {
        QFile file(QString::fromStdString(counter));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "load \"TYPED.QVD\"\r\ninfo gdb\r\nA = sv 791;B = sv 795;C = sv 804\r\n"
            "msg info A \" \" B \" \" C\r\nstop\r\n");
    }
    QProcess batch;
    batch.start(QStringLiteral(PLANOREX_EXE),
                {QStringLiteral("--batch"), QStringLiteral("--dir"),
                 QString::fromStdString(directory_.HostPath()), QString::fromStdString(counter)});
    ASSERT_TRUE(batch.waitForFinished(10000));
    // One rectangle (a polyline), one circle, nothing else.
    EXPECT_EQ(batch.readAllStandardOutput().trimmed().toStdString(), "1 1 2");
    ExpectCleanClose();
}

// On the first start the window takes most of the screen (7/8 of the 1600 x 1200 display); the
// next start gives it the size it had when it was closed.
TEST_F(XServerTest, FirstStartTakesMostOfTheScreenAndLaterStartsTheSizeItWasClosedWith) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        GTEST_SKIP() << "needs xdotool";
    }
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    StartProgram(QString());
    EXPECT_EQ(window_.size, QSize(1400, 1050));
    QProcess resize;
    resize.setProcessEnvironment(env_);
    resize.start(xdotool,
                 {QStringLiteral("windowsize"), window_.id, QStringLiteral("900"), QStringLiteral("700")});
    ASSERT_TRUE(resize.waitForFinished(5000));
    EXPECT_TRUE(WaitUntil(
        [&] {
            window_ = FindMainWindow();
            return window_.size == QSize(900, 700);
        },
        5000));
    // The X server knows the new size before the program has taken it.
    QTest::qWait(500);
    ExpectCleanClose();
    StartProgram(QString());
    EXPECT_EQ(window_.size, QSize(900, 700));
    ExpectCleanClose();
}

// The title names the drawing as the host writes its path, not in the program's stored form.
TEST_F(XServerTest, TheTitleNamesTheDrawingByItsHostPath) {
    {
        QFile startup(QString::fromStdString(directory_.File("QV.QVP")));
        ASSERT_TRUE(startup.open(QIODevice::WriteOnly));
        startup.write(
            "line 0 0 10 10\r\nsave \"Plan1.QVD\"\r\n300$ = name\r\nform \"Planorex - \" 300$\r\nstop\r\n");
    }
    StartProgram(QString());
    const QString expected =
        QStringLiteral("Planorex - ") + QString::fromStdString(directory_.File("Plan1.QVD"));
    QString tree;
    EXPECT_TRUE(WaitUntil(
        [&] {
            QProcess info;
            info.setProcessEnvironment(env_);
            info.start(xwininfo_, {QStringLiteral("-root"), QStringLiteral("-tree")});
            info.waitForFinished(5000);
            tree = QString::fromLocal8Bit(info.readAllStandardOutput());
            return tree.contains(QLatin1Char('"') + expected + QLatin1Char('"'));
        },
        10000))
        << tree.toStdString();
    program_.kill();
}

// Typed commands, Ctrl+Z and a turn of the wheel reach the real program through the X server:
// what it saves afterwards has the line undone and the view zoomed in by a fifth.
TEST_F(XServerTest, KeysAndTheWheelReachTheRealProgram) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        GTEST_SKIP() << "needs xdotool";
    }
    const std::pair<const char*, const char*> programs[] = {
        {"L1.QVP", "line 0 0 10 10\r\nstop\r\n"},
        {"L2.QVP", "line 0 0 20 5\r\nstop\r\n"},
        {"SV1.QVP", "save \"ONE.QVD\"\r\nstop\r\n"},
        {"SV2.QVP", "save \"TWO.QVD\"\r\nstop\r\n"},
        {"COUNT.QVP",
         "300$ = param 1\r\nload 300$\r\ninfo gdb\r\nN = sv 804\r\nS = sv 1352\r\nstop N \" \" S\r\n"},
    };
    for (const auto& [name, text] : programs) {
        QFile file(QString::fromStdString(directory_.File(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    StartProgram(QString());
    auto run = [&](const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(xdotool, arguments);
        ASSERT_TRUE(tool.waitForFinished(5000));
    };
    run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_.id});
    auto type = [&](const char* command) {
        run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
             QString::fromLatin1(command)});
        run({QStringLiteral("key"), QStringLiteral("Return")});
    };
    auto saved = [&](const char* name) {
        return WaitUntil([&] { return QFile::exists(QString::fromStdString(directory_.File(name))); }, 5000);
    };
    type("L1");
    type("L2");
    run({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    type("SV1");
    ASSERT_TRUE(saved("ONE.QVD"));
    // The pointer over the middle of the drawing area, one notch away from the user.
    run({QStringLiteral("mousemove"), QStringLiteral("--window"), window_.id, QStringLiteral("300"),
         QStringLiteral("200")});
    run({QStringLiteral("click"), QStringLiteral("4")});
    type("SV2");
    ASSERT_TRUE(saved("TWO.QVD"));
    auto counted = [&](const char* name) {
        QProcess batch;
        batch.start(QStringLiteral(PLANOREX_EXE),
                    {QStringLiteral("--batch"), QStringLiteral("--dir"),
                     QString::fromStdString(directory_.HostPath()), QStringLiteral("COUNT.QVP"),
                     QString::fromStdString(directory_.File(name))});
        EXPECT_TRUE(batch.waitForFinished(10000));
        return QString::fromLatin1(batch.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    };
    const QStringList one = counted("ONE.QVD");
    const QStringList two = counted("TWO.QVD");
    ASSERT_EQ(one.size(), 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(one[0], QStringLiteral("1"));  // the second line was undone
    EXPECT_NEAR(two[1].toDouble() / one[1].toDouble(), 0.8, 1e-9);
    program_.kill();
}

// Under a Czech locale the real window's menus answer their Czech Alt letters: Kreslit - Úsečka
// (Alt+K, S) draws a line, Soubor - Uložit jako (Alt+S, A) saves the drawing under a typed name.
TEST_F(XServerTest, CzechMenusAnswerTheirAltLetters) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        GTEST_SKIP() << "needs xdotool";
    }
    std::filesystem::copy(
        PLANOREX_DATA_DIR, directory_.HostPath(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    env_.remove(QStringLiteral("LC_ALL"));
    env_.remove(QStringLiteral("LC_MESSAGES"));
    env_.insert(QStringLiteral("LANG"), QStringLiteral("cs_CZ.UTF-8"));
    StartProgram(QString());
    auto run = [&](const QStringList& arguments, int pause = 150) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(xdotool, arguments);
        EXPECT_TRUE(tool.waitForFinished(10000));
        Wait(pause);
    };
    auto typeLine = [&](const QString& text) {
        run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
        run({QStringLiteral("key"), QStringLiteral("Return")});
    };
    // The start-up script has built the menus.
    Wait(1500);
    run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_.id});
    run({QStringLiteral("key"), QStringLiteral("alt+k")}, 600);
    run({QStringLiteral("key"), QStringLiteral("s")}, 600);
    typeLine(QStringLiteral("0,0"));
    typeLine(QStringLiteral("100,0"));
    run({QStringLiteral("key"), QStringLiteral("Escape")}, 400);
    run({QStringLiteral("key"), QStringLiteral("Escape")}, 400);
    const std::string saved = directory_.File("CESKY.QVD");
    run({QStringLiteral("key"), QStringLiteral("alt+s")}, 600);
    run({QStringLiteral("key"), QStringLiteral("a")}, 1200);
    run({QStringLiteral("key"), QStringLiteral("ctrl+a")}, 200);
    typeLine(QString::fromStdString(saved));
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, 10000))
        << "File - Save as (Soubor - Ulozit jako) saved nothing";
    const std::string counter = directory_.File("COUNT.QVP");
    {
        QFile file(QString::fromStdString(counter));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("load \"CESKY.QVD\"\r\ninfo gdb\r\nA = sv 789\r\nmsg info A\r\nstop\r\n");
    }
    QProcess batch;
    batch.start(QStringLiteral(PLANOREX_EXE),
                {QStringLiteral("--batch"), QStringLiteral("--dir"),
                 QString::fromStdString(directory_.HostPath()), QString::fromStdString(counter)});
    ASSERT_TRUE(batch.waitForFinished(10000));
    EXPECT_EQ(batch.readAllStandardOutput().trimmed().toStdString(), "1");  // the one line drawn
    ExpectCleanClose();
}

}  // namespace
}  // namespace planorex

// The program on a real X server: started on its own Xvfb display, it shows its window with the
// drawing area in the background colour, and closes cleanly when asked to terminate.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/system_values.h"
#include "qt_test_support.h"
#include "ui/main_window_layout.h"
#include "ui/widgets/screen_surface.h"

namespace planorex {
namespace {

using testing::Application;
using testing::ProgramDirectory;
using testing::WaitUntil;

struct XWindow {
    QString id;
    QSize size;
};

// The program's main window in the tree of the display: "0x200006 "Planorex": ("planorex" ...) 640x480+...".
XWindow FindMainWindow(const QString& xwininfo, const QProcessEnvironment& env) {
    QProcess tree;
    tree.setProcessEnvironment(env);
    tree.start(xwininfo, {QStringLiteral("-root"), QStringLiteral("-tree")});
    tree.waitForFinished(5000);
    static const QRegularExpression line(
        QStringLiteral(R"((0x[0-9a-f]+) "Planorex": \("planorex"[^)]*\)\s+(\d+)x(\d+)\+)"));
    QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(tree.readAllStandardOutput()));
    if (!match.hasMatch()) {
        return {};
    }
    return {match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt())};
}

QImage Screenshot(const QString& import, const QProcessEnvironment& env, const QString& window,
                  const QString& file) {
    QProcess shot;
    shot.setProcessEnvironment(env);
    shot.start(import, {QStringLiteral("-window"), window, file});
    shot.waitForFinished(10000);
    return QImage(file);
}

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

TEST(XServerTest, ShowsTheDrawingAreaAndClosesCleanly) {
    Application();
    QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (xvfb.isEmpty() || xwininfo.isEmpty() || import.isEmpty()) {
        GTEST_SKIP() << "needs Xvfb, xwininfo and import (imagemagick)";
    }

    // Xvfb picks a free display itself and writes its number.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray displayNumber;
    ASSERT_TRUE(WaitUntil(
        [&] {
            server.waitForReadyRead(50);
            displayNumber += server.readAllStandardOutput();
            return displayNumber.contains('\n');
        },
        10000))
        << "Xvfb gave no display";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(displayNumber.trimmed()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("XAUTHORITY"));

    ProgramDirectory directory;
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(PLANOREX_EXE),
                  {QStringLiteral("--dir"), QString::fromStdString(directory.HostPath())});
    ASSERT_TRUE(program.waitForStarted(5000));
    XWindow window;
    ASSERT_TRUE(WaitUntil(
        [&] {
            window = FindMainWindow(xwininfo, env);
            return !window.id.isEmpty();
        },
        10000))
        << "no main window on the display";
    RecordProperty("startup_ms", static_cast<int>(clock.elapsed()));
    EXPECT_EQ(window.size, QSize(kDesignWindowWidth, kDesignWindowHeight));

    // The drawing area lies between the side panels, below the top panel and above the command line.
    SystemValues values;
    ResetSystemValues(values);
    QRgb background = QtRgbOf(values.ColourValue(0));
    int drawingLeft = kLeftPanelWidth;
    int drawingRight = kDesignWindowWidth - kRightPanelWidth;
    int drawingBottom = kDesignWindowHeight - kBottomPanelHeight - kStatusBarHeight;
    QPoint centre((drawingLeft + drawingRight) / 2, (kTopPanelHeight + drawingBottom) / 2);
    QString file = QString::fromStdString(directory.File("shot.png"));
    QImage shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Screenshot(import, env, window.id, file);
            return UniformBlock(shot, centre, 100, background);
        },
        10000))
        << "the drawing area does not show the background colour";
    ASSERT_FALSE(shot.isNull());
    // Its corners too, and the panels around it are something else.
    EXPECT_TRUE(UniformBlock(shot, QPoint(drawingLeft + 3, kTopPanelHeight + 3), 2, background));
    EXPECT_TRUE(UniformBlock(shot, QPoint(drawingRight - 4, drawingBottom - 4), 2, background));
    EXPECT_FALSE(UniformBlock(shot, QPoint(drawingLeft - 20, centre.y()), 0, background));
    EXPECT_FALSE(UniformBlock(shot, QPoint(centre.x(), kTopPanelHeight / 2), 0, background));

    // Asked to terminate, the program closes its window as the user would and ends normally.
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(2000);
    }
    server.terminate();
    server.waitForFinished(5000);
}

}  // namespace
}  // namespace planorex

// The Qt host: key state from events, file filters, sounds that never hang, programs without a shell.
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/qt/file_filter.h"
#include "platform/qt/sound_player.h"
#include "platform/qt/virtual_keys.h"
#include "qt_test_support.h"

namespace planorex {
namespace {

using testing::Application;
using testing::WaitUntil;

// Checks the Qt host's services and the helpers around it against real Qt events, files and
// processes. KeyState packs two facts into one number: it is negative while a key is down, which
// Held tests, and its lowest bit flips with each press. Tests that need a host call Application()
// first and then build their own, so key state starts fresh in each. The filter and WAV tests call
// plain functions and need no host.
bool Held(QtHost& host, int vk) {
    return host.KeyState(vk) < 0;
}

TEST(QtHostTest, KeyStateFollowsKeyAndButtonEvents) {
    Application();
    QtHost host;
    QWidget window;
    auto* child = new QWidget(&window);  // ignores keys, so each event also reaches the window
    child->setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::keyPress(child, Qt::Key_A);
    EXPECT_TRUE(Held(host, 'A'));
    QTest::keyRelease(child, Qt::Key_A);
    EXPECT_FALSE(Held(host, 'A'));
    // One press toggles once, although the event travelled through two widgets.
    EXPECT_EQ(host.KeyState('A') & 1, 1);
    // A click is a press and a release, so this second press turns the toggle bit back to 0.
    QTest::keyClick(child, Qt::Key_A);
    EXPECT_EQ(host.KeyState('A') & 1, 0);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int vk;
    };
    // Each case releases its key before the next begins. The pairs show what decides the code: a
    // period is kVkDecimal on the keypad and 0xBE elsewhere, and "!" with Shift counts as the key
    // '1'.
    for (Case c :
         {Case{Qt::Key_Shift, Qt::NoModifier, kVkShift}, Case{Qt::Key_Control, Qt::NoModifier, kVkControl},
          Case{Qt::Key_Alt, Qt::NoModifier, kVkMenu}, Case{Qt::Key_Escape, Qt::NoModifier, kVkEscape},
          Case{Qt::Key_F5, Qt::NoModifier, 0x74}, Case{Qt::Key_PageUp, Qt::NoModifier, 0x21},
          Case{Qt::Key_Period, Qt::KeypadModifier, kVkDecimal}, Case{Qt::Key_Period, Qt::NoModifier, 0xBE},
          Case{Qt::Key_7, Qt::KeypadModifier, 0x67}, Case{Qt::Key_Exclam, Qt::ShiftModifier, '1'}}) {
        QTest::keyPress(child, c.key, c.modifiers);
        EXPECT_TRUE(Held(host, c.vk)) << "vk " << c.vk;
        QTest::keyRelease(child, c.key, c.modifiers);
        EXPECT_FALSE(Held(host, c.vk)) << "vk " << c.vk;
    }

    QTest::mousePress(child, Qt::LeftButton);
    EXPECT_TRUE(Held(host, kVkLButton));
    EXPECT_FALSE(Held(host, kVkRButton));
    QTest::mouseRelease(child, Qt::LeftButton);
    EXPECT_FALSE(Held(host, kVkLButton));

    QTest::keyPress(child, Qt::Key_B);
    // B gets no release event, so only this call can lift it.
    host.ReleaseAllKeys();
    EXPECT_FALSE(Held(host, 'B'));
    // Codes outside the key range, here 0 and 300, read as neither held nor toggled.
    EXPECT_EQ(host.KeyState(0), 0);
    EXPECT_EQ(host.KeyState(300), 0);
}

TEST(QtHostTest, FileFiltersBecomeQtFilters) {
    struct Case {
        const char* program;
        const char* qt;
    };
    // Descriptions and patterns alternate between bars. Each pattern gains its other letter case
    // unless the list already has it, "*.*" becomes "*", and a description without a pattern
    // matches everything. A pattern list in brackets at the end of a description is dropped, so it
    // does not appear twice.
    const Case cases[] = {
        {"Drawings (*.QVD)|*.QVD|All files (*.*)|*.*", "Drawings (*.QVD *.qvd);;All files (*)"},
        {"DXF|*.DXF;*.dxf", "DXF (*.DXF *.dxf)"},
        {"Plots (*.PLT; *.HPG)|*.PLT;*.HPG", "Plots (*.PLT *.plt *.HPG *.hpg)"},
        {"*.qvd|*.qvd", "*.qvd (*.qvd *.QVD)"},
        {"Everything", "Everything (*)"},
        {"", "* (*)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtFileFilter(c.program).toStdString(), c.qt) << c.program;
    }
    // Code page 1250 descriptions arrive as Unicode: 0x9E is z with caron.
    EXPECT_EQ(QtFileFilter("V\x9Ekresy|*.QVD"),
              QString::fromUtf8("Výkresy (*.QVD *.qvd)").replace(u'ý', u'ž'));
}

// Builds a WAV file in memory. dataSize is what the header claims and actualData is how many bytes
// really follow, so a caller can make the two disagree.
QByteArray Wav(std::uint32_t byteRate, std::uint32_t dataSize, qsizetype actualData) {
    // Lowest byte first, as RIFF wants: 8000, or 0x1F40, becomes 40 1F 00 00.
    auto u32 = [](std::uint32_t v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) {
            b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return b;
    };
    // Four parts of 4 bytes make the 16 that are written as this chunk's size below; the two must
    // change together.
    QByteArray fmt =
        QByteArray::fromHex("01000100") + u32(byteRate) + u32(byteRate) + QByteArray::fromHex("01000800");
    QByteArray bytes = "WAVE" + QByteArray("fmt ") + u32(16) + fmt + "data" + u32(dataSize) +
                       QByteArray(actualData, static_cast<char>(0x80));
    // The RIFF size counts what follows it, from "WAVE" to the end, and leaves out these first 8
    // bytes.
    return "RIFF" + u32(static_cast<std::uint32_t>(bytes.size())) + bytes;
}

TEST(QtHostTest, WavLengthComesFromItsCheckedHeader) {
    QTemporaryDir dir;
    // The file closes as the lambda returns, so its bytes are written out before WavDurationMs
    // opens the path.
    auto write = [&dir](const char* name, const QByteArray& bytes) {
        QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };
    // 2000 bytes at 8000 bytes a second last 0.25 s.
    EXPECT_EQ(WavDurationMs(write("quarter.wav", Wav(8000, 2000, 2000))), 250);
    // The fmt data starts at byte 20, so a cut at 30 falls in the middle of it.
    EXPECT_EQ(WavDurationMs(write("short.wav", Wav(8000, 2000, 2000).left(30))), -1);
    // A rate of 0 gives no length, as it cannot be divided by.
    EXPECT_EQ(WavDurationMs(write("norate.wav", Wav(0, 2000, 2000))), -1);
    QByteArray hugeChunk = Wav(8000, 2000, 2000);
    // Bytes 16 and 17 are the low half of the chunk's size: 16 turns into 65535, in a file of 2044
    // bytes.
    hugeChunk[16] = '\xFF';  // the fmt chunk claims more bytes than the file has
    hugeChunk[17] = '\xFF';
    EXPECT_EQ(WavDurationMs(write("huge.wav", hugeChunk)), -1);
    EXPECT_EQ(WavDurationMs(write("text.wav", "not a sound")), -1);
    EXPECT_EQ(WavDurationMs(dir.filePath(QStringLiteral("missing.wav"))), -1);
}

TEST(QtHostTest, SoundsReturnWithOrWithoutAnAudioDevice) {
    Application();
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("1.WAV"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(Wav(8000, 800, 800));  // 0.1 s
    // Closed first, so the player finds the whole sound on disk.
    file.close();
    QtHost host;
    QElapsedTimer clock;
    clock.start();
    // With true the call waits for the sound, here at most about 1.1 s; the 3 s limit leaves room
    // for a slow machine.
    host.PlaySound(path.toStdString(), true);
    // The wait is bounded by the sound's length plus a second.
    EXPECT_LT(clock.elapsed(), 3000);
    host.PlaySound(path.toStdString(), false);
    host.StopSound();
    // Asking to wait for a missing file must return as well, and leave nothing playing.
    host.PlaySound(dir.filePath(QStringLiteral("none.wav")).toStdString(), true);
    EXPECT_FALSE(host.SoundPlaying());
}

TEST(QtHostTest, ProgramsStartWithoutAShell) {
    Application();
    QTemporaryDir dir;
    QtHost host;
    // With a shell the ';' would run a second command and leave a file named "a".
    std::string odd = dir.filePath(QStringLiteral("a;touch b")).toStdString();
    // A result above 31 means the program was started; 31 or less, as for the unknown program and
    // the empty list below, means it was not.
    EXPECT_GT(host.StartProgram({"touch", odd}), 31);
    // The program runs on its own, so its file may appear only after the call has returned.
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(QString::fromStdString(odd)); }));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a"))));
    EXPECT_LE(host.StartProgram({dir.filePath(QStringLiteral("no-such-program")).toStdString()}), 31);
    EXPECT_LE(host.StartProgram({}), 31);
}

TEST(QtHostTest, TicksAndNames) {
    Application();
    QtHost host;
    std::uint64_t before = host.TickCount();
    testing::Wait(20);
    // Only a lower bound: handling events can stretch the wait beyond 20 ms.
    EXPECT_GE(host.TickCount() - before, 20u);
    EXPECT_FALSE(host.ComputerName().empty());
    EXPECT_TRUE(host.Interactive());
    EXPECT_GT(host.ScreenWidth(), 0);
    host.ShowSystemPointer(false);
    EXPECT_FALSE(host.SystemPointerShown());
    host.ShowSystemPointer(true);
    EXPECT_TRUE(host.SystemPointerShown());
}

}  // namespace
}  // namespace planorex

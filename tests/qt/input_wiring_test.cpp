// The window's command line, keys and drawing area feed the interactive input.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/entity_record.h"
#include "qt_test_support.h"
#include "ui/widgets/desktop_program.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/paint_box.h"
#include "ui/widgets/speed_button.h"

namespace planorex {
namespace {

class InputWiringTest : public testing::DesktopProgramTest {
  protected:
    void Start() { Launch(); }
};

TEST_F(InputWiringTest, TypedCoordinatesAnswerAWaitingScript) {
    Write("QV.QVP", "fptp 1 0 \"Point\"\r\nA = sv 773;B = sv 774\r\nstop\r\n");
    // The script waits inside the first paint's handler: the user types from a timer.
    QTimer typist;
    bool typed = false;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (typed || program == nullptr || program->Form1->Label1->text() != QStringLiteral("Point ")) {
            return;
        }
        typed = true;
        QLineEdit* edit = program->Form1->Edit1;
        QTest::keyClicks(edit, "10,20");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    typist.start(10);
    Start();
    ASSERT_TRUE(testing::WaitUntil([this] { return program->state.startupDone; }));
    EXPECT_TRUE(typed);
    EXPECT_EQ(Letter('A'), 10);
    EXPECT_EQ(Letter('B'), 20);
}

TEST_F(InputWiringTest, ClickRunsMkey1AndAltKeyRunsItsMacro) {
    Write("MKEY1.QVP", "M = M + 1\r\nstop\r\n");
    Write("AX.QVP", "X = 7\r\nstop\r\n");
    Start();
    ASSERT_TRUE(testing::WaitUntil([this] { return program->state.startupDone; }));
    QTest::mouseClick(program->Form1->PaintBox1, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(Letter('M'), 1);
    QTest::keyClick(program->Form1->Edit1, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Letter('X'), 7);
    EXPECT_EQ(program->Form1->Edit1->text(), QString());
    // Without a macro the key is typed.
    QTest::keyClick(program->Form1->Edit1, Qt::Key_Y, Qt::AltModifier);
    QTest::keyClicks(program->Form1->Edit1, "y");
    EXPECT_EQ(program->Form1->Edit1->text(), QStringLiteral("y"));
}

// The circle button draws circles from typed input; the radius it offers for the next circle is
// selected on the command line, so that a typed radius replaces it.
TEST_F(InputWiringTest, TheOfferedRadiusIsReplacedByTheTypedOne) {
    Start();
    ASSERT_TRUE(testing::WaitUntil([this] { return program->state.startupDone; }));
    QLineEdit* edit = program->Form1->Edit1;
    QTest::mouseClick(program->Form1->Button(57), Qt::LeftButton);
    for (const char* typed : {"1,1", "3", "5,5"}) {
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("3"));
    QTest::keyClicks(edit, "4");
    QTest::keyClick(edit, Qt::Key_Return);
    int circles = 0;
    for (EntityRecord* r = program->state.store.head; r != nullptr; r = r->next) {
        ++circles;
    }
    ASSERT_EQ(circles, 2);
    EXPECT_EQ(ArcView{program->state.store.head}.start(), (Point2{9, 5}));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(program->Form1->Button(57)->Down());
}

}  // namespace
}  // namespace planorex

// What a user does in the window: Ctrl+Z and Ctrl+Y over several commands (also while one waits),
// the keys beside the menu items, the wheel and the middle button over the drawing area, the note
// of a grid too dense to draw, and the layer manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "core/entity_record.h"
#include "core/system_values.h"
#include "qt_test_support.h"
#include "render/view.h"
#include "ui/widgets/layer_manager_dialog.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/paint_box.h"
#include "ui/widgets/status_panels.h"
#include "ui/window_language.h"

namespace planorex {
namespace {

class WindowNavigationTest : public testing::DesktopProgramTest {
  protected:
    void Start() {
        Launch();
        ASSERT_TRUE(testing::WaitUntil([this] { return program->state.startupDone; }));
    }
    int Visible() const {
        int n = 0;
        for (EntityRecord* r = program->state.store.head; r != nullptr; r = r->next) {
            n += r->Has(kErased) ? 0 : 1;
        }
        return n;
    }
    void Type(const char* text) {
        QTest::keyClicks(program->Form1->Edit1, text);
        QTest::keyClick(program->Form1->Edit1, Qt::Key_Return);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(program->Form1->Edit1, key, modifiers);
    }
    // The world point under a pixel of the drawing area.
    std::pair<double, double> WorldAt(int px, int py) {
        SystemValues& v = program->state.values;
        RecomputeView(program->state);
        return {px * v.Real(kViewScale) + v.Real(kViewOriginX),
                (program->state.view.derived.maxPixelY - py) * v.Real(kViewScale) + v.Real(kViewOriginY)};
    }
};

TEST_F(WindowNavigationTest, CtrlZAndCtrlYGoBackAndForthOverSeveralCommands) {
    Write("L1.QVP", "line 0 0 1 1\r\nstop\r\n");
    Write("L2.QVP", "line 0 0 2 2\r\nstop\r\n");
    Write("L3.QVP", "line 0 0 3 3\r\nstop\r\n");
    Start();
    Type("L1");
    Type("L2");
    Type("L3");
    ASSERT_EQ(Visible(), 3);
    Key(Qt::Key_Z);
    Key(Qt::Key_Z);
    EXPECT_EQ(Visible(), 1);
    Key(Qt::Key_Z);
    EXPECT_EQ(Visible(), 0);
    Key(Qt::Key_Z);  // nothing older
    EXPECT_EQ(Visible(), 0);
    Key(Qt::Key_Y);
    Key(Qt::Key_Y);
    EXPECT_EQ(Visible(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // Ctrl+Shift+Z redoes too
    EXPECT_EQ(Visible(), 3);
    // The command line keeps its own keys: nothing was typed into it.
    EXPECT_EQ(program->Form1->Edit1->text(), QString());
}

TEST_F(WindowNavigationTest, CtrlZWhileACommandWaitsEndsItAndUndoesWhatItDrew) {
    Write("WAIT.QVP", "line 0 0 9 9\r\nfptp 1 0 \"Point\"\r\nstop\r\n");
    Start();
    // The command waits inside the key's handler: the user presses Ctrl+Z from a timer.
    int drawnWhileWaiting = -1;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (drawnWhileWaiting >= 0 || program->Form1->Label1->text() != QStringLiteral("Point ")) {
            return;
        }
        drawnWhileWaiting = Visible();
        Key(Qt::Key_Z);
    });
    user.start(10);
    Type("WAIT");
    EXPECT_EQ(drawnWhileWaiting, 1);
    EXPECT_TRUE(testing::WaitUntil([this] { return !program->state.interpreter.running && Visible() == 0; }));
    EXPECT_EQ(Visible(), 0);
}

TEST_F(WindowNavigationTest, CtrlSWhileACommandWaitsEndsItAndThenSaves) {
    Write("WAIT.QVP", "fptp 1 0 \"Point\"\r\nW = 1\r\nstop\r\n");
    Write("SAVE.QVP", "S = S + 1\r\nstop\r\n");
    Start();
    bool pressed = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!pressed && program->Form1->Label1->text() == QStringLiteral("Point ")) {
            pressed = true;
            Key(Qt::Key_S);
        }
    });
    user.start(10);
    Type("WAIT");
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(testing::WaitUntil([this] { return Letter('S') == 1; }));
    EXPECT_EQ(Letter('W'), 1);  // the command went on to its end before the save
    Key(Qt::Key_S);             // idle: at once
    EXPECT_EQ(Letter('S'), 2);
}

TEST_F(WindowNavigationTest, MenuItemsShowTheirKeys) {
    Write("PDMENU.QVM", "run 1 1 \"NEW.QVP\"\r\nundo\r\nrun 1 1 \"LINE.QVP\"\r\n");
    Write("QV.QVP",
          "pdmenu 1 0 set 1 \"File\"\r\npdmenu 1 1 set 1 1 0 0 \"New\"\r\npdmenu 1 2 set 1 1 0 0 \"Undo\"\r\n"
          "pdmenu 1 3 set 1 1 0 0 \"Line\"\r\nstop\r\n");
    Start();
    const QList<QAction*> items = program->Form1->Menus[0]->actions();
    EXPECT_EQ(items[0]->text(), QStringLiteral("New\tCtrl+N"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Undo\tCtrl+Z"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Line"));
}

TEST_F(WindowNavigationTest, TheWheelZoomsAboutThePointer) {
    Start();
    PaintBox* area = program->Form1->PaintBox1;
    const QPoint at(area->width() / 4, area->height() / 3);
    const std::pair<double, double> before = WorldAt(at.x(), at.y());
    const double scale = program->state.values.Real(kViewScale);
    QWheelEvent wheel(QPointF(at), area->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
    EXPECT_DOUBLE_EQ(program->state.values.Real(kViewScale), scale * 0.8);
    const std::pair<double, double> after = WorldAt(at.x(), at.y());
    EXPECT_NEAR(after.first, before.first, 1e-9);
    EXPECT_NEAR(after.second, before.second, 1e-9);
    // Turned back, the view is where it was.
    QWheelEvent back(QPointF(at), area->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &back);
    EXPECT_NEAR(program->state.values.Real(kViewScale), scale, 1e-12);
}

TEST_F(WindowNavigationTest, TheMiddleButtonDragsTheDrawingAlong) {
    Start();
    PaintBox* area = program->Form1->PaintBox1;
    const QPoint from(100, 100);
    const QPoint to(160, 70);
    const std::pair<double, double> grabbed = WorldAt(from.x(), from.y());
    const double scale = program->state.values.Real(kViewScale);
    auto send = [area](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), area->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(area, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    send(QEvent::MouseMove, QPoint(130, 85), Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    // The point grabbed is under the pointer where it was let go; no zoom happened.
    const std::pair<double, double> released = WorldAt(to.x(), to.y());
    EXPECT_NEAR(released.first, grabbed.first, 1e-9);
    EXPECT_NEAR(released.second, grabbed.second, 1e-9);
    EXPECT_EQ(program->state.values.Real(kViewScale), scale);
    EXPECT_FALSE(program->state.view.drag.running);
}

TEST_F(WindowNavigationTest, AGridTooDenseToDrawSaysSo) {
    Write("DENSE.QVP", "sv 1348 0.5\r\nsv 1349 0.5\r\nsv 65 1\r\nredraw\r\nstop\r\n");
    Write("SPARSE.QVP", "sv 1348 50\r\nsv 1349 50\r\nredraw\r\nstop\r\n");
    Start();
    StatusPanels* bar = program->Form1->StatusBar1;
    EXPECT_TRUE(bar->PanelText(3).isEmpty());
    Type("DENSE");
    EXPECT_FALSE(bar->PanelText(3).isEmpty());
    EXPECT_GT(bar->PanelWidth(3), 0);
    Type("SPARSE");
    EXPECT_TRUE(bar->PanelText(3).isEmpty());
    EXPECT_EQ(bar->PanelWidth(3), 0);
}

TEST_F(WindowNavigationTest, TheLayerManagerSwitchesLayersAndMakesOneCurrent) {
    Write("LM.QVP", "line 0 0 5 5\r\nlayers\r\nstop\r\n");
    Start();
    bool seen = false;
    QTimer::singleShot(100, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<LayerManagerDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            seen = true;
            QTableWidget* table = dialog->Table();
            const int row = dialog->RowOfLayer(5);
            table->item(row, LayerManagerDialog::kOn)->setCheckState(Qt::Unchecked);
            table->item(row, LayerManagerDialog::kName)->setText(QStringLiteral("WALLS"));
            table->selectRow(dialog->RowOfLayer(9));
            QTest::mouseClick(dialog->MakeCurrentButton(), Qt::LeftButton);
            dialog->accept();
        }
    });
    Type("LM");
    EXPECT_TRUE(seen);
    EXPECT_NE(program->state.values.LayerWord(5) & kLayerOff, 0u);
    EXPECT_EQ(program->state.interpreter.area.Variable(744 + 5), "WALLS");
    EXPECT_EQ(program->state.values.Integer(kCurrentLayer), 9);
}

TEST_F(WindowNavigationTest, TheCoordinateFieldsHintSaysWhatItShows) {
    Start();
    const QString hint = program->Form1->StatusBar1->PanelHint(0);
    EXPECT_TRUE(
        hint.startsWith(QString::fromStdString(WindowTextOf(WindowText::CoordinateFieldHint, CzechLocale()))))
        << hint.toStdString();
    // What its clicks do follows, from the texts file.
    EXPECT_TRUE(hint.endsWith(QStringLiteral("M128")));
}

}  // namespace
}  // namespace planorex

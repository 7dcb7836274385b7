// Qt events of the command line and the drawing area as the program's input handlers see them.
#include "ui/widgets/input_wiring.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>

#include "edit/feedback.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/virtual_keys.h"
#include "render/pointer_navigation.h"
#include "script/command_line.h"
#include "script/command_names.h"
#include "ui/key_input.h"
#include "ui/mouse_input.h"
#include "ui/program_state.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/paint_box.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_keys.h"

namespace planorex {

namespace {

// Translates Qt events into the program's key and mouse handlers and lets the program act back on
// the window. One event filter watches the command line and the drawing area: it may swallow keys,
// while mouse events are reported and still passed on. In the other direction, hooks in the
// program state focus the command line and set buttons down. `ConnectInput` installs both, and the
// filter removes the hooks when it is destroyed.
constexpr int kCollectButton = 41;

KeyModifiers ModifiersOf(Qt::KeyboardModifiers m) {
    KeyModifiers out;
    out.shift = (m & Qt::ShiftModifier) != 0;
    out.ctrl = (m & Qt::ControlModifier) != 0;
    out.alt = (m & Qt::AltModifier) != 0;
    return out;
}

// An undo or redo key that ended a command steps once the command has unwound (a few seconds at
// most; a command that will not end takes the step with it).
void StepWhenIdle(TForm1& form, ProgramState& state, WindowKeyAction action, int triesLeft) {
    QPointer<TForm1> window(&form);
    QTimer::singleShot(20, &form, [window, &state, action, triesLeft] {
        if (window == nullptr || RunWindowKeyLater(state, action) || triesLeft <= 0) {
            return;
        }
        StepWhenIdle(*window, state, action, triesLeft - 1);
    });
}

class InputFilter : public QObject {
  public:
    // The watched widgets are kept apart from the form: while the form goes, its base destructors
    // still send events here, and by then it is no longer a TForm1 whose members could be read.
    InputFilter(TForm1& form, ProgramState& state)
        : QObject(&form),
          form_(form),
          state_(state),
          commandLine_(form.Edit1),
          drawingArea_(form.PaintBox1) {}
    // The hooks reach the window: they go with it.
    ~InputFilter() override {
        InputHooks& hooks = state_.input.hooks;
        hooks.focusCommandLine = nullptr;
        hooks.setButtonDown = nullptr;
        hooks.collectButtonChanged = nullptr;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == commandLine_) {
            return CommandLineEvent(event);
        }
        if (watched == drawingArea_) {
            DrawingAreaEvent(event);
        }
        return false;
    }

  private:
    bool CommandLineEvent(QEvent* event) {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Tab completes a command name instead of leaving the command line.
                CompleteCommandLine(state_);
                return true;
            }
            KeyUp(state_, VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0));
            return false;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
        const std::string commandLine = FromQString(form_.Edit1->text());
        const WindowKeyAction action = WindowKeyOf(state_, vk, ModifiersOf(key->modifiers()), commandLine);
        if (action != WindowKeyAction::None) {
            if (RunWindowKey(state_, vk, ModifiersOf(key->modifiers()), commandLine).later) {
                StepWhenIdle(form_, state_, action, 250);
            }
            return true;
        }
        const bool consumed = KeyDown(state_, vk, ModifiersOf(key->modifiers()));
        const QString text = key->text();
        unsigned char character = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            character = '\r';
        } else if (key->key() == Qt::Key_Escape) {
            character = 27;
        } else if (text.size() == 1) {
            const std::string bytes = FromQString(text);
            character = bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
        }
        if (consumed) {
            return true;
        }
        const KeyModifiers modifiers = ModifiersOf(key->modifiers());
        if (modifiers.alt && !modifiers.ctrl && character >= 32) {
            return true;  // a key with Alt is a menu key, never a typed character
        }
        if (character == 0) {
            return false;  // editing keys and characters outside the code page: the field's own work
        }
        const unsigned char typed = CommandLineKeyPress(state_, character, vk, false);
        if (character == '\r' || character == 27) {
            return true;
        }
        if (typed == 0) {
            return true;
        }
        if (typed != character) {
            form_.Edit1->insert(ToQString(std::string(1, static_cast<char>(typed))));
            return true;
        }
        return false;
    }

    void DrawingAreaEvent(QEvent* event) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Leave) {
            PointerLeftDrawingArea(state_);
            return;
        }
        if (type == QEvent::Wheel) {
            WheelEvent(static_cast<QWheelEvent*>(event));
            return;
        }
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove) {
            return;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        const PixelPoint p = form_.PaintBox1->DevicePoint(mouse->position());
        const KeyModifiers modifiers = ModifiersOf(mouse->modifiers());
        if (MiddleButtonPan(type, mouse, p, modifiers)) {
            return;
        }
        if (type == QEvent::MouseMove) {
            MouseMove(state_, p.x, p.y, modifiers);
            return;
        }
        MouseButton button;
        switch (mouse->button()) {
            case Qt::LeftButton:
                button = MouseButton::Left;
                break;
            case Qt::RightButton:
                button = MouseButton::Right;
                break;
            case Qt::MiddleButton:
                button = MouseButton::Middle;
                break;
            default:
                return;
        }
        if (type == QEvent::MouseButtonPress) {
            MouseDown(state_, button, p.x, p.y, modifiers);
        } else {
            MouseUp(state_, button, p.x, p.y, modifiers);
        }
    }

    // The wheel zooms about the pointer; the turns of one gesture make one entry of the view history.
    void WheelEvent(QWheelEvent* wheel) {
        const int eighths = wheel->angleDelta().y();
        if (eighths == 0) {
            return;
        }
        const PixelPoint p = form_.PaintBox1->DevicePoint(wheel->position());
        const bool newGesture = !wheelClock_.isValid() || wheelClock_.elapsed() > 800;
        wheelClock_.start();
        ZoomAboutPixel(state_, p.x, p.y, WheelZoomFactor(eighths), newGesture);
        MouseMove(state_, p.x, p.y, ModifiersOf(wheel->modifiers()));
    }

    // A drag with the middle button moves the drawing; a click without moving keeps the middle
    // button's detail zoom. True when the event was the pan's.
    bool MiddleButtonPan(QEvent::Type type, QMouseEvent* mouse, PixelPoint p, KeyModifiers modifiers) {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::MiddleButton) {
            middleDown_ = true;
            middleMoved_ = false;
            middleLast_ = p;
            middleStart_ = p;
            return true;
        }
        if (!middleDown_) {
            return false;
        }
        if (type == QEvent::MouseMove) {
            const int dx = p.x - middleLast_.x;
            const int dy = p.y - middleLast_.y;
            // A hand that shakes by a pixel or two still clicks.
            if (!middleMoved_ && std::abs(p.x - middleStart_.x) + std::abs(p.y - middleStart_.y) < 4) {
                return true;
            }
            if (!middleMoved_) {
                middleMoved_ = true;
                BeginPointerPan(state_);
            }
            middleLast_ = p;
            PointerPanStep(state_, dx, dy);
            return true;
        }
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::MiddleButton) {
            middleDown_ = false;
            if (middleMoved_) {
                EndPointerPan(state_);
                MouseMove(state_, p.x, p.y, modifiers);
            } else {
                MouseDown(state_, MouseButton::Middle, p.x, p.y, modifiers);
                MouseUp(state_, MouseButton::Middle, p.x, p.y, modifiers);
            }
            return true;
        }
        return false;
    }

    TForm1& form_;
    ProgramState& state_;
    QElapsedTimer wheelClock_;
    bool middleDown_ = false;
    bool middleMoved_ = false;
    PixelPoint middleStart_;
    PixelPoint middleLast_;
    const QObject* commandLine_;
    const QObject* drawingArea_;
};

}  // namespace

void ConnectInput(TForm1& form, ProgramState& state) {
    auto* filter = new InputFilter(form, state);
    form.Edit1->installEventFilter(filter);
    form.PaintBox1->installEventFilter(filter);
    InputHooks& hooks = state.input.hooks;
    hooks.focusCommandLine = [&form](auto&) { form.FocusCommandLine(); };
    hooks.setButtonDown = [&form](auto&, int n, bool down) {
        if (n >= 1 && n <= kLastButton) {
            form.Button(n)->SetDown(down);
        }
    };
    hooks.collectButtonChanged = [&form](auto&, bool down) { form.Button(kCollectButton)->SetDown(down); };
}

}  // namespace planorex

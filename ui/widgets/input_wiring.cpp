// Qt events of the command line and the drawing area as the program's input handlers see them.
#include "ui/widgets/input_wiring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>

#include "platform/qt/qt_text.h"
#include "platform/qt/virtual_keys.h"
#include "render/feedback.h"
#include "script/command_line.h"
#include "script/key_input.h"
#include "script/mouse_input.h"
#include "script/program_state.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/paint_box.h"
#include "ui/widgets/speed_button.h"

namespace planorex {

namespace {

constexpr int kCollectButton = 41;

KeyModifiers ModifiersOf(Qt::KeyboardModifiers m) {
    KeyModifiers out;
    out.shift = (m & Qt::ShiftModifier) != 0;
    out.ctrl = (m & Qt::ControlModifier) != 0;
    out.alt = (m & Qt::AltModifier) != 0;
    return out;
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
            KeyUp(state_, VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0));
            return false;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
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
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove) {
            return;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        const PixelPoint p = form_.PaintBox1->DevicePoint(mouse->position());
        const KeyModifiers modifiers = ModifiersOf(mouse->modifiers());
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

    TForm1& form_;
    ProgramState& state_;
    const QObject* commandLine_;
    const QObject* drawingArea_;
};

}  // namespace

void ConnectInput(TForm1& form, ProgramState& state) {
    auto* filter = new InputFilter(form, state);
    form.Edit1->installEventFilter(filter);
    form.PaintBox1->installEventFilter(filter);
    InputHooks& hooks = state.input.hooks;
    hooks.focusCommandLine = [&form](ProgramState&) { form.FocusCommandLine(); };
    hooks.setButtonDown = [&form](ProgramState&, int n, bool down) {
        if (n >= 1 && n <= kLastButton) {
            form.Button(n)->SetDown(down);
        }
    };
    hooks.collectButtonChanged = [&form](ProgramState&, bool down) {
        form.Button(kCollectButton)->SetDown(down);
    };
}

}  // namespace planorex

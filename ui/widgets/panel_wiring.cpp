// The top panel's fields, the status panels and the right panel's buttons wired to the program.
#include "ui/widgets/panel_wiring.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "core/entity_store.h"
#include "edit/selection_state.h"
#include "platform/file_layer.h"
#include "platform/qt/qt_text.h"
#include "ui/button_panels.h"
#include "ui/layer_manager.h"
#include "ui/program_state.h"
#include "ui/status_bar.h"
#include "ui/top_panel.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_panels.h"
#include "ui/window_language.h"

namespace planorex {

namespace {

// Joins the widgets of the top panel, the right panel and the status bar to the program's actions,
// and shows the program's state in them. ConnectPanels installs one event filter for the fields
// and buttons, connects the signals and sets three hooks through which the program reports its
// changes back. ShowTopPanel computes a view of the state, writes it into the labels, pictures and
// property-set buttons, and lays the fields out from left to right. The hooks stay set until the
// filter is destroyed along with the window.
constexpr int kFixedButtons = 80;
constexpr int kSwatchSize = 16;
constexpr int kIndicatorGap = 6;
constexpr int kScaleRightMargin = 4;

KeyModifiers ModifiersOf(Qt::KeyboardModifiers m) {
    KeyModifiers out;
    out.shift = (m & Qt::ShiftModifier) != 0;
    out.ctrl = (m & Qt::ControlModifier) != 0;
    out.alt = (m & Qt::AltModifier) != 0;
    return out;
}

// The lowest byte is red and the third is blue, so 0x0000FF is pure red.
QColor ColourOf(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A picture under BMP\ is loaded only when its number changed; a file that cannot be loaded leaves
// the picture empty.
void ShowPicture(QLabel* image, int& shown, int n, const std::string& storedName) {
    if (!PictureChanged(shown, n)) {
        return;
    }
    QPixmap picture(QString::fromStdString(HostPath(storedName)));
    // Without a picture the label ends up with no pixmap. ShowTopPanel then gives it width 0 and
    // hides it, so the next field closes the gap.
    if (picture.isNull()) {
        image->clear();
        image->resize(0, 0);
    } else {
        image->setPixmap(picture);
        image->resize(picture.size());
    }
}

// Clicks on the top panel's fields, and the hooks that go with the window.
class PanelFilter : public QObject {
  public:
    // The form is the parent, so Qt deletes the filter together with the window.
    PanelFilter(TForm1& form, ProgramState& state) : QObject(&form), form_(form), state_(state) {}
    // The hooks hold a reference to the form, but they are stored in the program state, which the
    // form only refers to. Clearing them keeps the program from calling into a window that is
    // gone.
    ~PanelFilter() override {
        state_.input.hooks.snapModeChanged = nullptr;
        state_.interpreter.hooks.runStateChanged = nullptr;
        state_.selection.hooks.enablePickButtons = nullptr;
    }

    // The modifiers held at the last release over a button: a button's click reads them.
    KeyModifiers ReleaseModifiers() const { return releaseModifiers_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) {
            return false;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (qobject_cast<SpeedButton*>(watched) != nullptr) {
            releaseModifiers_ = ModifiersOf(mouse->modifiers());
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::RightButton && watched == form_.Label2 &&
            widget->rect().contains(mouse->position().toPoint())) {
            // The right button on the layer field opens the layer manager.
            if (!state_.interpreter.running) {
                OpenLayerManager(state_);
            }
            return true;
        }
        if (mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint())) {
            return false;
        }
        const KeyModifiers modifiers = ModifiersOf(mouse->modifiers());
        if (watched == form_.Label2) {
            LayerFieldClick(state_, modifiers);
        } else if (watched == form_.Label3 || watched == form_.Panel1) {
            TopPanelAction(state_, "TOPCOLOR");
        } else if (watched == form_.Label4 || watched == form_.Image1) {
            TopPanelAction(state_, "TOPWIDTH");
        } else if (watched == form_.Label5 || watched == form_.Image2) {
            TopPanelAction(state_, "TOPSLINE");
        } else if (watched == form_.Label6 || watched == form_.Image3) {
            TopPanelAction(state_, "TOPTLINE");
        } else if (watched == form_.Label7) {
            TopPanelAction(state_, "SCALE");
        } else {
            return false;
        }
        return true;
    }

  private:
    TForm1& form_;
    ProgramState& state_;
    KeyModifiers releaseModifiers_;
};

// The panel is set first and its hint is asked for afterwards, so that the hint is taken from the
// updated state.
void ShowScriptPanel(TForm1& form, ProgramState& state) {
    SetScriptPanel(state, state.values.Switch(kStepMode) != 0);
    form.StatusBar1->SetPanelHint(1, ToQString(ScriptPanelHint(state)));
}

}  // namespace

void ConnectPanels(TForm1& form, ProgramState& state) {
    auto* filter = new PanelFilter(form, state);
    for (QWidget* field :
         std::initializer_list<QWidget*>{form.Label2, form.Label3, form.Panel1, form.Label4, form.Image1,
                                         form.Label5, form.Image2, form.Label6, form.Image3, form.Label7}) {
        field->installEventFilter(filter);
    }
    // The function buttons without pictures show short captions, in the window's language.
    const bool czech = CzechLocale();
    for (int n = 1; n <= kFixedButtons; ++n) {
        const std::string caption = n >= kFirstSnapButton && n < kFirstSnapButton + 12
                                        ? SnapButtonCaption(n - kFirstSnapButton + 1, czech)
                                        : FunctionButtonCaption(n, czech);
        if (!caption.empty()) {
            form.Button(n)->setText(QString::fromStdString(caption));
        }
    }
    for (int n = 1; n <= kFixedButtons; ++n) {
        SpeedButton* button = form.Button(n);
        // A click comes on the release over the button, so the Alt state is that of the release.
        button->installEventFilter(filter);
        QObject::connect(button, &SpeedButton::clicked, &form, [&state, button, filter, n] {
            RightPanelClick(state, n, button->Down(), filter->ReleaseModifiers());
        });
        QObject::connect(button, &SpeedButton::rightClicked, &form,
                         [&state](int number, Qt::KeyboardModifiers modifiers) {
                             RightPanelRightClick(state, number, ModifiersOf(modifiers));
                         });
    }
    QObject::connect(form.StatusBar1, &StatusPanels::panelClicked, &form,
                     [&state](int panel, Qt::MouseButton button, Qt::KeyboardModifiers) {
                         if (button == Qt::LeftButton || button == Qt::RightButton) {
                             StatusPanelClick(
                                 state, panel,
                                 button == Qt::LeftButton ? PanelButton::Left : PanelButton::Right);
                         }
                     });

    InputHooks& input = state.input.hooks;
    input.snapModeChanged = [&form](auto&, int mode) {
        for (int m = 1; m <= 12; ++m) {
            if (m != mode) {
                form.Button(kFirstSnapButton + m - 1)->SetDown(false);
            }
        }
        if (mode >= 1 && mode <= 12) {
            form.Button(kFirstSnapButton + mode - 1)->SetDown(true);
        }
    };
    state.interpreter.hooks.runStateChanged = [&form](auto& s) {
        ShowScriptPanel(form, LayerState<ProgramState>(s));
    };
    // The pick buttons 66..79 offered in a pick-button mode: all of them, the single pick alone (3)
    // or the crossing window alone (4); none outside a pick.
    state.selection.hooks.enablePickButtons = [&form](auto&, int mode) {
        for (int n = kSelectAllButton; n <= kRemoveButton; ++n) {
            const bool offered = mode == kPickButtonsAll ||
                                 (mode == kPickButtonsOneEntity && n == kFirstSubModeButton + 1) ||
                                 (mode == kPickButtonsStretch && n == kFirstSubModeButton + 2);
            form.Button(n)->setEnabled(offered);
        }
    };
}

// The texts and pictures are set before the layout, because the width of a field follows from what
// it contains.
void ShowTopPanel(TForm1& form, ProgramState& state) {
    const TopPanelView view = ComputeTopPanel(state);
    QWidget* panel = form.HorniPanel;
    form.Label2->setText(ToQString(view.layerText));
    // The palette starts from the panel's and not from the label's own, so the colours of an
    // earlier layer state do not linger.
    QPalette layerPalette = panel->palette();
    const QColor buttonColour = panel->palette().color(QPalette::Button);
    // For the background, a layer that is off takes precedence over one that is locked. When both
    // hold, the white text set below shows the second state.
    layerPalette.setColor(QPalette::Window, view.layerOff      ? ColourOf(kLayerOffBackground)
                                            : view.layerLocked ? ColourOf(kLayerLockedBackground)
                                                               : buttonColour);
    layerPalette.setColor(QPalette::WindowText, view.layerOff && view.layerLocked
                                                    ? QColor(Qt::white)
                                                    : panel->palette().color(QPalette::WindowText));
    form.Label2->setPalette(layerPalette);
    form.Label3->setText(ToQString(view.colourText));
    form.Label4->setText(ToQString(view.widthText));
    form.Label5->setText(ToQString(view.lineTypeText));
    form.Label6->setText(ToQString(view.lineStyleText));
    QPalette swatch = form.Panel1->palette();
    swatch.setColor(QPalette::Window, ColourOf(view.swatchColour));
    form.Panel1->setPalette(swatch);
    // The numbers of the pictures on show are kept in the program state, so a refresh with the
    // same numbers does not read the files again.
    PanelState& shown = state.panels;
    ShowPicture(form.Image1, shown.shownWidthPicture, view.widthPicture,
                WidthPictureFile(state, view.widthPicture));
    ShowPicture(form.Image2, shown.shownLineTypePicture, view.lineTypePicture,
                LineTypePictureFile(state, view.lineTypePicture));
    ShowPicture(form.Image3, shown.shownLineStylePicture, view.lineStylePicture,
                LineStylePictureFile(state, view.lineStylePicture));

    // Each field starts where the one before it ends.
    int x = 2;
    const int height = panel->height();
    for (QWidget* field :
         std::initializer_list<QWidget*>{form.Label2, form.Label3, form.Panel1, form.Label4, form.Image1,
                                         form.Label5, form.Image2, form.Label6, form.Image3}) {
        auto* label = static_cast<QLabel*>(field);
        int w = 0;
        int h = height - 2;
        if (field == form.Panel1) {
            w = kSwatchSize;
            h = kSwatchSize;
        } else if (field == form.Image1 || field == form.Image2 || field == form.Image3) {
            const QPixmap picture = label->pixmap();
            // A missing picture counts as width 0, which hides the field below and leaves x where
            // it was.
            w = picture.isNull() ? 0 : picture.width();
            h = picture.isNull() ? 0 : std::min(height - 2, picture.height());
        } else {
            w = label->sizeHint().width();
        }
        // The field is centred in height. A text field is 2 pixels lower than the panel and so
        // begins 1 pixel from the top.
        field->setGeometry(x, (height - h) / 2, w, h);
        field->setVisible(w > 0);
        x += w + (field == form.Panel1 ? 4 : 0);
    }
    // The indicator comes after the last field, so it moves whenever a text or picture changes its
    // width. Its vertical place is kept.
    form.Image4->move(x + kIndicatorGap, form.Image4->y());

    // The property-set buttons 31..40.
    const std::array<PropertySetButton, 10> sets = PropertySetButtons(state);
    for (int i = 1; i <= 10; ++i) {
        const PropertySetButton& set = sets[static_cast<std::size_t>(i - 1)];
        SpeedButton* button = form.Button(30 + i);
        // An existing set gets a group number of its own, 17 for button 31 up to 26 for button 40;
        // a set that does not exist gets 0.
        button->SetGroup(set.exists ? 16 + i : 0, false);
        button->SetDown(set.pressed);
        QFont font = button->font();
        font.setBold(set.exists);
        button->setFont(font);
        QPalette palette = button->palette();
        // A set that exists is shown bold and black, a missing one grey. Both cases are written
        // each time, so a button changes back when its set goes away.
        palette.setColor(QPalette::ButtonText, set.exists ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
        button->setPalette(palette);
    }

    RefreshScaleLabel(form, state);
    // The mark is cleared last, once the fields, the buttons and the scale agree with the state.
    state.window.topPanelStale = false;
}

// Keeps the scale at the right edge of the panel. The label is fitted to its new text first,
// because its left edge is worked out from its width: a label of 80 in a panel of 600 starts at
// 600 - 80 - 4 = 516.
void RefreshScaleLabel(TForm1& form, ProgramState& state) {
    QLabel* label = form.Label7;
    label->setText(ToQString(ScaleLabelText(state)));
    label->adjustSize();
    label->setGeometry(form.HorniPanel->width() - label->width() - kScaleRightMargin, 0, label->width(),
                       form.HorniPanel->height());
}

void TForm1::RefreshDrawingAids() {
    RefreshDrawingAidButtons(state_);
    ShowGridNote();
}

// The states are computed from the program state at each call and handed to the same method that
// the view uses for these buttons.
void TForm1::RefreshPanels() {
    RefreshViewButtons(ViewButtons(state_));
}

// Uses the value it is given instead of reading the step-mode switch as ShowScriptPanel does, and
// leaves the panel's hint alone.
void TForm1::StepModeChanged(bool on) {
    SetScriptPanel(state_, on);
}

}  // namespace planorex

// The program's three dialog windows: the picture dialog TForm2 (here in its use as the message
// box), the script dialog TForm3 and the system dialog TForm4. All three have a fixed border and stay
// on top of the main window.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <array>

#include "core/picture_dialog.h"
#include "core/shell.h"
#include "ui/choosers.h"
#include "ui/widgets/script_dialog_form.h"
#include "ui/widgets/system_dialog_form.h"

namespace planorex {

struct ProgramState;

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent);

    // Lays the box out as the program's message boxes are laid out and shows it modally, placed at
    // the request's stored position; the index of the button chosen, -1 when it was closed otherwise.
    int ShowMessageBox(const MessageBoxRequest& request, int pixelsPerInch);
    // The picture menu, shown modally with the picture as its client; the cell clicked (0 and 0 for
    // none) and where the window was.
    void ShowPictureMenu(const PictureMenuRequest& request, PictureMenuAnswer& answer);
    // Choosers 0..6 (the viewpoint dialog, layers, colours, widths, line types, line styles and the
    // integer dialog), shown modally at the pointer; a pick goes into the current property (integer
    // 703..706), the viewpoint dialog turns the current view. False for a mode the window does not have.
    bool ShowChooser(ProgramState& state, int mode, const std::string& caption, const std::string& hint,
                     int pixelsPerInch);

    QLabel* Label1;
    std::array<QPushButton*, 3> Buttons{};

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Button1Click(int index);
    void PaintPictureMenu();
    void PaintChooser();
    void PaintViewpoint();
    void ChooserClick(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    int ChooserValue() const;

    int mode_ = kMessageBoxMode;
    // Picture menu.
    int columns_ = 1;
    int rows_ = 1;
    int menuColumn_ = 0;
    int menuRow_ = 0;
    // Choosers.
    ProgramState* chooserState_ = nullptr;
    ChooserGeometry chooser_;

    QImage picture_;
    int pictureOffset_ = -1;
    int chosen_ = -1;
};

}  // namespace planorex

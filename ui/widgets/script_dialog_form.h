// The script dialog TForm3: 16 rows of bevels, labels, edit fields, buttons, check boxes and radio
// buttons, and nine radio groups, shown as the program state's script dialog describes them. Clicks
// and leaving an edit field go to the shared handler Label1Click; the window's own events run the
// lines of DLG.QVM that belong to them.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace planorex {

struct ProgramState;

class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent);

    void SetProgram(ProgramState* state) { state_ = state; }
    // Shows the program state's controls, places and texts.
    void Apply();
    // Without waiting (returns at once) or modally (returns when it closed).
    void ShowDialog(bool modal);
    // Closed by the program.
    void CloseDialog();
    // Control number 0..104 as a widget.
    QWidget* Control(int number) const;

    std::array<QFrame*, 16> Bevel{};
    std::array<QLabel*, 16> Label{};
    std::array<QLineEdit*, 16> Edit{};
    std::array<QPushButton*, 16> Button{};
    std::array<QCheckBox*, 16> CheckBox{};
    std::array<QRadioButton*, 16> RadioButton{};
    std::array<QGroupBox*, 9> RadioGroup{};
    std::array<std::array<QRadioButton*, 3>, 9> GroupItem{};

  public Q_SLOTS:
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void Label1Click(int number);
    void FormShow();
    void OrderTabByPlace();
    void FormClose();
    void FormDeactivate();
    void FormClick();
    void ReadBackChecks();

    ProgramState* state_ = nullptr;
    bool closing_ = false;
};

}  // namespace planorex

// The system dialog TForm4: one or two labelled edit fields, placed at the pointer.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "core/shell.h"

namespace planorex {

struct ProgramState;

class TForm4 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent);

    // Fills, places and shows the dialog modally; value1 and value2 receive the texts as the user
    // left them.
    void ShowSystemDialog(ProgramState& state, SystemDialogRequest& request, int pixelsPerInch);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    bool selectOnEntry_ = false;
};

}  // namespace planorex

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

#include "ui/shell.h"

namespace planorex {

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent);

    // Lays the box out as the program's message boxes are laid out and shows it modally, placed at
    // the request's stored position; the index of the button chosen, -1 when it was closed otherwise.
    int ShowMessageBox(const MessageBoxRequest& request, int pixelsPerInch);

    QLabel* Label1;
    std::array<QPushButton*, 3> Buttons{};

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Button1Click(int index);

    QImage picture_;
    int pictureOffset_ = -1;
    int chosen_ = -1;
};

class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent);
};

class TForm4 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent);
};

}  // namespace planorex

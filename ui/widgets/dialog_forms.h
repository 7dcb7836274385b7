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

namespace planorex {

struct MessageBoxContent {
    QString text;
    QString caption;
    QString hint;
    QImage picture;  // null: none
    QStringList buttons;
    int defaultButton = 0;  // index into buttons
};

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent);

    // Shows the box modally; the index of the button chosen, -1 when it was closed otherwise.
    int ShowMessageBox(const MessageBoxContent& content, int left, int top);

    QLabel* Label1;
    std::array<QPushButton*, 3> Buttons{};
    int choice = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Button1Click(int index);

    QImage picture_;
    QPoint picturePosition_;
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

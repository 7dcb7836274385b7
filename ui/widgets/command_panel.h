// The bottom panel: the prompt `Label1` followed by the command line `Edit1`, which reaches to the
// panel's right edge.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace planorex {

class CommandPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CommandPanel(QWidget* parent);

    QLabel* Label1;
    QLineEdit* Edit1;

    // Label1 shows the text and a blank; Edit1 starts after it, or at the left edge when empty.
    void SetPrompt(const QString& text);
    void PlaceEdit();

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace planorex

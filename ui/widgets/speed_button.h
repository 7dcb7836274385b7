// A speed button: a flat button that takes no focus. Buttons that share a group index above 0 stay
// down and release each other; with "all up allowed" a click on the pressed one releases it.
#pragma once

#include <QToolButton>

namespace planorex {

class SpeedButton : public QToolButton {
    Q_OBJECT
  public:
    SpeedButton(int number, QWidget* parent);

    int Number() const { return number_; }
    int GroupIndex() const { return groupIndex_; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetGroup(int groupIndex, bool allowAllUp);
    bool Down() const { return isChecked(); }
    // Presses or releases the button without a click; pressing releases the rest of its group.
    void SetDown(bool down);

  Q_SIGNALS:
    void rightClicked(int number, Qt::KeyboardModifiers modifiers);

  protected:
    void nextCheckState() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void ReleaseOthers();

    int number_;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
};

}  // namespace planorex

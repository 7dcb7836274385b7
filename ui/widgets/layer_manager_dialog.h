// The layer manager window: every layer with its name, colour, line style, on/off and lock, and
// the button that makes the chosen layer current.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace planorex {

struct ProgramState;

class LayerManagerDialog : public QDialog {
    Q_OBJECT
  public:
    enum Column { kNumber, kName, kColour, kLineStyle, kOn, kLocked, kEntities, kColumns };

    LayerManagerDialog(ProgramState& state, bool czech, QWidget* parent);

    // The drawing must be redrawn: something it shows changed.
    bool RedrawNeeded() const { return redrawNeeded_; }
    QTableWidget* Table() const { return table_; }
    QPushButton* MakeCurrentButton() const { return makeCurrent_; }
    QCheckBox* ShortListBox() const { return shortList_; }
    // The table row of a layer; -1 when it is not listed.
    int RowOfLayer(int layer) const;

  private:
    void Fill();
    void FillRow(int row, int layer);
    void CellChanged(int row, int column);
    void MakeSelectedCurrent();
    int LayerOfRow(int row) const;

    ProgramState& state_;
    QTableWidget* table_;
    QCheckBox* shortList_;
    QPushButton* makeCurrent_;
    bool filling_ = false;
    bool redrawNeeded_ = false;
};

}  // namespace planorex

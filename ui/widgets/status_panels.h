// The status bar: panels of given widths side by side, the last one reaching to the right edge.
// Each panel has its own text, alignment, bevel and hint.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace planorex {

class StatusPanels : public QWidget {
    Q_OBJECT
  public:
    StatusPanels(int panelCount, QWidget* parent);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int PanelWidth(int i) const { return panels_[static_cast<std::size_t>(i)].width; }
    QString PanelText(int i) const { return panels_[static_cast<std::size_t>(i)].text; }
    QString PanelHint(int i) const { return panels_[static_cast<std::size_t>(i)].hint; }
    void SetPanelWidth(int i, int width);
    void SetPanelText(int i, const QString& text);
    void SetPanelAlignment(int i, Qt::Alignment alignment);
    void SetPanelBevel(int i, bool bevel);
    void SetPanelHint(int i, const QString& hint);
    // The panel under x: up to the end of panel 0 it is 0, beyond panels 0 and 1 it is 2.
    int PanelAt(int x) const;

  Q_SIGNALS:
    void panelClicked(int panel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    struct Panel {
        int width = 0;
        QString text;
        QString hint;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool bevel = true;
    };
    std::vector<Panel> panels_;
};

}  // namespace planorex

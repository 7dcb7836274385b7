// The drawing area: shows the screen canvas, which is kept in device pixels, and reports pointer
// positions in those pixels.
#pragma once

#include <QWidget>

#include "platform/raster_canvas.h"

namespace planorex {

class PaintBox : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBox(QWidget* parent);

    RasterCanvas& ScreenCanvas() { return canvas_; }
    // The size of the canvas in device pixels.
    int DeviceWidth() const;
    int DeviceHeight() const;
    // A position in the widget (logical pixels) in device pixels.
    PixelPoint DevicePoint(QPointF logical) const;

    // The two pointer positions the drawing area remembers between moves; -1 when forgotten.
    PixelPoint lastPointer{-1, -1};
    PixelPoint previousPointer{-1, -1};

  Q_SIGNALS:
    // After every paint: the window decides whether this was the first.
    void painted();
    // The canvas was made anew for a new size; its contents are gone.
    void canvasResized();
    void pointerMoved(PixelPoint devicePoint);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void FitCanvas();

    // Resized in place, so that the output layer keeps pointing at it.
    RasterCanvas canvas_;
};

}  // namespace planorex

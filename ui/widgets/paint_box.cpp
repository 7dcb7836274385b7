// The drawing area.
#include "ui/widgets/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/widgets/screen_surface.h"

namespace planorex {

// Keeps a canvas as large as the widget in device pixels and copies it to the screen. A paint
// first fits the canvas, which may emit canvasResized, then draws it and last emits painted. The
// canvas starts at 1 by 1 until a visible resize or a paint fits it.
PaintBox::PaintBox(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
    setObjectName(QStringLiteral("PaintBox1"));
    setMouseTracking(true);
    // The canvas covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
}

int PaintBox::DeviceWidth() const {
    return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}
int PaintBox::DeviceHeight() const {
    return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

PixelPoint PaintBox::DevicePoint(QPointF logical) const {
    // Rounding down gives the pixel that contains the point: at ratio 1.5, logical 3 becomes 4.5
    // and then 4.
    double ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(logical.x() * ratio)),
            static_cast<int>(std::floor(logical.y() * ratio))};
}

void PaintBox::FitCanvas() {
    int w = std::max(1, DeviceWidth());
    int h = std::max(1, DeviceHeight());
    if (canvas_.Width() != w || canvas_.Height() != h) {
        canvas_.Resize(w, h);
        Q_EMIT canvasResized();
    }
}

void PaintBox::paintEvent(QPaintEvent*) {
    // The device-pixel ratio is known for sure only once the widget is on a screen.
    FitCanvas();
    {
        // The inner block ends the painter before painted is emitted.
        QPainter painter(this);
        QImage image = ImageOf(canvas_);
        image.setDevicePixelRatio(devicePixelRatioF());
        painter.drawImage(QPointF(0, 0), image);
    }
    Q_EMIT painted();
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) {
        FitCanvas();
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT pointerMoved(DevicePoint(event->position()));
    QWidget::mouseMoveEvent(event);
}

}  // namespace planorex

// The drawing area's pixels: a canvas drawn with QPainter into a QImage the window owns.
#include "ui/widgets/screen_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVector>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace planorex {

namespace {

class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(QImage& image) : image_(image) {}

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetPen(Colour colour, int width, PenStyle style) override {
        penColour_ = colour;
        penWidth_ = std::max(1, width);
        penStyle_ = style;
    }
    void SetRasterMode(RasterMode mode) override { mode_ = mode; }
    void SetBrush(Colour colour, BrushStyle style) override {
        brushColour_ = colour;
        brushStyle_ = style;
    }
    void Line(PixelPoint a, PixelPoint b) override {
        QPainter painter(&image_);
        Prepare(painter);
        painter.drawLine(a.x, a.y, b.x, b.y);
    }
    void Polygon(const PixelPoint* points, int count) override {
        QVector<QPoint> polygon;
        for (int i = 0; i < count; ++i) {
            polygon << QPoint(points[i].x, points[i].y);
        }
        QPainter painter(&image_);
        Prepare(painter);
        if (brushStyle_ == BrushStyle::Solid) {
            painter.setBrush(QColor(QtRgbOf(brushColour_)));
        }
        painter.drawPolygon(polygon.constData(), static_cast<int>(polygon.size()));
    }
    void FrameRect(int left, int top, int right, int bottom) override {
        QPainter painter(&image_);
        Prepare(painter);
        painter.drawRect(left, top, right - left - 1, bottom - top - 1);
    }
    void FillRect(int left, int top, int right, int bottom) override {
        QPainter painter(&image_);
        painter.fillRect(left, top, right - left, bottom - top, QColor(QtRgbOf(brushColour_)));
    }
    void SetPixel(int x, int y, Colour colour) override {
        if (image_.valid(x, y)) {
            image_.setPixel(x, y, QtRgbOf(colour));
        }
    }
    Colour GetPixel(int x, int y) const override {
        return image_.valid(x, y) ? ColourOf(image_.pixel(x, y)) : 0;
    }
    void TextOut(int x, int y, const std::string& text) override {
        QPainter painter(&image_);
        painter.setPen(QColor(QtRgbOf(penColour_)));
        QFontMetrics metrics(painter.font());
        painter.drawText(x, y + metrics.ascent(), ToQString(text));
    }
    int TextWidth(const std::string& text) const override {
        return QFontMetrics(QFont()).horizontalAdvance(ToQString(text));
    }
    int TextHeight() const override { return QFontMetrics(QFont()).height(); }
    void Clear(Colour colour) override { image_.fill(QtRgbOf(colour)); }

  private:
    void Prepare(QPainter& painter) const {
        static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                                   Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
        painter.setPen(QPen(QColor(QtRgbOf(penColour_)), penWidth_, kStyles[static_cast<int>(penStyle_)]));
        if (mode_ == RasterMode::NotXor) {
            painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        }
    }

    QImage& image_;
    Colour penColour_ = 0;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    RasterMode mode_ = RasterMode::Copy;
    Colour brushColour_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

class ImageSurface : public ScreenSurface {
  public:
    ImageSurface(int width, int height)
        : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
        image_.fill(Qt::black);
    }
    Canvas& ScreenCanvas() override { return canvas_; }
    void Resize(int width, int height) override {
        image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        image_.fill(Qt::black);
    }
    QImage Image() const override { return image_; }

  private:
    QImage image_;
    ImageCanvas canvas_{image_};
};

}  // namespace

std::unique_ptr<ScreenSurface> MakeScreenSurface(int width, int height) {
    return std::make_unique<ImageSurface>(width, height);
}

}  // namespace planorex

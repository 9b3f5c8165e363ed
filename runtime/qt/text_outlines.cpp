/*
 * Gathers the shape of text drawn by a painter into one path. The painter reaches the engine
 * through paintEngine(), which tells it of each change of transform and hands it the text items;
 * each item becomes glyph outlines in device coordinates, added to a path that outlines() returns.
 * The path is not emptied by begin(), so one device gathers all the text drawn on it during its
 * life.
 */
#include "runtime/qt/text_outlines.h"

#include <QPaintEngine>
#include <QTransform>

namespace qqam {
namespace {

// That of a QImage, which the outlines are drawn on afterwards.
constexpr int kDotsPerInch = 72;

} // namespace

// Everything but text is left undrawn.
class TextOutlines::Engine : public QPaintEngine {
public:
    // Glyphs' contours overlap where strokes cross; the winding rule fills
    // them as the font means, where the odd-even one would leave holes.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) { outlines_.setFillRule(Qt::WindingFill); }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Qt vouches only for the parts of a state marked dirty, so the transform is taken just then
    // and kept for the text items that follow.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        QPainterPath glyphs;
        glyphs.addText(origin, item.font(), item.text());
        // The origin is the baseline's left end in the painter's coordinates: under a translation
        // by (10, 5), an item at (0, 12) is kept at (10, 17).
        outlines_.addPath(transform_.map(glyphs));
    }

    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    QPainterPath outlines_;

private:
    QTransform transform_;
};

TextOutlines::TextOutlines(QSize size) : size_(size), engine_(std::make_unique<Engine>()) {}

TextOutlines::~TextOutlines() = default;

QPainterPath TextOutlines::outlines() const { return engine_->outlines_; }

QPaintEngine* TextOutlines::paintEngine() const { return engine_.get(); }

int TextOutlines::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // With all four answers alike at 72, a font of one point is one pixel high.
        return kDotsPerInch;
    case PdmWidthMM:
        return int(size_.width() * 25.4 / kDotsPerInch);
    case PdmHeightMM:
        return int(size_.height() * 25.4 / kDotsPerInch);
    case PdmNumColors:
        return 0;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace qqam

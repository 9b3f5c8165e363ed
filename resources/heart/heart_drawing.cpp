#include "resources/heart/heart_drawing.h"
#include "resources/heart_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace qqam {
namespace {

constexpr double kWidth = 201;
constexpr double kHeight = 190;
constexpr double kMiddle = kWidth / 2.0;

const QColor kHeartRed(255, 41, 41);
const QColor kStarYellow(255, 253, 8);

// Built from the right half and mirrored so the two lobes are exactly alike.
QPainterPath heartPath()
{
    const auto m = [](double x, double y) { return QPointF(2 * kMiddle - x, y); };
    QPainterPath path(QPointF(kMiddle, 36));
    path.cubicTo(QPointF(112, 16), QPointF(126, 9), QPointF(148, 9));
    path.cubicTo(QPointF(176, 9), QPointF(195.5, 32), QPointF(195.5, 62));
    path.cubicTo(QPointF(195.5, 110), QPointF(140, 140), QPointF(kMiddle, 186));
    path.cubicTo(m(140, 140), m(195.5, 110), m(195.5, 62));
    path.cubicTo(m(195.5, 32), m(176, 9), m(148, 9));
    path.cubicTo(m(126, 9), m(112, 16), QPointF(kMiddle, 36));
    path.closeSubpath();
    return path;
}

// Layers for each step of the picture's own units: one up to the picture's
// own size, beyond it as many as keep each step within a pixel, so a large
// heart shows no rings.
int layersPerStep(const QPainter& p, double step)
{
    const double scale = p.transform().m11();
    return scale <= 1 ? 1 : int(std::ceil(step * scale));
}

// One of `layers` whose stack is as opaque as `colour`.
QColor layerOf(QColor colour, int layers)
{
    colour.setAlphaF(float(1 - std::pow(1 - colour.alphaF(), 1.0 / layers)));
    return colour;
}

// Stacked translucent strokes, clipped to the heart, brighten it gradually
// toward the rim while leaving the middle flat red.
void paintRimGlow(QPainter &p, const QPainterPath &heart)
{
    constexpr double kStep = 4;
    const int layers = layersPerStep(p, kStep);
    const QColor glow = layerOf(QColor(255, 125, 125, 34), layers);
    p.save();
    p.setClipPath(heart);
    // Each stroke of the single layer's widths (22, 18 … 2) becomes `layers`
    // strokes spread evenly around it.
    const double widest = 22 + (kStep - kStep / layers) / 2;
    for (int layer = 0; layer < 6 * layers; ++layer)
        p.strokePath(heart, QPen(glow, widest - layer * kStep / layers));
    p.restore();
}

// The top edge of the heart minus a copy of itself pushed down gives a crescent
// along the lobes; stacking several such crescents softens its inner edge, and
// starting it a little below the outline leaves a red rim above the sheen.
void paintGloss(QPainter &p, const QPainterPath &heart)
{
    constexpr double kStep = 3;
    const int layers = layersPerStep(p, kStep);
    for (const double lobeX : {52.0, kWidth - 52.0}) {
        QRadialGradient sheen(QPointF(lobeX, 14), 44);
        sheen.setColorAt(0.0, layerOf(QColor(255, 255, 255, 190), layers));
        sheen.setColorAt(0.5, layerOf(QColor(255, 255, 255, 120), layers));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
        const QPainterPath inset = heart.translated(0, 2);
        // As with the rim: the single layer's drops are 5, 8 … 17.
        const double first = 5 - (kStep - kStep / layers) / 2;
        for (int layer = 0; layer < 5 * layers; ++layer) {
            const double drop = first + layer * kStep / layers;
            p.fillPath(heart.intersected(inset.subtracted(heart.translated(0, drop))), sheen);
        }
    }
}

// A five-pointed star of the given tip-to-tip diameter with one point aimed
// along `angle` (radians, image coordinates).
QPolygonF star(QPointF centre, double diameter, double angle)
{
    constexpr double pi = std::numbers::pi;
    const double outer = diameter / 2;
    const double inner = outer * std::cos(2 * pi / 5) / std::cos(pi / 5);
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = angle + i * pi / 5;
        points << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

// Laid out as on the flag of China: each small star points at the big one.
void paintStars(QPainter &p)
{
    const QPointF big(39, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(kStarYellow);
    p.drawPolygon(star(big, 43, -std::numbers::pi / 2));
    for (const QPointF small : {QPointF(79, 36), QPointF(95, 52), QPointF(95, 77), QPointF(79, 92)}) {
        const QPointF toBig = big - small;
        p.drawPolygon(star(small, 12, std::atan2(toBig.y(), toBig.x())));
    }
}

} // namespace

void drawHeart(QPainter& p, QSizeF size)
{
    p.save();
    // Drawn in the picture's own coordinates, so every size shows the same shapes.
    p.scale(size.width() / kWidth, size.height() / kHeight);
    p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath heart = heartPath();
    p.fillPath(heart, kHeartRed);
    paintRimGlow(p, heart);
    paintGloss(p, heart);
    paintStars(p);
    p.restore();
}

PictureDrawing drawingOf(std::string_view picture) { return picture == kHeartPicture ? drawHeart : nullptr; }

} // namespace qqam

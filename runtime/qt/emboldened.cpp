#include "runtime/qt/emboldened.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qqam {
namespace {

// FreeType leaves a point where its edges turn back on themselves by more
// than this (the cosine of the angle between them, about 160 degrees).
constexpr double kSharpestTurn = -0.9375;

// Element indexes of one closed contour.
struct Contour {
    int first = 0;
    int end = 0;
};

std::vector<Contour> contoursOf(const QPainterPath& path)
{
    std::vector<Contour> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).isMoveTo() || contours.empty())
            contours.push_back({i, i});
        contours.back().end = i + 1;
    }
    return contours;
}

// With y upwards, as FreeType's outlines have it.
QPointF pointAt(const QPainterPath& path, int i) { return {path.elementAt(i).x, -path.elementAt(i).y}; }

// A contour's points without the repeats that close it or sit on each other.
std::vector<int> distinctPoints(const QPainterPath& path, Contour contour)
{
    std::vector<int> points;
    for (int i = contour.first; i < contour.end; ++i)
        if (points.empty() || pointAt(path, i) != pointAt(path, points.back()))
            points.push_back(i);
    while (points.size() > 1 && pointAt(path, points.back()) == pointAt(path, points.front()))
        points.pop_back();
    return points;
}

// Outer contours run clockwise, TrueType's way, where the signed area of all
// of them is negative.
bool runsClockwise(const QPainterPath& path, const std::vector<Contour>& contours)
{
    double area = 0;
    for (const Contour& contour : contours) {
        const std::vector<int> points = distinctPoints(path, contour);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF previous = pointAt(path, points[(i + points.size() - 1) % points.size()]);
            const QPointF current = pointAt(path, points[i]);
            area += (current.y() - previous.y()) * (current.x() + previous.x());
        }
    }
    return area < 0;
}

double lengthOf(QPointF vector) { return std::hypot(vector.x(), vector.y()); }

// How far a point moves out along the bisector of its edges, `half` being
// half the strength; short edges limit it, so that they do not cross.
QPointF shiftAt(QPointF previous, QPointF current, QPointF next, double half, bool clockwise)
{
    const double inLength = lengthOf(current - previous);
    const double outLength = lengthOf(next - current);
    const QPointF in = (current - previous) / inLength;
    const QPointF out = (next - current) / outLength;
    double turn = QPointF::dotProduct(in, out);
    if (turn <= kSharpestTurn)
        return {};
    turn += 1;
    QPointF shift(in.y() + out.y(), in.x() + out.x());
    double cross = out.x() * in.y() - out.y() * in.x();
    if (clockwise) {
        shift.setX(-shift.x());
        cross = -cross;
    } else {
        shift.setY(-shift.y());
    }
    const double shortest = std::min(inLength, outLength);
    return half * cross <= shortest * turn ? shift * (half / turn) : shift * (shortest / cross);
}

// Where each distinct point of a contour goes.
std::vector<QPointF> movedPoints(const QPainterPath& glyphs, const std::vector<int>& points, double half,
                                 bool clockwise)
{
    const std::size_t count = points.size();
    std::vector<QPointF> moved(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF current = pointAt(glyphs, points[i]);
        moved[i] = current + QPointF(half, half);
        if (count >= 3)
            moved[i] += shiftAt(pointAt(glyphs, points[(i + count - 1) % count]), current,
                                pointAt(glyphs, points[(i + 1) % count]), half, clockwise);
    }
    return moved;
}

} // namespace

QPainterPath emboldened(const QPainterPath& glyphs, double strength)
{
    QPainterPath grown = glyphs;
    const double half = strength / 2;
    const std::vector<Contour> contours = contoursOf(glyphs);
    const bool clockwise = runsClockwise(glyphs, contours);
    for (const Contour& contour : contours) {
        const std::vector<int> points = distinctPoints(glyphs, contour);
        const std::vector<QPointF> moved = movedPoints(glyphs, points, half, clockwise);
        // Repeats move with the point they repeat; those that close the
        // contour with its first.
        for (int element = contour.first; element < contour.end; ++element) {
            auto owner = std::size_t(std::ranges::upper_bound(points, element) - points.begin() - 1);
            if (owner + 1 == points.size() && pointAt(glyphs, element) != pointAt(glyphs, points.back()))
                owner = 0;
            grown.setElementPositionAt(element, moved[owner].x(), -moved[owner].y());
        }
    }
    return grown;
}

} // namespace qqam

#pragma once

#include <QPaintDevice>
#include <QPainterPath>
#include <memory>

namespace qqam {

// A paint device that keeps only the outlines of the text drawn on it, in its
// own coordinates: what a widget's text looks like, for drawing it again.
class TextOutlines : public QPaintDevice {
public:
    explicit TextOutlines(QSize size);
    ~TextOutlines() override;

    QPainterPath outlines() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    QSize size_;
    std::unique_ptr<Engine> engine_;
};

} // namespace qqam

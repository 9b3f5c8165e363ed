#pragma once

#include "runtime/core/caption_values.h"
#include "runtime/qt/kinds/live_control.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace qqam {

// The part of a caption that can show, and where it starts in the box.
struct ShownPart {
    QString text;
    qreal left;
};

// A caption drawn straight onto whatever lies beneath it, over an optional
// background fill. Labels and transparent labels are both this.
class CaptionBox : public QWidget, public LiveControl {
public:
    CaptionBox(const CaptionFields& fields, CaptionProperties properties, QWidget& parent);

    std::optional<Value> read(int number) const override;
    void write(int number, const Value& value) override;
    QWidget* widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setCaption(Text caption);

    CaptionValues values_;
    QString shown_;
    // Worked out at the first paint after the caption or the width changes.
    std::optional<ShownPart> part_;
    int partWidth_ = -1;
    int flags_;
};

} // namespace qqam

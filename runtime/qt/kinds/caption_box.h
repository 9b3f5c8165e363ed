#pragma once

#include "runtime/qt/kinds/live_control.h"

#include <QColor>
#include <QWidget>
#include <optional>
#include <string>

namespace qqam {

// The property numbers under which a caption kind exposes its fields.
struct CaptionProperties {
    int caption;
    int textColour;
    std::optional<int> background; // nothing: the kind has no background
};

// The part of a caption that can show, and where it starts in the box.
struct CaptionPart {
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

    CaptionProperties properties_;
    std::string caption_;
    QString shown_;
    // Worked out at the first paint after the caption or the width changes.
    std::optional<CaptionPart> part_;
    int partWidth_ = -1;
    Colour textColour_;
    Colour background_;
    int flags_;
};

} // namespace qqam

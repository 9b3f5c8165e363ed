#pragma once

class QWidget;

namespace qqam {

// Lets screen readers ask the live windows what their elements are. Qt asks
// only while a screen reader listens, and builds each answer when first asked.
void installAccessibility();

// Tells a listening screen reader that what the widget shows has changed.
void tellScreenReaders(QWidget& widget);

} // namespace qqam

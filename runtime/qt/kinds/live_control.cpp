/*
 * Answers handle and snapshot requests through widget(), so a component without one gives handle 0
 * and no snapshot.
 */
#include "runtime/qt/kinds/live_control.h"

#include "runtime/qt/snapshot.h"

#include <QWidget>

namespace qqam {

Integer LiveControl::nativeHandle() { return Integer(reinterpret_cast<std::intptr_t>(widget())); }

std::optional<ByteString> LiveControl::snapshot()
{
    QWidget* shown = widget();
    return shown ? snapshotBmp(*shown) : std::nullopt;
}

} // namespace qqam

#pragma once

#include "model/model.h"
#include "runtime/qt/qt_runtime.h"

class QWidget;

namespace qqam::bench {

// The controls of one editor that the benchmarks type into, watch and save.
struct Editor {
    const char* name;
    Identifier window;
    Identifier edit;
    // The control whose caption follows the edit box.
    Identifier caption;
    // The control that the user sees as the preview and that is saved.
    Identifier preview;
    ControlKind previewKind;
};

const Editor& heartEditor();
const Editor& textEditor();

// Runs the benchmarks without a display; set before the application starts.
void useOffscreenPlatform();

// Opens the editor's window through the runtime and returns its control.
QWidget& openEditor(QtRuntime& runtime, const Editor& editor);
QWidget& widgetOf(QtRuntime& runtime, Identifier window, Identifier control);

// Paints reach a window only once the platform has exposed it.
void waitUntilExposed(QWidget& widget);

} // namespace qqam::bench

/*
 * Opens the program's editors for the benchmarks and finds their live widgets. A benchmark selects
 * the offscreen platform, builds the runtime, then opens an editor, which loads its window, looks
 * up the edit box and pumps events until the window can paint. A window or control that is
 * missing, or one that stays unexposed, ends the process, so callers need no error handling.
 */
#include "editors.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/qt/kinds/live_control.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace qqam::bench {

const Editor& heartEditor()
{
    using namespace 中国心窗口;
    static constexpr Editor editor{"heart", window, 编辑框1, 透明标签1, 图片框1, ControlKind::PictureBox};
    return editor;
}

const Editor& textEditor()
{
    using namespace 纯文字窗口;
    // The label is both caption and preview here, while the heart editor has a separate picture
    // box as its preview.
    static constexpr Editor editor{"text", window, 编辑框1, 标签1, 标签1, ControlKind::Label};
    return editor;
}

void useOffscreenPlatform() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

QWidget& openEditor(QtRuntime& runtime, const Editor& editor)
{
    if (!runtime.loadWindow(editor.window)) {
        std::fprintf(stderr, "the %s editor did not open\n", editor.name);
        std::exit(1);
    }
    QWidget& edit = widgetOf(runtime, editor.window, editor.edit);
    waitUntilExposed(edit);
    return edit;
}

QWidget& widgetOf(QtRuntime& runtime, Identifier window, Identifier control)
{
    LiveControl* live = runtime.liveControl(window, control);
    if (!live || !live->widget()) {
        std::fprintf(stderr, "control %08X of window %08X is missing\n", unsigned(control), unsigned(window));
        std::exit(1);
    }
    return *live->widget();
}

void waitUntilExposed(QWidget& widget)
{
    // A thousand rounds with a 1 ms sleep wait about a second or more before giving up.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (const QWindow* window = widget.window()->windowHandle(); window && window->isExposed())
            return;
        QApplication::processEvents();
        QThread::msleep(1);
    }
    std::fprintf(stderr, "a window was never exposed\n");
    std::exit(1);
}

} // namespace qqam::bench

// Keystroke to preview: a key with text sent to an editor's edit box, until
// the preview holds the new caption and has repainted. The reference is the
// same keystroke into a bare QLineEdit whose changes a bare QLabel shows.
#include "editors.h"
#include "stats.h"

#include "forms/program.h"
#include "runtime/qt/gb18030.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <cstdio>

namespace qqam::bench {
namespace {

// A multiple of kLongestText, so the run ends on a full text: keys 996 to 999 leave qq字心 in the
// edit box.
constexpr int kKeystrokes = 1000;
// Avatars hold a few characters: every fourth key starts the text anew.
constexpr int kLongestText = 4;

const QString& keys()
{
    static const QString characters = QString::fromUtf8("禾木头像qq字心");
    return characters;
}

// Selecting the text and building the events come before the clock starts, so the figure covers
// only the delivery of the events, the handlers they run and the repaint.
double strike(QLineEdit& edit, QWidget& preview, int index)
{
    // The key then replaces the selection: index 4 turns four characters into one, and index 0
    // also clears whatever text the box held at first.
    if (index % kLongestText == 0)
        edit.selectAll();
    const QString text(keys()[index % keys().size()]);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    const auto start = std::chrono::steady_clock::now();
    QApplication::sendEvent(&edit, &press);
    QApplication::sendEvent(&edit, &release);
    // repaint() paints before it returns, whereas update() would leave the paint to the event
    // loop, after the clock has stopped.
    preview.repaint();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Microseconds per keystroke; one round of the keys first fills the glyph caches.
std::vector<double> typeInto(QLineEdit& edit, QWidget& preview)
{
    for (int i = 0; i < int(keys().size()); ++i)
        strike(edit, preview, i);
    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i)
        times.push_back(strike(edit, preview, i));
    return times;
}

QLineEdit& lineEditOf(QWidget& widget)
{
    auto* edit = qobject_cast<QLineEdit*>(&widget);
    if (!edit) {
        std::fprintf(stderr, "the edit box is no line edit\n");
        std::exit(1);
    }
    return *edit;
}

// The label takes the preview's size so that both sides repaint equal areas. The window is
// declared first and so destroyed last, after its children have left it; otherwise it would delete
// objects that live on the stack.
std::vector<double> typeIntoBareLabel(QSize previewSize)
{
    QWidget window;
    QLineEdit edit(&window);
    QLabel label(&window);
    label.setGeometry(QRect(QPoint(0, 30), previewSize));
    QObject::connect(&edit, &QLineEdit::textChanged, &label, &QLabel::setText);
    window.show();
    waitUntilExposed(window);
    return typeInto(edit, label);
}

std::string summary(const std::vector<double>& times)
{
    return "median " + fixed(median(times), 0) + " µs, p99 " + fixed(percentile(times, 0.99), 0) + " µs";
}

void measure(QtRuntime& runtime, const Editor& editor)
{
    QLineEdit& edit = lineEditOf(openEditor(runtime, editor));
    QWidget& preview = widgetOf(runtime, editor.window, editor.preview);
    const std::vector<double> times = typeInto(edit, preview);
    const auto caption = runtime.readProperty(editor.window, editor.caption, 8);
    // Only the final text is compared: the caption is decoded from GB18030 and set against the
    // edit box. Without this check, a preview that ignored the keys would still yield a fast time.
    if (!caption || fromGb18030(asText(*caption)) != edit.text()) {
        std::fprintf(stderr, "the %s preview does not show the typed text\n", editor.name);
        std::exit(1);
    }
    runtime.releaseValue(*caption);
    const std::vector<double> reference = typeIntoBareLabel(preview.size());
    const double ratio = median(times) / median(reference);
    // Times are in microseconds, so a median of 250 prints as 0.250 ms and meets the goal; the
    // ratio to the bare label is shown but does not decide it.
    printRow({.figure = std::string("Keystroke to preview, ") + editor.name + " editor (" +
                        std::to_string(kKeystrokes) + " keys)",
              .measured = summary(times),
              .reference = "QLineEdit → QLabel: " + summary(reference),
              .result = fixed(median(times) / 1000, 3) + " ms median (" + fixed(ratio, 2) + "×)",
              .goal = "< 1 ms median",
              .met = median(times) < 1000});
}

} // namespace
} // namespace qqam::bench

int main()
{
    using namespace qqam;
    bench::useOffscreenPlatform();
    QtRuntime runtime(programWindows());
    bench::measure(runtime, bench::heartEditor());
    bench::measure(runtime, bench::textEditor());
    return 0;
}

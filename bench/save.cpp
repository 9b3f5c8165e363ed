// Save: the measured part of an editor's save, its preview's snapshot as a
// BMP file and the file's atomic write, called through the runtime's
// services; the file dialog before them is left out. The reference saves an
// image of the same size as BMP through QSaveFile.
#include "editors.h"
#include "stats.h"

#include "forms/program.h"
#include "runtime/qt/gb18030.h"

#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace qqam::bench {
namespace {

constexpr int kSaves = 1000;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void failed(const char* what)
{
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
}

// QSaveFile writes to a temporary file and commit() moves it over the target, which makes this an
// atomic save too. The chain stops at the first failure, and without a commit the target keeps its
// old contents.
bool saveBareImage(const QImage& image, const QString& fileName)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
}

// Milliseconds, with one entry per save in each vector. The save times include the snapshot times,
// as both are measured from the same start.
struct SaveTimes {
    std::vector<double> snapshot;
    std::vector<double> save;
    std::vector<double> reference;
};

// The editor's save and the reference take turns, so that the disk's busy
// moments fall on both alike.
SaveTimes timeSaves(QtRuntime& runtime, Integer handle, const std::string& fileName, const QImage& image,
                    const QString& referenceName)
{
    SaveTimes times;
    for (int i = 0; i < kSaves; ++i) {
        const auto start = Clock::now();
        std::optional<ByteString> picture = runtime.takeSnapshot(handle);
        if (!picture)
            failed("a snapshot");
        times.snapshot.push_back(millisecondsSince(start));
        if (!runtime.writeToFile(fileName, *picture))
            failed("a write");
        // Still counted from before the snapshot: a snapshot of 0.2 ms and a write of 0.3 ms give
        // 0.2 in snapshot and 0.5 here.
        times.save.push_back(millisecondsSince(start));
        // Giving the bytes back falls between the two clocks, so it counts for neither side.
        runtime.releaseValue(std::move(*picture));
        const auto referenceStart = Clock::now();
        if (!saveBareImage(image, referenceName))
            failed("a reference save");
        times.reference.push_back(millisecondsSince(referenceStart));
    }
    return times;
}

void measure(QtRuntime& runtime, const Editor& editor, const QTemporaryDir& folder)
{
    // Called for its effect alone: the lookups of the preview and its handle below need the window
    // to be open.
    openEditor(runtime, editor);
    const QWidget& preview = widgetOf(runtime, editor.window, editor.preview);
    const Integer handle = runtime.windowHandle({editor.window, editor.preview, editor.previewKind});
    const std::string fileName = toGb18030(folder.filePath(QString::fromUtf8(editor.name) + ".bmp"));
    // As large as the preview, so both sides write a picture of the same dimensions. A new QImage
    // holds uninitialised pixels, hence the fill.
    QImage image(preview.size(), QImage::Format_RGB888);
    image.fill(Qt::white);
    const SaveTimes times =
        timeSaves(runtime, handle, fileName, image, folder.filePath(QStringLiteral("reference.bmp")));

    const double saved = median(times.save);
    // Only the absolute median decides the goal; the ratio is there for comparison. A median of
    // 0.5 ms against 0.4 ms prints as 0.500 ms median (1.25×).
    const double ratio = saved / median(times.reference);
    printRow({.figure = std::string("Save, ") + editor.name + " editor (" + std::to_string(kSaves) + " saves)",
              .measured = "median " + fixed(saved, 3) + " ms, of which snapshot and BMP " +
                          fixed(median(times.snapshot), 3) + " ms",
              .reference = "QImage::save via QSaveFile: median " + fixed(median(times.reference), 3) + " ms",
              .result = fixed(saved, 3) + " ms median (" + fixed(ratio, 2) + "×)",
              .goal = "< 1 ms median",
              .met = saved < 1});
}

} // namespace
} // namespace qqam::bench

int main()
{
    using namespace qqam;
    bench::useOffscreenPlatform();
    QtRuntime runtime(programWindows());
    // Both editors share this folder: each has its own BMP, named after it, while reference.bmp is
    // overwritten by both.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    bench::measure(runtime, bench::heartEditor(), folder);
    bench::measure(runtime, bench::textEditor(), folder);
    return 0;
}

// The 640 × 640 avatar: 复制 640 × 640 (drawn, encoded as BMP and PNG, put on
// the clipboard) and 另存为… at 640 as PNG (drawn, encoded, written through the
// runtime's file writing; the dialog left out), against the save button's own
// path at the described size: the preview's snapshot written through the same
// file writing.
#include "editors.h"
#include "stats.h"

#include "forms/avatars.h"
#include "forms/program.h"
#include "runtime/core/preview_pictures.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/qt_pictures.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

namespace qqam::bench {
namespace {

constexpr int kRuns = 50;
// printFigure writes the goal out again as text, so the two must change together.
constexpr double kGoalMilliseconds = 100;

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void failed(const char* what)
{
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
}

struct Times {
    std::vector<double> copy;
    std::vector<double> save;
    std::vector<double> reference;
};

// The three take turns, so that the machine's busy moments fall on all alike.
Times timeRuns(QtRuntime& runtime, PreviewPictures& pictures, RuntimeWindow& window, const ExportTarget& avatar,
               const std::string& pngName, const std::string& bmpName)
{
    Times times;
    // Looked up once, before the clocks start, so the reference times the snapshot, the write and
    // the release but not this lookup.
    const Integer handle = runtime.windowHandle({avatar.window, avatar.source, avatar.sourceKind});
    for (int i = 0; i < kRuns; ++i) {
        times.copy.push_back(millisecondsOf([&] { pictures.copy(window, avatar, kLargeAvatarSize); }));
        // An empty picture or a failed write ends the process, so a run that saved nothing never
        // enters the times.
        times.save.push_back(millisecondsOf([&] {
            const auto picture = pictures.picture(window, avatar, kLargeAvatarSize);
            if (!picture || !runtime.writeToFile(pngName, picture->png))
                failed("a 640 PNG save");
        }));
        times.reference.push_back(millisecondsOf([&] {
            std::optional<ByteString> picture = runtime.takeSnapshot(handle);
            if (!picture || !runtime.writeToFile(bmpName, *picture))
                failed("the save button's save");
            // This is inside the timed lambda, so giving the bytes back counts towards the
            // reference.
            runtime.releaseValue(std::move(*picture));
        }));
    }
    return times;
}

// No warm-up precedes the runs, so the first is reported apart and still counts in the median.
// times.front() is that first run because percentile sorts a copy and leaves this vector in order.
// With 50 runs the median is the 25th smallest time and the 90% figure the 45th.
void printFigure(const std::string& figure, const std::vector<double>& times, const std::string& reference)
{
    const double measured = median(times);
    printRow({.figure = figure + " (" + std::to_string(kRuns) + " runs)",
              .measured = "median " + fixed(measured, 1) + " ms, 90% under " + fixed(percentile(times, 0.9), 1) +
                          " ms, the run's first " + fixed(times.front(), 1) + " ms",
              .reference = reference,
              .result = fixed(measured, 1) + " ms median",
              .goal = "< 100 ms",
              .met = measured < kGoalMilliseconds});
}

// The editor and the avatar must name the same window: the first is used to open it, the second to
// find it again and to reach the control that is drawn and saved.
void measure(QtRuntime& runtime, const Editor& editor, const ExportTarget& avatar, const QTemporaryDir& folder)
{
    openEditor(runtime, editor);
    QtPictures platform;
    SaveFolders folders([&] { return platform.picturesFolder(); });
    // The lambdas here and in folders hold references to runtime and platform, which must outlive
    // them; platform is declared first for that reason. The write callback ignores the window and
    // the NamedBy and makes the same runtime call that the reference times.
    PreviewPictures pictures(platform, [&](Text name, Bytes data, RuntimeWindow*, NamedBy) {
        return runtime.writeToFile(name, data);
    }, folders);
    RuntimeWindow* window = runtime.runtimeWindow(avatar.window);
    if (!window)
        failed("opening the editor");
    const QString name = QString::fromUtf8(editor.name);
    // The paths are encoded as GB18030 for the runtime's file writing. Each run overwrites the
    // same two files of its editor, such as heart.png and heart.bmp.
    const Times times = timeRuns(runtime, pictures, *window, avatar, toGb18030(folder.filePath(name + ".png")),
                                 toGb18030(folder.filePath(name + ".bmp")));
    const std::string against =
        "the save button's snapshot and write: median " + fixed(median(times.reference), 3) + " ms";
    printFigure(std::string("复制 640 × 640, ") + editor.name + " editor", times.copy, against);
    printFigure(std::string("另存为… 640 PNG, ") + editor.name + " editor", times.save, against);
}

} // namespace
} // namespace qqam::bench

int main()
{
    using namespace qqam;
    bench::useOffscreenPlatform();
    QtRuntime runtime(programWindows(), {}, programAvatars());
    // The folder and the files in it are removed when main returns.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    bench::measure(runtime, bench::heartEditor(), kHeartAvatar, folder);
    bench::measure(runtime, bench::textEditor(), kTextAvatar, folder);
    return 0;
}

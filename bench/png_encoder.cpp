// The renderer's PNG encoder against Qt's, in one process, on the avatars it
// writes: the editors' own sizes and larger ones, each picture encoded by
// both in turns. Both encode on the calling thread alone, so each is timed by
// the processor time of that thread: on a shared machine, waiting for a
// processor would otherwise swamp the work.
#include "stats.h"

#include "render/avatar_renderer.h"
#include "render/png_file.h"
#include "render/quiet_platform.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdio>
#include <ctime>
#include <functional>

namespace qqam::bench {
namespace {

using namespace qqam::render;
// Odd, so the median is a true middle: the 11th smallest of 21 times.
constexpr int kRounds = 21;

// Only the difference between two readings is used, and both must come from the same thread. A
// reading of 2 s and 500000 ns gives 2000.5 ms.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Picture {
    std::string name;
    Avatar avatar;
};

// Crosses four sizes with two kinds into eight pictures, from "40-pixel heart" to "2048-pixel
// text"; whatever is not set here keeps what describedAvatar gives.
std::vector<Picture> pictures()
{
    std::vector<Picture> result;
    for (const int size : {40, 45, 640, 2048}) {
        for (const AvatarKind kind : {AvatarKind::Heart, AvatarKind::Text}) {
            Avatar avatar = describedAvatar(kind);
            avatar.text = QStringLiteral("福");
            avatar.colour = kind == AvatarKind::Heart ? QColor(0x90, 0x00, 0xff) : QColor(Qt::white);
            avatar.background = QColor(Qt::red);
            avatar.size = size;
            const char* kindName = kind == AvatarKind::Heart ? "heart" : "text";
            result.push_back({std::to_string(size) + "-pixel " + kindName, avatar});
        }
    }
    return result;
}

// Encodes into memory, so no disk work enters; the copy into a std::string is part of what is
// timed.
std::optional<std::string> qtPng(const QImage& image)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!QImageWriter(&file, "png").write(image))
        return std::nullopt;
    return file.data().toStdString();
}

struct Timing {
    std::vector<double> milliseconds;
    std::size_t bytes = 0;
};

// The clock is read before the result is checked, so the check stays out of the time. The size is
// overwritten on every turn and the last one is reported, as the same image is encoded each time.
void timeOnce(const std::function<std::optional<std::string>()>& encode, Timing& timing)
{
    const double start = threadMilliseconds();
    const std::optional<std::string> file = encode();
    timing.milliseconds.push_back(threadMilliseconds() - start);
    if (!file) {
        std::fprintf(stderr, "an encoder failed\n");
        std::exit(1);
    }
    timing.bytes = file->size();
}

void measure(const Picture& picture, const QImage& image)
{
    Timing ours;
    Timing qt;
    for (int round = 0; round < kRounds; ++round) {
        timeOnce([&] { return pngFile(image); }, ours);
        timeOnce([&] { return qtPng(image); }, qt);
    }
    // Qt's time over ours, the reverse of the keystroke and save ratios, so higher is better: 6 ms
    // against 4 ms gives 1.50 and meets the goal of at least 1.
    const double ratio = median(qt.milliseconds) / median(ours.milliseconds);
    printRow({.figure = "PNG encoder, " + picture.name + " avatar (" + std::to_string(kRounds) + " turns)",
              .measured = "median " + fixed(median(ours.milliseconds), 3) + " ms of processor, " +
                          std::to_string(ours.bytes) + " bytes",
              .reference = "Qt's PNG writer: median " + fixed(median(qt.milliseconds), 3) + " ms, " +
                           std::to_string(qt.bytes) + " bytes",
              .result = fixed(ratio, 2) + "× as fast",
              .goal = "at least as fast as Qt's",
              .met = ratio >= 1});
}

} // namespace
} // namespace qqam::bench

int main()
{
    using namespace qqam::render;
    // Declared before the renderer, so it exists first and is destroyed last.
    const QuietPlatform platform;
    AvatarRenderer renderer;
    for (const qqam::bench::Picture& avatar : qqam::bench::pictures()) {
        const std::optional<Drawing> drawing = renderer.draw(avatar.avatar);
        if (!drawing) {
            std::fprintf(stderr, "%s could not be drawn\n", avatar.name.c_str());
            return 1;
        }
        // Converted once, before any clock starts, so both encoders get the same RGB888 pixels,
        // without alpha, and neither pays for the conversion.
        qqam::bench::measure(avatar, picture(*drawing).convertToFormat(QImage::Format_RGB888));
    }
    return 0;
}

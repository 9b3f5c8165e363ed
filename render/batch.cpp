#include "render/batch.h"

#include "render/batch_line.h"
#include "render/output.h"

#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <memory>

namespace qqam::render {
namespace {

// The problem, nothing once the file is written.
using Outcome = std::optional<std::string>;

struct Scheduled {
    int line = 0;
    std::optional<FileIdentity> file;
    std::future<Outcome> outcome;
    std::size_t bytes = 0; // at most, while it is on its way
};

Scheduled refused(int line, std::string problem)
{
    std::promise<Outcome> promise;
    promise.set_value(std::move(problem));
    return {line, std::nullopt, promise.get_future()};
}

// The picture, its filtered rows and its file: what one avatar may hold.
std::size_t bytesInFlight(const Avatar& avatar) { return 3 * 3 * std::size_t(avatar.size) * std::size_t(avatar.size); }

// Pictures on their way hold at most this much memory, however large they
// are; one is always let through.
constexpr std::size_t kMostBytesInFlight = std::size_t(256) << 20;

// Encoding takes a processor; writing mostly waits for the disk to confirm
// each file, so several files are on their way at once whatever the number
// of encoders.
constexpr int kWritesInFlight = 8;

// Workers draw and encode in Qt's global pool: Qt's raster engine and
// image conversions split large fills over that pool, except on its own
// threads, where the hand-offs would only take a processor from another
// avatar.
class Writers {
public:
    Writers(int workers, const FileWriter& write) : write_(write), encoders_(*QThreadPool::globalInstance())
    {
        encoders_.setMaxThreadCount(std::max(workers, 1));
        writers_.setMaxThreadCount(kWritesInFlight);
    }

    // Destroyed in this order: encoders hand their files to the writers.
    ~Writers()
    {
        encoders_.waitForDone();
        writers_.waitForDone();
    }

    std::future<Outcome> start(Drawing drawing, BatchLine line)
    {
        auto promise = std::make_shared<std::promise<Outcome>>();
        std::future<Outcome> outcome = promise->get_future();
        encoders_.start([this, promise, drawing = std::move(drawing), line = std::move(line)] {
            std::optional<std::string> file = encode(drawing, line.format);
            if (!file)
                return promise->set_value("'" + line.output + "' could not be encoded");
            writers_.start([this, promise, output = line.output, file = std::move(*file)] {
                promise->set_value(written(output, file));
            });
        });
        return outcome;
    }

private:
    Outcome written(const std::string& output, const std::string& file)
    {
        if (Outcome problem = write_(output, file))
            return "'" + output + "' could not be written: " + *problem;
        return std::nullopt;
    }

    const FileWriter& write_;
    QThreadPool& encoders_;
    QThreadPool writers_;
};

class Tally {
public:
    Tally(BatchSummary& summary, Progress& progress) : summary_(summary), progress_(progress) {}

    void settle(Scheduled& scheduled)
    {
        if (const Outcome problem = scheduled.outcome.get()) {
            progress_.note("line " + std::to_string(scheduled.line) + ": " + *problem);
            ++summary_.failed;
        } else {
            ++summary_.written;
        }
        progress_.advance();
    }

private:
    BatchSummary& summary_;
    Progress& progress_;
};

class Schedule {
public:
    Schedule(const Batch& settings, AvatarRenderer& renderer, Tally& tally, const FileWriter& write)
        : settings_(settings), renderer_(renderer), tally_(tally), writers_(settings.workers, write)
    {
    }

    void add(const BatchText& text, TextEncoding encoding)
    {
        if (text.tooLong)
            return push(refused(text.number, "the line is longer than " + std::to_string(kLongestBatchLine / 1024) +
                                                 " KiB"));
        Checked<BatchLine> parsed = parseBatchLine(text.bytes, settings_, encoding);
        if (auto* problem = std::get_if<std::string>(&parsed))
            return push(refused(text.number, std::move(*problem)));
        BatchLine& line = std::get<BatchLine>(parsed);
        std::optional<Drawing> drawing = renderer_.draw(line.avatar);
        if (!drawing)
            return push(refused(text.number, "'" + line.output + "' could not be drawn"));
        FileIdentity file = identify(line.output);
        // An earlier line's write to the same file lands first.
        while (std::ranges::any_of(pending_, [&](const Scheduled& earlier) { return earlier.file == file; }))
            settleOldest();
        const std::size_t bytes = bytesInFlight(line.avatar);
        while (!pending_.empty() && bytes_ + bytes > kMostBytesInFlight)
            settleOldest();
        push({text.number, std::move(file), writers_.start(std::move(*drawing), std::move(line)), bytes});
    }

    // Reports the avatars done so far, in line order, without waiting.
    void settleReady()
    {
        while (!pending_.empty() &&
               pending_.front().outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            settleOldest();
    }

    void finish()
    {
        while (!pending_.empty())
            settleOldest();
    }

private:
    void push(Scheduled scheduled)
    {
        bytes_ += scheduled.bytes;
        pending_.push_back(std::move(scheduled));
    }

    void settleOldest()
    {
        tally_.settle(pending_.front());
        bytes_ -= pending_.front().bytes;
        pending_.pop_front();
    }

    const Batch& settings_;
    AvatarRenderer& renderer_;
    Tally& tally_;
    Writers writers_;
    std::deque<Scheduled> pending_;
    std::size_t bytes_ = 0;
};

} // namespace

BatchSummary runBatch(BatchInput& input, const Batch& settings, AvatarRenderer& renderer, Progress& progress,
                      const std::atomic<bool>& stop, const FileWriter& write)
{
    BatchSummary summary;
    Tally tally(summary, progress);
    Schedule schedule(settings, renderer, tally, write);
    for (;;) {
        // A batch from a pipe may wait for its next line: what is done is told first.
        schedule.settleReady();
        // A stop while it waits ends the wait as the input's end would.
        const std::optional<BatchText> text = input.next();
        if (!text) {
            summary.interrupted = stop;
            break;
        }
        if (!text->tooLong && isBlank(text->bytes))
            continue;
        if (stop) {
            summary.interrupted = true;
            break;
        }
        schedule.add(*text, input.encoding());
    }
    schedule.finish();
    return summary;
}

} // namespace qqam::render

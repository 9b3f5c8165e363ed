#include "render/batch.h"

#include "render/batch_line.h"
#include "render/output.h"

#include <QThreadPool>
#include <algorithm>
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
};

Scheduled refused(int line, std::string problem)
{
    std::promise<Outcome> promise;
    promise.set_value(std::move(problem));
    return {line, std::nullopt, promise.get_future()};
}

// Encoding takes a processor; writing mostly waits for the disk to confirm
// each file, so several files are on their way at once whatever the number
// of encoders.
constexpr int kWritesInFlight = 8;

class Writers {
public:
    Writers(int encoders, const FileWriter& write) : write_(write)
    {
        encoders_.setMaxThreadCount(std::max(encoders, 1));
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
    QThreadPool encoders_;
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
        : settings_(settings), renderer_(renderer), tally_(tally), writers_(settings.workers, write),
          window_(std::size_t(2 * std::max(settings.workers, 1) + 2 * kWritesInFlight))
    {
    }

    void add(const BatchText& text, TextEncoding encoding)
    {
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
        push({text.number, std::move(file), writers_.start(std::move(*drawing), std::move(line))});
    }

    void finish()
    {
        while (!pending_.empty())
            settleOldest();
    }

private:
    void push(Scheduled scheduled)
    {
        pending_.push_back(std::move(scheduled));
        while (pending_.size() > window_)
            settleOldest();
    }

    void settleOldest()
    {
        tally_.settle(pending_.front());
        pending_.pop_front();
    }

    const Batch& settings_;
    AvatarRenderer& renderer_;
    Tally& tally_;
    Writers writers_;
    std::size_t window_;
    std::deque<Scheduled> pending_;
};

} // namespace

BatchSummary runBatch(BatchInput& input, const Batch& settings, AvatarRenderer& renderer, Progress& progress,
                      const std::atomic<bool>& stop, const FileWriter& write)
{
    BatchSummary summary;
    Tally tally(summary, progress);
    Schedule schedule(settings, renderer, tally, write);
    while (const std::optional<BatchText> text = input.next()) {
        if (isBlank(text->bytes))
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

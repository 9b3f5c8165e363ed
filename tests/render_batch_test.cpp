/*
 * Runs whole batches of avatar lines through runBatch(), from ordinary files and from FIFOs, and
 * checks the files, notes and summary that come out. The fixture's run() writes the lines to
 * batch.tsv, opens it as a BatchInput and passes a FileWriter that delays one write, so that later
 * lines get the chance to overtake it. Renderer, stop flag, landing order and summary live in the
 * fixture, and tests read the results once the batch has returned. The FIFO tests call runBatch()
 * themselves and use a second thread, because opening a FIFO for writing waits until a reader
 * opens it.
 */
#include "render/batch.h"
#include "support/test_runtime.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qqam {
namespace {

using namespace testing;
using namespace render;
using namespace std::string_literals;

std::string readAll(std::FILE* file)
{
    // The stream was last written to, so reading has to start with a repositioning call, which
    // also goes back to the first byte.
    std::rewind(file);
    std::string text;
    // c is an int so that EOF stays distinct from a 0xFF byte.
    for (int c = 0; (c = std::getc(file)) != EOF;)
        text += char(c);
    return text;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class RendererBatch : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder.path().toStdString() + "/" + name; }

    // Runs the lines with the first write held back, recording the order in
    // which writes land; the notes the batch printed.
    std::string run(const std::string& lines, int workers)
    {
        // The temporary stream is destroyed at the semicolon, which flushes and closes the file
        // before BatchInput opens it.
        std::ofstream(path("batch.tsv"), std::ios::binary) << lines;
        Checked<BatchInput> input = BatchInput::open(path("batch.tsv"));
        EXPECT_TRUE(std::holds_alternative<BatchInput>(input));
        std::FILE* notes = std::tmpfile();
        Progress progress(notes, std::get<BatchInput>(input).avatars(), false);
        std::mutex guard;
        bool first = true;
        // Called from the workers. The lock covers the flag and the list but neither the sleep nor
        // the write, so other writes can finish while the first is held back.
        const FileWriter slowFirst = [&](const std::string& output, std::string_view bytes) {
            bool slow = false;
            {
                const std::lock_guard lock(guard);
                slow = std::exchange(first, false);
            }
            if (slow)
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            auto problem = writeOutput(output, bytes);
            // Recorded after writeOutput() has returned, so landed holds the order in which writes
            // finished, failed ones included.
            const std::lock_guard lock(guard);
            landed.push_back(output);
            return problem;
        };
        const Batch settings{.source = path("batch.tsv"), .size = std::nullopt, .format = std::nullopt,
                             .workers = workers};
        summary = runBatch(std::get<BatchInput>(input), settings, renderer, progress, stop, slowFirst);
        const std::string printed = readAll(notes);
        std::fclose(notes);
        return printed;
    }

    // The described defaults with another text: what a batch line with empty colour fields gives
    // when the batch sets no size.
    std::string expectedBmp(const char* text)
    {
        Avatar avatar = describedAvatar(AvatarKind::Text);
        avatar.text = qs(text);
        return renderer.render(avatar, ImageFormat::Bmp).value_or("");
    }

    QTemporaryDir folder;
    AvatarRenderer renderer;
    std::atomic<bool> stop{false};
    std::vector<std::string> landed;
    BatchSummary summary;
};

TEST_F(RendererBatch, WritesToOneFileLandInLineOrderHoweverTheFileIsNamed)
{
    // The target is relative to the link's own folder and does not exist yet; the first write to
    // reach it creates it.
    ASSERT_EQ(::symlink("a.bmp", path("link.bmp").c_str()), 0);
    const std::string a = path("a.bmp");
    const std::string dotted = folder.path().toStdString() + "/./a.bmp";
    const std::string link = path("link.bmp");
    // Three spellings of one file, then an unrelated one. With 4 workers and the first write held
    // for 400 ms, a batch that compared only the path strings could let the second line land
    // before the first.
    const std::string lines = "text\t一\t\t\t" + a + "\n" + "text\t二\t\t\t" + dotted + "\n" + "text\t三\t\t\t" + link +
                              "\n" + "heart\t四\t\t\t" + path("other.bmp") + "\n";
    for (const int workers : {1, 4}) {
        // run() appends to landed, so the round with 1 worker must not leak into the round with 4.
        landed.clear();
        EXPECT_EQ(run(lines, workers), "");
        EXPECT_EQ(summary.written, 4);
        // The unrelated file may land at any point, so its place is not compared.
        std::erase(landed, path("other.bmp"));
        EXPECT_EQ(landed, (std::vector<std::string>{a, dotted, link})) << workers << " workers";
        EXPECT_EQ(fileBytes(a), expectedBmp("三")) << "the last line wins";
    }
}

TEST_F(RendererBatch, NotesComeInLineOrderWhileEarlierWritesAreStillOnTheirWay)
{
    const std::string lines = "text\t一\t\t\t" + path("slow.bmp") + "\n" + "star\tx\t\t\t" + path("b.bmp") + "\n" +
                              "text\t二\t\t\t" + path("missing/c.bmp") + "\n" + "heart\ta\0b\t\t\t"s + path("d.bmp") +
                              "\n";
    const std::string notes = run(lines, 4);
    EXPECT_EQ(notes, "line 2: kind 'star' is neither heart nor text\n"
                     "line 3: '" + path("missing/c.bmp") + "' could not be written: No such file or directory\n"
                     "line 4: a field holds a NUL byte\n");
    EXPECT_EQ(summary.written, 1);
    EXPECT_EQ(summary.failed, 3);
}

TEST_F(RendererBatch, ALinePastTheBoundIsRefusedByItsNumberAndTheNextIsDrawn)
{
    const std::string longLine(3 * kLongestBatchLine, 'x');
    const std::string utf8 = "text\t一\t\t\t" + path("a.bmp") + "\n" + longLine + "\n" + "text\t二\t\t\t" +
                             path("b.bmp") + "\n";
    std::string utf16 = "\xFF\xFE";
    // Low byte first, as the mark FF FE announces: 'x' becomes 78 00 and 一 (U+4E00) becomes 00 4E,
    // so zero bytes are normal in this input.
    for (const QChar unit : QString::fromStdString(utf8))
        utf16 += {char(unit.unicode() & 0xFF), char(unit.unicode() >> 8)};
    for (const std::string& lines : {utf8, utf16}) {
        EXPECT_EQ(run(lines, 2), "line 2: the line is longer than 64 KiB\n") << (lines == utf8 ? "UTF-8" : "UTF-16");
        EXPECT_EQ(summary.written, 2);
        EXPECT_EQ(summary.failed, 1);
        EXPECT_EQ(fileBytes(path("b.bmp")), expectedBmp("二"));
    }
}

TEST(RendererProgress, ABatchFileThatGrowsKeepsTheBarFull)
{
    std::FILE* terminal = std::tmpfile();
    {
        // The total is 1, so the second and third advance() go past it. The block destroys the
        // Progress before the output is read.
        Progress progress(terminal, 1, true);
        for (int line = 0; line < 3; ++line)
            EXPECT_NO_THROW(progress.advance()) << "line " << line + 1;
    }
    EXPECT_THAT(readAll(terminal), ::testing::EndsWith("[" + std::string(40, '#') + "] 1/1"));
    std::fclose(terminal);
}

// Waits, for a bounded time, until the file exists.
bool appears(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // F_OK asks only whether the name exists, so the file's content may still be incomplete when
    // this returns true.
    while (::access(path.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(RendererBatch, AFifosLinesAreDrawnAsTheyArriveInTheEncodingOfTheFirstThatTells)
{
    const std::string fifo = path("lines");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 王 in GB18030; the first line is both encodings at once.
    const std::string lines[] = {"heart\tab\t\t\t" + path("a.png") + "\n",
                                 "text\t\xCD\xF5\t\t\t" + path("\xCD\xF5.png") + "\n"};
    std::optional<TextEncoding> encoding;
    std::optional<int> known;
    std::thread batch([&] {
        Checked<BatchInput> input = BatchInput::open(fifo);
        ASSERT_TRUE(std::holds_alternative<BatchInput>(input));
        BatchInput& opened = std::get<BatchInput>(input);
        known = opened.avatars();
        Progress progress(stderr, std::nullopt, false);
        const Batch settings{.source = fifo, .size = 90, .format = std::nullopt, .workers = 2};
        summary = runBatch(opened, settings, renderer, progress, stop);
        encoding = opened.encoding();
    });
    std::ofstream writer(fifo, std::ios::binary);
    // Without the flush the line would stay in the stream's buffer and the batch would have
    // nothing to draw.
    writer << lines[0] << std::flush;
    // Kept for checking after join(): leaving the test early would destroy a joinable thread,
    // which terminates the program.
    const bool drawnBeforeTheNextLine = appears(path("a.png"));
    writer << lines[1];
    // Closing the only writer gives the batch its end of file; join() would otherwise wait for
    // ever.
    writer.close();
    batch.join();
    EXPECT_TRUE(drawnBeforeTheNextLine);
    EXPECT_EQ(known, std::nullopt) << "a FIFO is not read ahead";
    EXPECT_EQ(summary.written, 2);
    EXPECT_EQ(encoding, TextEncoding::Gb18030);
    // A GB18030 batch names its files in the file system's encoding.
    EXPECT_TRUE(appears(path("\xE7\x8E\x8B.png")));
}

TEST_F(RendererBatch, AStopEndsTheWaitForAFifosNextLineAtOnce)
{
    const std::string fifo = path("lines");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int stopped[2];
    ASSERT_EQ(::pipe(stopped), 0);
    // The batch draws on this thread, which owns the application's objects;
    // the other feeds it one line, then stops it while it waits for the next.
    std::promise<void> ended;
    bool drawn = false;
    bool endedAtOnce = false;
    std::thread feeder([&] {
        std::ofstream writer(fifo, std::ios::binary);
        writer << "heart\tx\t\t\t" + path("a.bmp") + "\n" << std::flush;
        drawn = appears(path("a.bmp"));
        // Set before the byte is written, so a batch woken by the pipe already finds the flag
        // true.
        stop = true;
        // The writer is still open here, so the promise can be kept in time only if the stop, not
        // an end of file, ended the batch.
        endedAtOnce = ::write(stopped[1], "!", 1) == 1 &&
                      ended.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        writer.close(); // lets a batch that is still waiting end
    });
    Checked<BatchInput> input = BatchInput::open(fifo, stopped[0]);
    Progress progress(stderr, std::nullopt, false);
    const Batch settings{.source = fifo, .size = std::nullopt, .format = std::nullopt, .workers = 1};
    summary = runBatch(std::get<BatchInput>(input), settings, renderer, progress, stop);
    ended.set_value();
    // drawn and endedAtOnce are plain variables of the feeder's; joining first makes them readable
    // here.
    feeder.join();
    ::close(stopped[0]);
    ::close(stopped[1]);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(endedAtOnce) << "the batch went on waiting for the next line";
    EXPECT_TRUE(summary.interrupted);
    EXPECT_EQ(summary.written, 1);
}

} // namespace
} // namespace qqam

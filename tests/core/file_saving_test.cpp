/*
 * Checks how saveFile treats a target path, picture bytes and an InPlace choice, against a file
 * system held in memory. A test sets contents and faults on a Disk, saves, then compares the
 * returned error with what the Disk holds and has recorded. The parameterized suites share the
 * FileSaving fixture and run one body over a table of cases for rewriting in place, broken
 * rewrites and links. Plain tests beside them check failure messages, file names and the interval
 * between sweeps for leftovers.
 */
#include "core/memory_file_system.h"
#include "runtime/core/file_saving.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace qqam {
namespace {

using namespace std::chrono_literals;
using namespace testing;

class FileSaving : public ::testing::Test {
protected:
    // Makes a new file system for each call, so what that object remembers ends with the save,
    // while files, faults and records stay on the disk.
    WriteResult save(Bytes data, InPlace inPlace = InPlace::Allowed)
    {
        MemoryFileSystem system(disk);
        return saveFile(system, kTarget, data, inPlace);
    }

    const FilePath kTarget = FilePath("folder") / "avatar.bmp";
    Disk disk;
};

TEST_F(FileSaving, ReplacesTheOldFileWhole)
{
    disk.files[kTarget] = "old picture";
    ASSERT_TRUE(save("new"));
    EXPECT_EQ(disk.files[kTarget], "new");
}

TEST_F(FileSaving, EmptyDataIsRefusedBeforeAnythingIsTouched)
{
    disk.files[kTarget] = "old picture";
    EXPECT_EQ(save("").error, std::error_code(SaveError::NoPicture));
    EXPECT_EQ(disk.files[kTarget], "old picture");
    // openTemporary counts before it looks for an obstacle, so zero means that not even an attempt
    // was made.
    EXPECT_EQ(disk.temporariesOpened, 0);
    EXPECT_FALSE(saveCategory().message(int(SaveError::NoPicture)).empty());
}

TEST_F(FileSaving, AnEmptyNameIsRefusedBeforeAnythingIsTouched)
{
    MemoryFileSystem system(disk);
    // With name and data both empty the answer is still NoName, so the name is judged before the
    // picture.
    for (const Bytes data : {Bytes("new"), Bytes()})
        EXPECT_EQ(saveFile(system, FilePath(), data, InPlace::Allowed).error, std::error_code(SaveError::NoName));
    EXPECT_EQ(disk.temporariesOpened, 0);
    EXPECT_TRUE(disk.listed.empty());
}

TEST(TemporaryNames, TheWildcardMatchesTheirPrefix)
{
    const std::string wildcard = temporaryNameWildcard().utf8();
    ASSERT_EQ(wildcard.back(), '*');
    EXPECT_TRUE(temporaryNameIn("folder").filename().utf8().starts_with(wildcard.substr(0, wildcard.size() - 1)));
}

TEST_F(FileSaving, AFolderAReadOnlyFileAndAnythingElseAreRefused)
{
    disk.folders.insert(kTarget);
    EXPECT_EQ(save("new").error, std::make_error_code(std::errc::is_a_directory));
    // inspect looks at folders first, so the old entry would hide the file set next.
    disk = {};
    disk.files[kTarget] = "old picture";
    disk.readOnly.insert(kTarget);
    EXPECT_EQ(save("new").error, std::make_error_code(std::errc::read_only_file_system));
    EXPECT_EQ(disk.files[kTarget], "old picture");
    disk = {};
    disk.others.insert(kTarget);
    // The disk calls this target writable, so the refusal comes from its standing alone.
    EXPECT_EQ(save("new").error, std::make_error_code(std::errc::read_only_file_system));
    EXPECT_EQ(disk.temporariesOpened, 0);
}

TEST_F(FileSaving, AFailedWriteOrReplaceLeavesTheOldFile)
{
    disk.files[kTarget] = "old picture";
    disk.writeFails = kWriteFailed;
    EXPECT_EQ(save("new").error, kWriteFailed);
    EXPECT_EQ(disk.files[kTarget], "old picture");
    // A fault stays until cleared; left set, it would end the next save at the write, before the
    // replace.
    disk.writeFails = {};
    disk.replaceFails = kReplaceFailed;
    EXPECT_EQ(save("new").error, kReplaceFailed);
    EXPECT_EQ(disk.files[kTarget], "old picture");
}

struct InPlaceCase {
    const char* name;
    Obstacle obstacle;
    InPlace inPlace;
    bool oldFile;
    bool rewritten; // else the temporary's error
};

// GoogleTest calls this to show a parameter, so a failure gives the case's name instead of the
// struct's bytes.
void PrintTo(const InPlaceCase& value, std::ostream* out) { *out << value.name; }

class InPlaceChoice : public FileSaving, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(InPlaceChoice, OnlyAnExistingFileWhereTheCallerAllowsIt)
{
    if (GetParam().oldFile)
        disk.files[kTarget] = "old picture";
    disk.obstacle = GetParam().obstacle;
    const WriteResult result = save("new", GetParam().inPlace);
    if (GetParam().rewritten) {
        EXPECT_TRUE(result);
        // Writing the 3 bytes of "new" over the 11 of "old picture" would leave "new picture", so
        // the rewrite must also cut the file to 3.
        EXPECT_EQ(disk.files[kTarget], "new") << "a longer old file leaves no tail";
    } else {
        EXPECT_EQ(result.error, kNoNewFiles);
        EXPECT_EQ(disk.files.contains(kTarget), GetParam().oldFile);
        // operator[] would create a missing file, so the content is read only where the case had
        // one.
        if (GetParam().oldFile) {
            EXPECT_EQ(disk.files[kTarget], "old picture");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileSaving, InPlaceChoice,
    ::testing::Values(InPlaceCase{"folder_closed", Obstacle::FolderTakesNoNewFiles, InPlace::Allowed, true, true},
                      InPlaceCase{"settings_kept", Obstacle::SettingsCannotBeKept, InPlace::Allowed, true, true},
                      InPlaceCase{"refused_by_caller", Obstacle::FolderTakesNoNewFiles, InPlace::Refused, true, false},
                      InPlaceCase{"no_old_file", Obstacle::FolderTakesNoNewFiles, InPlace::Allowed, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenRewrite {
    const char* name;
    const char* picture;
    // Bytes stored before the write fails; nullopt lets the write through.
    std::optional<std::size_t> writeBreaksAfter;
    std::error_code flushFails;
    std::error_code told;
};

void PrintTo(const BrokenRewrite& value, std::ostream* out) { *out << value.name; }

class InPlaceFaults : public FileSaving, public ::testing::WithParamInterface<BrokenRewrite> {};

// In the first case "ne" turns "old picture" into "ned picture" before the write fails. The break
// is used up by then, so the old content can be written back. In the second, 14 bytes have
// outgrown the old 11, so the file must be cut as well. In the third the flush error stays set,
// and the old content must return all the same.
TEST_P(InPlaceFaults, PutTheOldContentBackAndTellWhy)
{
    disk.files[kTarget] = "old picture";
    // The obstacle keeps a temporary from opening, so the faults below strike the target's own
    // content.
    disk.obstacle = Obstacle::SettingsCannotBeKept;
    disk.writeBreaksAfter = GetParam().writeBreaksAfter;
    disk.flushFails = GetParam().flushFails;
    EXPECT_EQ(save(GetParam().picture).error, GetParam().told);
    EXPECT_EQ(disk.files[kTarget], "old picture");
}

INSTANTIATE_TEST_SUITE_P(
    FileSaving, InPlaceFaults,
    ::testing::Values(BrokenRewrite{"shorter_half_written", "new", 2, {}, kWriteFailed},
                      BrokenRewrite{"longer_half_written", "a much longer picture", 14, {}, kWriteFailed},
                      BrokenRewrite{"not_flushed", "new", std::nullopt, kReplaceFailed, kReplaceFailed}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    bool inSharedFolder;
    bool ownedBySaver;
    bool ownedByFolderOwner;
    bool followed;
};

void PrintTo(const LinkCase& value, std::ostream* out) { *out << value.name; }

class LinkFollowing : public FileSaving, public ::testing::WithParamInterface<LinkCase> {
protected:
    const FilePath kElsewhere = FilePath("home") / "avatar.bmp";
};

// As the kernel's fs.protected_symlinks: in a sticky folder anyone may write
// to, a link leads a save only where the saver or the folder's owner made it.
TEST_P(LinkFollowing, OnlyWhereTheKernelWould)
{
    const LinkCase& link = GetParam();
    // Filled by position: the path the link leads to, then the three flags in the order of
    // LinkCase.
    disk.links[kTarget] = {kElsewhere, link.inSharedFolder, link.ownedBySaver, link.ownedByFolderOwner};
    disk.files[kElsewhere] = "old picture";
    const WriteResult result = save("new");
    EXPECT_EQ(result.error, link.followed ? std::error_code() : std::error_code(SaveError::LinkOfAnotherUser));
    EXPECT_EQ(disk.files[kElsewhere], link.followed ? "new" : "old picture");
    EXPECT_FALSE(disk.files.contains(kTarget)) << "the link itself is never replaced";
    if (!link.followed) {
        EXPECT_EQ(disk.temporariesOpened, 0);
        EXPECT_FALSE(result.error.message().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(FileSaving, LinkFollowing,
                         ::testing::Values(LinkCase{"private_folder", false, false, false, true},
                                           LinkCase{"shared_by_saver", true, true, false, true},
                                           LinkCase{"shared_by_folder_owner", true, false, true, true},
                                           LinkCase{"shared_by_another", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first link would pass, as its folder is not shared. The second is in a shared folder and
// made by another user, so it must stop the save; changing its one flag lets the same chain
// through.
TEST_F(FileSaving, EveryLinkOfAChainIsJudged)
{
    const FilePath middle = FilePath("shared") / "middle.bmp";
    const FilePath end = FilePath("home") / "avatar.bmp";
    disk.links[kTarget] = {middle, false, true, true};
    disk.links[middle] = {end, true, false, false};
    disk.files[end] = "old picture";
    EXPECT_EQ(save("new").error, std::error_code(SaveError::LinkOfAnotherUser));
    EXPECT_EQ(disk.files[end], "old picture");
    disk.links[middle].ownedByFolderOwner = true;
    ASSERT_TRUE(save("new"));
    EXPECT_EQ(disk.files[end], "new");
}

// reserve grows the content before it reports its error: "old" becomes 16 bytes, the last 13 of
// them zeros, and the save has to cut it back to 3.
TEST_F(FileSaving, AnInPlaceRewriteWithoutRoomLeavesTheOldContent)
{
    disk.files[kTarget] = "old";
    disk.obstacle = Obstacle::FolderTakesNoNewFiles;
    disk.reserveFails = kWriteFailed;
    EXPECT_EQ(save("a longer picture").error, kWriteFailed);
    EXPECT_EQ(disk.files[kTarget], "old") << "the reserved room is given back";
}

// An age equal to kStaleTemporaryAge is old enough, one second less is not. The last four names
// miss the pattern by capitals, by seven or nine digits instead of eight, and by the missing dot.
TEST_F(FileSaving, OnlyStaleTemporariesOfOurOwnGo)
{
    const FilePath folder("folder");
    disk.leftovers = {
        {folder / ".qqam-0123abcd", true, kStaleTemporaryAge},      // goes
        {folder / ".qqam-0123abce", true, kStaleTemporaryAge - 1s}, // a save may still run
        {folder / ".qqam-0123abcf", false, 1h},                     // another user's
        {folder / ".qqam-0123ABCD", true, 1h},                      // not a name of ours
        {folder / ".qqam-0123abc", true, 1h},
        {folder / ".qqam-0123abcde", true, 1h},
        {folder / "qqam-0123abcd", true, 1h},
    };
    ASSERT_TRUE(save("new"));
    EXPECT_EQ(disk.removed, std::vector<FilePath>{folder / ".qqam-0123abcd"});
}

TEST_F(FileSaving, ABatchIntoOneFolderLooksForLeftoversThereOnce)
{
    // One file system serves all four saves; the save helper would make a new one each time.
    MemoryFileSystem system(disk);
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(saveFile(system, FilePath("folder") / name, "new", InPlace::Allowed));
    ASSERT_TRUE(saveFile(system, FilePath("other") / "a.png", "new", InPlace::Allowed));
    EXPECT_EQ(disk.listed, (std::vector<FilePath>{"folder", "other"}));
}

// The third argument is the system's wording. A SaveError passes it over for its own text; for a
// system error it takes the place of the code's message.
TEST(SaveFailureMessage, ThePolicysOwnWordsOrTheSystemsAndWhereTheOldPictureWent)
{
    const WriteResult own{SaveError::LinkOfAnotherUser};
    EXPECT_EQ(saveFailureMessage("a.bmp", own, "系统的话"), saveFailureText("a.bmp", own.error.message()));
    const WriteResult stranded{kReplaceFailed, FilePath(u8"folder/头像 (原来的).bmp")};
    const std::string told = saveFailureMessage("folder/头像.bmp", stranded, "系统的话");
    EXPECT_EQ(told.find(kReplaceFailed.message()), std::string::npos);
    const auto reason = told.find("系统的话");
    const auto kept = told.find("folder/头像 (原来的).bmp");
    // npos is the largest value, so without these checks a missing path would pass the comparison
    // below.
    ASSERT_NE(reason, std::string::npos);
    ASSERT_NE(kept, std::string::npos);
    EXPECT_LT(reason, kept);
}

TEST(KeptOriginalNames, AreNoTemporariesAndDifferByAttempt)
{
    EXPECT_EQ(keptOriginalName(u8"头像.bmp", 1), FilePath(u8"头像 (原来的).bmp"));
    EXPECT_EQ(keptOriginalName(u8"头像.bmp", 2), FilePath(u8"头像 (原来的 2).bmp"));
    EXPECT_EQ(keptOriginalName("avatar", 3), FilePath(u8"avatar (原来的 3)"));
    // A kept original still named like a temporary could be taken for a leftover by a later sweep.
    EXPECT_FALSE(isTemporaryName(keptOriginalName(".qqam-0123abcd", 1)));
}

// due answers and also notes the sweep. Being refused 1 ms early does not start the interval anew,
// as the folder is due at exactly kInterval; that second sweep does, so one second later the
// answer is no.
TEST(LeftoverSweeps, AFolderIsDueAgainAMinuteAfterItsLastSweep)
{
    LeftoverSweeps sweeps;
    const LeftoverSweeps::Clock::time_point start{};
    EXPECT_TRUE(sweeps.due("folder", start));
    EXPECT_FALSE(sweeps.due("folder", start + LeftoverSweeps::kInterval - 1ms));
    EXPECT_TRUE(sweeps.due("other", start + 1ms));
    EXPECT_TRUE(sweeps.due("folder", start + LeftoverSweeps::kInterval));
    EXPECT_FALSE(sweeps.due("folder", start + LeftoverSweeps::kInterval + 1s));
}

TEST(TemporaryNames, AreOfThePatternAndDiffer)
{
    const FilePath first = temporaryNameIn("folder");
    EXPECT_EQ(first.parent_path(), FilePath("folder"));
    EXPECT_TRUE(isTemporaryName(first.filename()));
    EXPECT_NE(first, temporaryNameIn("folder"));
    EXPECT_FALSE(isTemporaryName(".qqam-"));
    EXPECT_FALSE(isTemporaryName("avatar.bmp"));
}

} // namespace
} // namespace qqam

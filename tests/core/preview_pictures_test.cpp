/*
 * Drives PreviewPictures through copying, saving under a chosen name and dragging, with recording
 * fakes for the window, the platform and the file writer. A test sets the answers the platform
 * will give, calls one operation and reads what was recorded. Pictures are strings that tell their
 * making: "shown" is the snapshot and "large 640 of" an identifier is the enlarged drawing. A
 * wrong source or a skipped step therefore shows in the compared text.
 */
#include "forms/avatars.h"
#include "runtime/core/preview_pictures.h"
#include "runtime/core/save_failure.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qqam {
namespace {

class FakePreview : public RuntimeControl {
public:
    Integer nativeHandle() override { return 1; }
    std::optional<ByteString> snapshot() override { return picture; }
    // May be a text, empty or absent, so a test can tell an empty snapshot from none.
    std::optional<ByteString> picture = "shown";
};

// A window whose one control is the preview. It is also its own event receiver, and its handlers
// ignore or decline what they are told.
class FakeWindow : public RuntimeWindow, WindowEvents {
public:
    FakeWindow() : RuntimeWindow(中国心窗口::description, *this) {}

    bool isOpen() const override { return true; }
    RuntimeControl* control(Identifier element) const override
    {
        return element == 中国心窗口::图片框1 ? &preview : nullptr;
    }
    bool runDialog(Identifier) override { return false; }
    bool isShown() const override { return true; }
    Rect frame() const override { return {}; }
    Rect workArea() const override { return {}; }
    void moveTo(ScreenPoint) override {}
    void show() override {}
    void close() override {}

    // Mutable because control is const yet hands out a pointer through which the preview can be
    // changed.
    mutable FakePreview preview;

private:
    void raised(RuntimeWindow&, const ControlDescription&, int) override {}
    void closing(RuntimeWindow&) override {}
    bool menuAsked(RuntimeWindow&, Identifier, MenuPlace) override { return false; }
    bool keyPressed(RuntimeWindow&, KeyChord, std::optional<ControlKind>) override { return false; }
    bool dragBegun(RuntimeWindow&, Identifier) override { return false; }
    SaveFolders& saveFolders() override { return folders_; }
    // Separate from the fixture's folders, which are the ones PreviewPictures is given.
    SaveFolders folders_{[] { return std::string("/pictures"); }};
};

// Pictures are named by their origin, "png of" what they encode.
class FakePlatform : public PicturePlatform {
public:
    std::optional<PreviewAction> choosePreviewAction(RuntimeWindow&, Identifier, MenuPlace place) override
    {
        // The place is recorded even when chosen is unset, which stands for a dismissed menu.
        places.push_back(place);
        return chosen;
    }
    std::optional<ByteString> enlargedPreview(RuntimeWindow&, const ExportTarget& avatar, int size) override
    {
        if (!drawable)
            return std::nullopt;
        return "large " + std::to_string(size) + " of " + std::to_string(avatar.source);
    }
    std::optional<ByteString> pngFile(Bytes bmp) override { return "png of " + std::string(bmp); }
    std::error_code copyPicture(const HandedPicture& picture) override
    {
        // Recorded before the answer, so a refused picture is listed as well.
        copied.push_back(picture);
        return refusal;
    }
    std::optional<SaveAsAnswer> askSaveAs(RuntimeWindow&, const SaveAsQuestion& question) override
    {
        // An unset answer is a cancelled dialog; the question is recorded either way.
        questions.push_back(question);
        return answer;
    }
    void dragPicture(RuntimeWindow&, const DraggedPicture& picture) override { dragged.push_back(picture); }
    std::string picturesFolder() override { return "/pictures"; }
    std::string dragFilePath(Text fileName) override { return "/drag/" + std::string(fileName); }
    void tellFailure(RuntimeWindow&, std::string_view title, std::string_view text) override
    {
        told.emplace_back(title, text);
    }
    bool fileExists(Text path) override { return existing.contains(std::string(path)); }
    bool confirm(RuntimeWindow&, std::string_view title, std::string_view question) override
    {
        asked.emplace_back(title, question);
        return replaceAnswer;
    }

    std::optional<PreviewAction> chosen;
    bool drawable = true;
    std::error_code refusal;
    std::optional<SaveAsAnswer> answer;
    std::vector<MenuPlace> places;
    std::vector<HandedPicture> copied;
    std::vector<SaveAsQuestion> questions;
    std::vector<DraggedPicture> dragged;
    std::vector<std::pair<std::string, std::string>> told;
    std::set<std::string> existing;
    bool replaceAnswer = false;
    std::vector<std::pair<std::string, std::string>> asked;
};

class PreviewPicturesTest : public ::testing::Test {
protected:
    // The writer passed in keeps data and namer by path instead of touching a disk, and checks on
    // each call that the fixture's window is the owner. It records even when writable makes it
    // report failure.
    PreviewPictures pictures{platform, [this](Text name, Bytes data, RuntimeWindow* owner, NamedBy namer) {
                                 EXPECT_EQ(owner, &window);
                                 written[std::string(name)] = data;
                                 namers[std::string(name)] = namer;
                                 return writable;
                             }, folders};

    FakeWindow window;
    FakePlatform platform;
    SaveFolders folders{[] { return std::string("/pictures"); }};
    std::map<std::string, std::string> written;
    std::map<std::string, NamedBy> namers;
    bool writable = true;
    const std::string large = "large 640 of " + std::to_string(中国心窗口::图片框1);
};

// The PNG must be made from the same snapshot as the bitmap, so both forms show one picture.
TEST_F(PreviewPicturesTest, CopiesAsShownTheSnapshotTheSaveButtonWrites)
{
    platform.chosen = PreviewAction::Copy;
    pictures.offerMenu(window, kHeartAvatar, MenuPlace::AtPointer);
    ASSERT_EQ(platform.copied.size(), 1u);
    EXPECT_EQ(platform.copied[0].bmp, "shown");
    EXPECT_EQ(platform.copied[0].png, "png of shown");
    EXPECT_TRUE(platform.told.empty());
}

TEST_F(PreviewPicturesTest, Copies640TheEnlargedDrawing)
{
    platform.chosen = PreviewAction::CopyLarge;
    pictures.offerMenu(window, kHeartAvatar, MenuPlace::AtPreview);
    EXPECT_EQ(platform.places, std::vector{MenuPlace::AtPreview});
    ASSERT_EQ(platform.copied.size(), 1u);
    EXPECT_EQ(platform.copied[0].bmp, large);
    EXPECT_EQ(platform.copied[0].png, "png of " + large);
}

TEST_F(PreviewPicturesTest, ADismissedMenuDoesNothing)
{
    pictures.offerMenu(window, kHeartAvatar, MenuPlace::AtPointer);
    EXPECT_TRUE(platform.copied.empty());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(platform.told.empty());
}

// Four failures in turn: an empty snapshot, none at all, no enlarged drawing, and a platform that
// refuses the picture. The first three must end before copyPicture is called.
TEST_F(PreviewPicturesTest, TellsACopyThatCannotBeMadeOrPlaced)
{
    window.preview.picture = "";
    // nullopt asks for the picture as shown, a number for the enlarged one.
    pictures.copy(window, kHeartAvatar, std::nullopt);
    window.preview.picture.reset();
    pictures.copy(window, kHeartAvatar, std::nullopt);
    platform.drawable = false;
    pictures.copy(window, kHeartAvatar, 640);
    // Checked here because the refused copy below does get recorded.
    EXPECT_TRUE(platform.copied.empty());
    platform.drawable = true;
    platform.refusal = std::make_error_code(std::errc::device_or_resource_busy);
    pictures.copy(window, kHeartAvatar, 640);
    ASSERT_EQ(platform.told.size(), 4u);
    for (const auto& [title, text] : platform.told)
        EXPECT_EQ(title, kCopyFailureTitle);
    EXPECT_EQ(platform.told[0].second, copyFailureText(kPictureNotMade)) << "an empty snapshot";
    EXPECT_EQ(platform.told[1].second, copyFailureText(kPictureNotMade));
    // A refusal is explained with the platform's own message, not as a picture that could not be
    // made.
    EXPECT_EQ(platform.told[3].second, copyFailureText(platform.refusal.message()));
}

TEST_F(PreviewPicturesTest, AsksWithTheEditorsNameInPicturesAndACancelSaysNothing)
{
    // The platform's answer is unset, so the dialog is cancelled once its question has been
    // recorded.
    pictures.saveAs(window, kHeartAvatar);
    ASSERT_EQ(platform.questions.size(), 1u);
    const SaveAsQuestion& question = platform.questions[0];
    EXPECT_EQ(question.folder, "/pictures");
    EXPECT_EQ(question.fileName, "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xD0\xC4.png"); // 我的中国心.png
    EXPECT_EQ(question.types.size(), 8u);
    EXPECT_EQ(question.selectedType, 0u);
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(platform.told.empty());
}

// Type 0 is the enlarged PNG, and its ending is added because "/a/avatar" has none. Type 7, the
// last of the eight, is the bitmap as shown; its name already ends in .bmp and stays as it is.
TEST_F(PreviewPicturesTest, SavesTheChosenSizeAndFormatThroughTheFileWritingAsTheUsersFile)
{
    platform.answer = SaveAsAnswer{.path = "/a/avatar", .type = 0};
    pictures.saveAs(window, kHeartAvatar);
    platform.answer = SaveAsAnswer{.path = "/b/avatar.bmp", .type = 7};
    pictures.saveAs(window, kHeartAvatar);
    const std::map<std::string, std::string> expected{{"/a/avatar.png", "png of " + large},
                                                      {"/b/avatar.bmp", "shown"}};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(namers["/a/avatar.png"], NamedBy::User);
    EXPECT_EQ(namers["/b/avatar.bmp"], NamedBy::User);
}

TEST_F(PreviewPicturesTest, AsksInTheFolderTheRunProposes)
{
    // A saved file stands for its folder, so "/saved" is proposed in place of the pictures folder.
    folders.saved("/saved/before.png");
    pictures.saveAs(window, kHeartAvatar);
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].folder, "/saved");
}

// The dialog confirmed "x.2024"; the file written is "x.2024.png", which
// nobody was asked about yet.
TEST_F(PreviewPicturesTest, AFileUnderTheNameTheProgramMadeIsReplacedOnlyWhenTheUserSaysSo)
{
    // The part after the dot is not the type's ending, so .png is added behind it rather than put
    // in its place.
    platform.answer = SaveAsAnswer{.path = "/a/x.2024", .type = 0};
    platform.existing = {"/a/x.2024.png"};
    // replaceAnswer is still false here, so the question is asked and nothing is written.
    pictures.saveAs(window, kHeartAvatar);
    EXPECT_TRUE(written.empty());
    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].second, replaceQuestion("/a/x.2024.png"));
    EXPECT_NE(platform.asked[0].second.find("x.2024.png"), std::string::npos);

    platform.replaceAnswer = true;
    pictures.saveAs(window, kHeartAvatar);
    EXPECT_EQ(written, (std::map<std::string, std::string>{{"/a/x.2024.png", "png of " + large}}));
}

TEST_F(PreviewPicturesTest, ANameTheDialogConfirmedOrANewFileIsNotAskedAboutAgain)
{
    platform.existing = {"/a/avatar.png", "/a/x.2024"};
    for (const char* path : {"/a/avatar.png", "/a/x.2024"}) {
        platform.answer = SaveAsAnswer{.path = path, .type = 0};
        pictures.saveAs(window, kHeartAvatar);
    }
    EXPECT_TRUE(platform.asked.empty());
    EXPECT_EQ(written.size(), 2u);
    EXPECT_TRUE(written.contains("/a/avatar.png"));
    EXPECT_TRUE(written.contains("/a/x.2024.png"));
}

// Type 1 needs the enlarged drawing too. The failure is told under the save title and names the
// full path.
TEST_F(PreviewPicturesTest, TellsASaveWhosePictureCannotBeMadeAndWritesNothing)
{
    platform.drawable = false;
    platform.answer = SaveAsAnswer{.path = "/a/avatar.png", .type = 1};
    pictures.saveAs(window, kHeartAvatar);
    EXPECT_TRUE(written.empty());
    ASSERT_EQ(platform.told.size(), 1u);
    EXPECT_EQ(platform.told[0].first, kSaveFailureTitle);
    EXPECT_EQ(platform.told[0].second, saveFailureText("/a/avatar.png", kPictureNotMade));
}

TEST_F(PreviewPicturesTest, DragsThe640PictureWithAFileNamedAfterTheEditor)
{
    pictures.drag(window, kHeartAvatar);
    ASSERT_EQ(platform.dragged.size(), 1u);
    const std::string file = "/drag/\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xD0\xC4.png";
    EXPECT_EQ(platform.dragged[0].file, file);
    EXPECT_EQ(platform.dragged[0].picture.bmp, large);
    EXPECT_EQ(written[file], "png of " + large);
    // The user did not choose this name, unlike the paths that come from the dialog.
    EXPECT_EQ(namers[file], NamedBy::Program);
}

TEST_F(PreviewPicturesTest, DragsThePictureAloneWhereItsFileCannotBeWritten)
{
    // The writer reports failure, so the file field must stay empty while the drag goes on with
    // the picture data.
    writable = false;
    pictures.drag(window, kHeartAvatar);
    ASSERT_EQ(platform.dragged.size(), 1u);
    EXPECT_EQ(platform.dragged[0].file, "");
    EXPECT_EQ(platform.dragged[0].picture.png, "png of " + large);
}

} // namespace
} // namespace qqam

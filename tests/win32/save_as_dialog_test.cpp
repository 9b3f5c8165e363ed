/*
 * Tests askSaveFile without opening a real dialog. Person supplies a function that stands in the
 * dialog's place: it records the settings it is handed, then writes an answer back into them as
 * the system dialog would, or returns false for a cancel. The tests compare the record with the
 * question asked, and askSaveFile's result with the answer given.
 */
#include "runtime/win32/save_as_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

namespace qqam {
namespace {

// The first two types share pattern and extension, so only the filter index can tell which was
// chosen.
const std::vector<DialogFileType> kTypes{
    {L"PNG 640 × 640 (*.png)", L"*.png", L"png"},
    {L"PNG 140 × 140 (*.png)", L"*.png", L"png"},
    {L"BMP 40 × 40 (*.bmp)", L"*.bmp", L"bmp"},
};

// The filter's pairs up to the empty text that ends them.
std::wstring filterOf(const wchar_t* pairs)
{
    std::wstring filter;
    for (const wchar_t* part = pairs; *part; part += std::wcslen(part) + 1)
        filter.append(part).append(1, L'\0');
    return filter;
}

// What the dialog was shown with, and the answer a person gives.
struct Person {
    std::wstring shownName;
    std::wstring shownFolder;
    std::wstring shownFilter;
    std::wstring shownExtension;
    DWORD shownType = 0;
    DWORD flags = 0;
    std::optional<std::wstring> answer;
    DWORD chosenType = 1;

    // The function keeps a pointer to this Person, which must outlive it.
    FileDialog dialog()
    {
        return [this](OPENFILENAMEW& settings, DialogKind) {
            shownName = settings.lpstrFile;
            shownFolder = settings.lpstrInitialDir ? settings.lpstrInitialDir : L"";
            shownFilter = filterOf(settings.lpstrFilter);
            shownExtension = settings.lpstrDefExt ? settings.lpstrDefExt : L"";
            shownType = settings.nFilterIndex;
            flags = settings.Flags;
            if (!answer)
                return false;
            // copy writes no ending zero, so the next line adds it; the answer must be shorter
            // than nMaxFile.
            answer->copy(settings.lpstrFile, settings.nMaxFile - 1);
            settings.lpstrFile[answer->size()] = L'\0';
            // For D:\a.bmp this is 3. Without a backslash, npos + 1 wraps to 0, the start of the
            // name.
            settings.nFileOffset = WORD(answer->find_last_of(L'\\') + 1);
            settings.nFilterIndex = chosenType;
            return true;
        };
    }
};

SaveFileQuestion question()
{
    return {.owner = nullptr, .title = L"另存为", .folder = L"C:\\users\\me\\Pictures", .fileName = L"我的中国心.png",
            .types = kTypes, .selectedType = 0};
}

TEST(SaveAsDialog, ShowsTheNameFolderAndTypesAsked)
{
    Person person;
    EXPECT_FALSE(askSaveFile(person.dialog(), question()));
    EXPECT_EQ(person.shownName, L"我的中国心.png");
    EXPECT_EQ(person.shownFolder, L"C:\\users\\me\\Pictures");
    // Each text ends with its own zero, hence the bar at the end too.
    const std::wstring expected = L"PNG 640 × 640 (*.png)|*.png|PNG 140 × 140 (*.png)|*.png|BMP 40 × 40 (*.bmp)|*.bmp|";
    std::wstring shown = person.shownFilter;
    std::replace(shown.begin(), shown.end(), L'\0', L'|');
    EXPECT_EQ(shown, expected);
    // The dialog counts filters from 1, while selectedType counts from 0.
    EXPECT_EQ(person.shownType, 1u);
    EXPECT_EQ(person.shownExtension, L"png");
    EXPECT_TRUE(person.flags & OFN_OVERWRITEPROMPT);
}

TEST(SaveAsDialog, AnswersThePathAndTheChosenType)
{
    struct Case {
        std::wstring path;
        DWORD chosenType;
        std::size_t type;
    };
    // Filter index 2 means type 1 and 3 means type 2. Index 9 lies beyond the three types and must
    // answer type 0; that path also shows that a name without an extension comes back unchanged.
    for (const Case& c : {Case{L"C:\\users\\me\\Pictures\\a.png", 2, 1}, Case{L"D:\\a.bmp", 3, 2},
                          Case{L"Z:\\tmp\\b", 9, 0}}) {
        Person person{.answer = c.path, .chosenType = c.chosenType};
        const auto answer = askSaveFile(person.dialog(), question());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->path, c.path);
        EXPECT_EQ(answer->type, c.type);
    }
}

} // namespace
} // namespace qqam

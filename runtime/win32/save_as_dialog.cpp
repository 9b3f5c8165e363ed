#include "runtime/win32/save_as_dialog.h"

#include <vector>

namespace qqam {
namespace {

// Room for the longest path the wide functions take.
constexpr std::size_t kNameRoom = 32768;

// Pairs of label and pattern, each ending in a zero, and a zero after the last.
std::wstring filterPairs(const std::vector<DialogFileType>& types)
{
    std::wstring pairs;
    for (const DialogFileType& type : types)
        pairs.append(type.label).append(1, L'\0').append(type.pattern).append(1, L'\0');
    return pairs;
}

} // namespace

std::optional<SaveFileAnswer> askSaveFile(const FileDialog& dialog, const SaveFileQuestion& question)
{
    if (question.types.empty() || question.selectedType >= question.types.size())
        return std::nullopt;
    std::vector<wchar_t> name(kNameRoom, L'\0');
    question.fileName.copy(name.data(), kNameRoom - 1);
    const std::wstring filter = filterPairs(question.types);
    OPENFILENAMEW settings{.lStructSize = sizeof settings};
    settings.hwndOwner = question.owner;
    settings.lpstrFilter = filter.c_str();
    settings.nFilterIndex = DWORD(question.selectedType + 1);
    settings.lpstrFile = name.data();
    settings.nMaxFile = DWORD(kNameRoom);
    settings.lpstrInitialDir = question.folder.empty() ? nullptr : question.folder.c_str();
    settings.lpstrTitle = question.title.empty() ? nullptr : question.title.c_str();
    // The dialog adds the selected type's own extension in place of this one.
    settings.lpstrDefExt = question.types[question.selectedType].extension.c_str();
    settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!dialog(settings, DialogKind::Save) || name[0] == L'\0')
        return std::nullopt;
    SaveFileAnswer answer{.path = name.data()};
    answer.type = settings.nFilterIndex >= 1 && settings.nFilterIndex <= question.types.size()
                      ? settings.nFilterIndex - 1
                      : question.selectedType;
    return answer;
}

} // namespace qqam

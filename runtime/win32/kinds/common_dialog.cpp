/*
 * Runs the open or save dialog for a control that has no window. Properties are read from and
 * written to settings_; runDialog turns them into an OPENFILENAMEW, passes that to fileDialog_ and
 * gives the chosen name back to settings_. The structure only points at its strings, so they are
 * kept in locals until the dialog has returned.
 */
#include "runtime/core/dialog_settings.h"
#include "runtime/core/file_filter.h"
#include "runtime/core/file_path.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/wide_text.h"

#include <string>
#include <vector>

namespace qqam {
namespace {

// Room for the longest path the wide functions take.
constexpr std::size_t kNameRoom = 32768;

// Pairs of description and pattern, each ending in a zero, and a zero after
// the last; the description shows the filter as written.
std::wstring filterPairs(Text filter)
{
    const FileFilter parsed = parseFileFilter(filter);
    // The text "Notes" and the pattern "*.txt" become Notes, zero, *.txt, zero; the terminator
    // that c_str supplies is the closing zero.
    return toWide(parsed.text) + L'\0' + toWide(parsed.pattern) + L'\0';
}

DWORD dialogFlags(const CommonDialogFields& fields)
{
    DWORD flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    if (fields.confirmOverwrite)
        flags |= OFN_OVERWRITEPROMPT;
    if (fields.folderMustExist)
        flags |= OFN_PATHMUSTEXIST;
    if (fields.keepWorkingDirectory)
        flags |= OFN_NOCHANGEDIR;
    // Only opening insists on an existing file, as saving may name a new one.
    if (fields.kind == DialogKind::Open)
        flags |= OFN_FILEMUSTEXIST;
    return flags;
}

// A component without presence on screen: it holds the dialog's settings and
// runs the dialog when asked.
class CommonDialog final : public LiveControl {
public:
    CommonDialog(const CommonDialogFields& fields, const FileDialog& fileDialog)
        : settings_(fields), fileDialog_(fileDialog)
    {
    }

    HWND handle() const override { return nullptr; }

    std::optional<Value> read(int number) const override { return settings_.read(number); }
    void write(int number, const Value& value) override { settings_.write(number, value); }

    // False covers settings that cannot be shown, a cancel and a dialog that left no choice.
    bool runDialog(HWND owner, const SaveFolders& folders) override
    {
        if (!settings_.showable())
            return false;
        const CommonDialogFields& fields = settings_.fields();
        settings_.beginShowing();
        std::vector<wchar_t> name(kNameRoom, L'\0');
        const FilePath proposal = toWide(settings_.proposal());
        // Only the file name is proposed here, since the folder goes in through lpstrInitialDir.
        // Stopping one short of the room keeps the last zero in place.
        proposal.filename().native().copy(name.data(), kNameRoom - 1);
        const std::wstring folder = toWide(folders.toPropose());
        const std::wstring title = toWide(fields.title);
        const std::wstring filter = filterPairs(fields.filter);
        const std::wstring extension = toWide(fields.defaultExtension);
        OPENFILENAMEW settings{.lStructSize = sizeof settings};
        settings.hwndOwner = owner;
        // An empty setting is passed as null, which leaves the matter to the dialog's default.
        settings.lpstrFilter = fields.filter.empty() ? nullptr : filter.c_str();
        settings.nFilterIndex = 1;
        settings.lpstrFile = name.data();
        settings.nMaxFile = DWORD(kNameRoom);
        settings.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        settings.lpstrTitle = title.empty() ? nullptr : title.c_str();
        settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
        settings.Flags = dialogFlags(fields);
        if (!fileDialog_(settings, fields.kind))
            return false;
        settings_.chose(fromWide(name.data()));
        return settings_.hasChoice();
    }

private:
    DialogSettings settings_;
    // Only a reference to what the site points at, so that pointer must not be null and its target
    // has to outlive this control.
    const FileDialog& fileDialog_;
};

} // namespace

ControlPointer buildCommonDialog(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<CommonDialog>(ownFields<CommonDialogFields>(description), *site.fileDialog);
}

} // namespace qqam

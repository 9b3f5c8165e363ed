#include "runtime/win32/com_apartment.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/wide_text.h"

#include <string>
#include <vector>

namespace qqam {
namespace {

constexpr int kDialogKind = 8;
constexpr int kFileName = 10;
// Room for the longest path the wide functions take.
constexpr std::size_t kNameRoom = 32768;

// "图像文件(*.bmp)" names its file type and pattern; a bare "*.bmp" is its
// own pattern. Pairs of description and pattern, each ending in a zero, and
// a zero after the last.
std::wstring filterPairs(Text filter)
{
    const std::wstring text = toWide(filter);
    const auto open = text.rfind(L'(');
    const bool described = !text.empty() && text.back() == L')' && open != std::wstring::npos;
    const std::wstring pattern = described ? text.substr(open + 1, text.size() - open - 2) : text;
    return text + L'\0' + pattern + L'\0';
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
    if (fields.kind == DialogKind::Open)
        flags |= OFN_FILEMUSTEXIST;
    return flags;
}

// A component without presence on screen: it holds the dialog's settings and
// runs the dialog when asked.
class CommonDialog final : public LiveControl {
public:
    CommonDialog(const CommonDialogFields& fields, const FileDialog& fileDialog)
        : fields_(fields), fileName_(fields.fileName), proposal_(fileName_), fileDialog_(fileDialog)
    {
    }

    HWND handle() const override { return nullptr; }

    std::optional<Value> read(int number) const override
    {
        if (number == kDialogKind)
            return Value{Integer(fields_.kind)};
        if (number == kFileName)
            return Value{fileName_};
        return std::nullopt;
    }

    void write(int number, const Value& value) override
    {
        if (number == kDialogKind)
            fields_.kind = DialogKind(asInteger(value).value_or(Integer(fields_.kind)));
        else if (number == kFileName)
            proposal_ = fileName_ = asText(value);
    }

    bool runDialog(HWND owner) override
    {
        if (fields_.kind != DialogKind::Save && fields_.kind != DialogKind::Open)
            return false;
        // The file name holds the user's choice of this showing and nothing
        // else, so a cancelled dialog leads to no write anywhere; the next
        // showing still proposes the last name.
        fileName_.clear();
        std::vector<wchar_t> name(kNameRoom, L'\0');
        toWide(proposal_).copy(name.data(), kNameRoom - 1);
        const std::wstring title = toWide(fields_.title);
        const std::wstring filter = filterPairs(fields_.filter);
        const std::wstring extension = toWide(fields_.defaultExtension);
        OPENFILENAMEW settings{.lStructSize = sizeof settings};
        settings.hwndOwner = owner;
        settings.lpstrFilter = fields_.filter.empty() ? nullptr : filter.c_str();
        settings.nFilterIndex = 1;
        settings.lpstrFile = name.data();
        settings.nMaxFile = DWORD(kNameRoom);
        settings.lpstrTitle = title.empty() ? nullptr : title.c_str();
        settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
        settings.Flags = dialogFlags(fields_);
        if (!fileDialog_(settings, fields_.kind))
            return false;
        proposal_ = fileName_ = fromWide(name.data());
        return !fileName_.empty();
    }

private:
    CommonDialogFields fields_;
    std::string fileName_;
    std::string proposal_;
    const FileDialog& fileDialog_;
};

} // namespace

bool showSystemFileDialog(OPENFILENAMEW& settings, DialogKind kind)
{
    joinComApartment();
    return kind == DialogKind::Save ? GetSaveFileNameW(&settings) : GetOpenFileNameW(&settings);
}

ControlPointer buildCommonDialog(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<CommonDialog>(ownFields<CommonDialogFields>(description), *site.fileDialog);
}

} // namespace qqam

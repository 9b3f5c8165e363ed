// Run by the harness's own test: exits with the code given as its argument
// when the prefix maps the Chinese faces the way a Chinese Windows has them,
// and with 100 plus the number of faces that come out wrong otherwise.
#include <windows.h>

#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Substitute {
    const wchar_t* asked;
    std::wstring_view given;
};

constexpr Substitute kSubstitutes[] = {
    {L"宋体", L"AR PL UMing CN"},
    {L"SimSun", L"AR PL UMing CN"},
    {L"楷体_GB2312", L"AR PL UKai CN"},
    {L"KaiTi", L"AR PL UKai CN"},
};

// GetTextFaceW answers with the name asked for when a substitute stands in,
// as Windows does; the font file's own family name tells which face it is.
std::wstring familyOfSelectedFont(HDC context)
{
    const UINT size = GetOutlineTextMetricsW(context, 0, nullptr);
    if (size == 0)
        return {};
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    GetOutlineTextMetricsW(context, size, metrics);
    return reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
}

bool givesFace(HDC context, const Substitute& substitute)
{
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, substitute.asked);
    HGDIOBJ previous = SelectObject(context, font);
    const std::wstring family = familyOfSelectedFont(context);
    SelectObject(context, previous);
    DeleteObject(font);
    const bool right = substitute.given == family;
    if (!right)
        std::fprintf(stderr, "face %d gives %ls\n", static_cast<int>(&substitute - kSubstitutes), family.c_str());
    return right;
}

} // namespace

int main(int argc, char** argv)
{
    HDC context = CreateCompatibleDC(nullptr);
    int wrong = 0;
    for (const Substitute& substitute : kSubstitutes)
        wrong += givesFace(context, substitute) ? 0 : 1;
    DeleteDC(context);
    if (wrong > 0)
        return 100 + wrong;
    return argc > 1 ? std::atoi(argv[1]) : 0;
}

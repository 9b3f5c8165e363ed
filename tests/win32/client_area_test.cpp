#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/window_geometry.h"
#include "runtime/win32/dpi.h"

namespace qqam::testing {
namespace {

// The system's caption bar raised for the test's length, as a larger text
// setting or another theme raises it, and put back after.
class RaisedCaption {
public:
    explicit RaisedCaption(int extra)
    {
        saved_.cbSize = sizeof saved_;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
        NONCLIENTMETRICSW raised = saved_;
        raised.iCaptionHeight += extra;
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof raised, &raised, 0);
    }
    ~RaisedCaption() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0); }
    RaisedCaption(const RaisedCaption&) = delete;
    RaisedCaption& operator=(const RaisedCaption&) = delete;

private:
    NONCLIENTMETRICSW saved_{};
};

struct CaptionCase {
    const char* name;
    int extra;
};

void PrintTo(const CaptionCase& caption, std::ostream* out) { *out << caption.name; }

class UnderACaption : public Win32RuntimeTest {
protected:
    // Under the caption of the moment, each window's client area is the
    // described one (only as wide, when `exactWidth`) and holds every control.
    void expectEveryControlInside(bool exactWidth);
};

void UnderACaption::expectEveryControlInside(bool exactWidth)
{
    for (const WindowDescription* description :
         {&启动窗口::description, &中国心窗口::description, &纯文字窗口::description}) {
        const LiveWindow& window = load(description->id);
        RECT client{};
        GetClientRect(window.handle(), &client);
        // The system keeps a window wide enough for its caption's buttons,
        // which may widen a narrow window under a tall caption.
        const ClientSize described = describedClientSize(description->ownElement().rect);
        const auto dpi = std::int32_t(dpiOfWindow(window.handle()));
        EXPECT_EQ(client.bottom, scaleToDpi(described.height, dpi)) << "window " << std::hex << description->id;
        EXPECT_GE(client.right, scaleToDpi(described.width, dpi)) << "window " << std::hex << description->id;
        if (exactWidth) {
            EXPECT_EQ(client.right, scaleToDpi(described.width, dpi)) << "window " << std::hex << description->id;
        }
        for (const ControlDescription& element : description->elements.subspan(1)) {
            HWND control = handleOf(description->id, element.id);
            if (!control || GetParent(control) != window.handle())
                continue;
            RECT place{};
            GetWindowRect(control, &place);
            MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&place), 2);
            RECT inside{};
            IntersectRect(&inside, &place, &client);
            EXPECT_TRUE(EqualRect(&inside, &place)) << "control " << std::hex << element.id << " is cut off";
        }
    }
}

class ClientArea : public UnderACaption, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ClientArea, IsTheDescribedOneAndHoldsEveryControlWhateverTheCaption)
{
    const RaisedCaption caption(GetParam().extra);
    expectEveryControlInside(GetParam().extra == 0);
}

const CaptionCase kCaptions[] = {{"as_laid_out", 0}, {"raised_by_12", 12}, {"raised_by_30", 30}};

INSTANTIATE_TEST_SUITE_P(Captions, ClientArea, ::testing::ValuesIn(kCaptions),
                         [](const auto& info) { return std::string(info.param.name); });

// The caption as a user's settings make it before the program starts: the
// prefix's window metrics, set by the test's script.
using PrefixCaption = UnderACaption;

TEST_F(PrefixCaption, RaisedInTheRegistryLeavesEveryControlInside)
{
    const wchar_t* height = _wgetenv(L"QQAM_WINE_CAPTION_HEIGHT");
    if (!height)
        GTEST_SKIP() << "run with the caption height set in the Wine prefix";
    NONCLIENTMETRICSW metrics{.cbSize = sizeof metrics};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // Without this the test would pass on a prefix that ignored the setting.
    ASSERT_EQ(metrics.iCaptionHeight, _wtoi(height));
    expectEveryControlInside(false);
}

} // namespace
} // namespace qqam::testing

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

class ClientArea : public Win32RuntimeTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ClientArea, IsTheDescribedOneAndHoldsEveryControlWhateverTheCaption)
{
    const RaisedCaption caption(GetParam().extra);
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
        if (GetParam().extra == 0) {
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

const CaptionCase kCaptions[] = {{"as_laid_out", 0}, {"raised_by_12", 12}, {"raised_by_30", 30}};

INSTANTIATE_TEST_SUITE_P(Captions, ClientArea, ::testing::ValuesIn(kCaptions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam::testing

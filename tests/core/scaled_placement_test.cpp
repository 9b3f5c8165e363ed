/*
 * Checks that windows are placed by the size they are built at, not by the size in their
 * description. The fake window doubles its described width and height when it is constructed, and
 * the runtime hands each window the same work area. Loading a window runs RuntimeCore's placement,
 * whose result is read back through frame(). The two tests choose work areas where placing by the
 * described size would put a window partly outside.
 */
#include "core/memory_file_system.h"
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/runtime_core.h"

#include <gtest/gtest.h>

namespace qqam {
namespace {

// A platform whose windows come out twice their described size, as on a
// screen at 200 % that builds windows at its scale, with a small work area.
class DoubleSizeWindow final : public RuntimeWindow {
public:
    DoubleSizeWindow(const WindowDescription& description, WindowEvents& events, Rect workArea)
        : RuntimeWindow(description, events), workArea_(workArea)
    {
        const Rect& described = description.ownElement().rect;
        // Doubles the size alone; left and top stay as described, so positions in the tests can be
        // worked out from the descriptions directly.
        frame_ = {described.left, described.top, 2 * described.width, 2 * described.height};
    }

    bool isOpen() const override { return true; }
    RuntimeControl* control(Identifier) const override { return nullptr; }
    bool runDialog(Identifier) override { return false; }
    bool isShown() const override { return shown_; }
    Rect frame() const override { return frame_; }
    Rect workArea() const override { return workArea_; }
    // Keeps the built size, so placement can shift a window but never shrink it to make it fit.
    void moveTo(ScreenPoint place) override { frame_ = {place.left, place.top, frame_.width, frame_.height}; }
    void show() override { shown_ = true; }
    void close() override {}

private:
    Rect workArea_;
    Rect frame_;
    bool shown_ = false;
};

class DoubleSizeRuntime final : public RuntimeCore {
public:
    explicit DoubleSizeRuntime(Rect workArea) : RuntimeCore(programWindows()), workArea_(workArea) {}
    // Has to happen here, since files_, disk_ and the overrides are gone once the base destructor
    // runs.
    ~DoubleSizeRuntime() override { closeAllWindows(); }

    Rect frameOf(Identifier window) const { return runtimeWindow(window)->frame(); }

protected:
    std::unique_ptr<RuntimeWindow> createWindow(const WindowDescription& description, RuntimeWindow*, bool,
                                                WindowEvents& events) override
    {
        return std::make_unique<DoubleSizeWindow>(description, events, workArea_);
    }
    FileSystem& fileSystem() override { return files_; }
    FilePath nativeFileName(Text fileName) const override { return std::string(fileName); }
    void tellSaveFailure(RuntimeWindow*, Text, const WriteResult&) override {}
    bool openWebPage(Text) override { return false; }
    void tellFailure(RuntimeWindow*, std::string_view, std::string_view) override {}
    void deliverMessages() override {}
    void endMessageLoop() override {}

private:
    Rect workArea_;
    // Must stand before files_, which is built from it: members are initialised in the order of
    // their declaration and destroyed in reverse.
    testing::Disk disk_;
    testing::MemoryFileSystem files_{disk_};
};

bool inside(const Rect& area, const Rect& window)
{
    // A window that ends exactly on the edge of the area counts as inside.
    return window.left >= area.left && window.top >= area.top &&
           window.left + window.width <= area.left + area.width &&
           window.top + window.height <= area.top + area.height;
}

TEST(ScaledPlacement, AWindowGoesBesideOthersOnlyWhereItsBuiltSizeFits)
{
    // Beside the start window, at 564, the heart editor's described width
    // would fit and its built width would not.
    const Rect workArea{0, 0, 900, 700};
    DoubleSizeRuntime runtime(workArea);
    ASSERT_TRUE(runtime.loadWindow(启动窗口::window));
    ASSERT_TRUE(runtime.loadWindow(中国心窗口::window));
    const Rect heart = runtime.frameOf(中国心窗口::window);
    EXPECT_TRUE(inside(workArea, heart)) << heart.left << "," << heart.top << " " << heart.width << "x" << heart.height;
    // The described left of 50 plus one cascade step of 24, for the one window already open,
    // instead of the 564 beside it.
    EXPECT_EQ(heart.left, 50 + 24);
}

TEST(ScaledPlacement, CascadedWindowsStayOnTheWorkArea)
{
    // The text editor, cascaded two steps, would end 32 pixels below it.
    const Rect workArea{0, 0, 640, 380};
    DoubleSizeRuntime runtime(workArea);
    ASSERT_TRUE(runtime.loadWindow(启动窗口::window));
    // The order matters: the heart editor finds one window open and cascades one step, the text
    // editor finds two and would cascade 48 pixels before being held on the work area.
    for (Identifier window : {中国心窗口::window, 纯文字窗口::window}) {
        ASSERT_TRUE(runtime.loadWindow(window));
        const Rect frame = runtime.frameOf(window);
        EXPECT_TRUE(inside(workArea, frame))
            << std::hex << window << std::dec << " at " << frame.left << "," << frame.top << " " << frame.width
            << "x" << frame.height;
    }
}

} // namespace
} // namespace qqam

#pragma once

#include "runtime/win32/kinds/colour_drop_down.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace qqam::testing {

// Steps that run one after another, 150 ms apart, inside whatever loop is
// running then: the drop-down's own, or the colour dialog's. Whatever is
// still open after the last step is dismissed, so that no test waits for ever.
class Script {
public:
    static void start(std::vector<std::function<void()>> steps)
    {
        steps_ = std::move(steps);
        next_ = 0;
        timer_ = SetTimer(nullptr, 0, 150, tick);
    }

    static void stop()
    {
        KillTimer(nullptr, timer_);
        steps_.clear();
    }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR timer, DWORD)
    {
        KillTimer(nullptr, timer);
        if (next_ < steps_.size()) {
            steps_[next_++]();
            timer_ = SetTimer(nullptr, 0, 150, tick);
            return;
        }
        if (HWND dropDown = FindWindowW(kColourDropDownClass, nullptr); dropDown && IsWindowVisible(dropDown))
            SendMessageW(dropDown, WM_CANCELMODE, 0, 0);
    }

    static inline std::vector<std::function<void()>> steps_;
    static inline std::size_t next_ = 0;
    static inline UINT_PTR timer_ = 0;
};

inline HWND shownDropDown()
{
    HWND dropDown = FindWindowW(kColourDropDownClass, nullptr);
    return dropDown && IsWindowVisible(dropDown) ? dropDown : nullptr;
}

} // namespace qqam::testing

#pragma once
// Thread timers without a window (SetTimer with no window). Their callbacks run from the
// message loop of the thread that started them, also inside a message box's loop.

#include "platform/timers.h"

#include <windows.h>

#include <map>

namespace taryfon {

class Win32Timers : public Timers {
public:
    Win32Timers() = default;
    ~Win32Timers() override;
    Win32Timers(const Win32Timers&) = delete;
    Win32Timers& operator=(const Win32Timers&) = delete;

    // Returns 0 when the system has no timer left.
    TimerId Start(unsigned intervalMilliseconds, std::function<void()> callback) override;
    void Stop(TimerId timer) override;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);

    std::map<UINT_PTR, std::function<void()>> callbacks_;
};

} // namespace taryfon

#include "platform/win32/timers.h"

#include <exception>

namespace taryfon {

namespace {

// A timer procedure gets only the timer's id, so each thread keeps which Win32Timers
// started which of its timers. Thread timers belong to their thread, as does this table.
std::map<UINT_PTR, Win32Timers*>& Owners() {
    thread_local std::map<UINT_PTR, Win32Timers*> owners;
    return owners;
}

} // namespace

Win32Timers::~Win32Timers() {
    for (const auto& [timer, callback] : callbacks_) {
        KillTimer(nullptr, timer);
        Owners().erase(timer);
    }
}

TimerId Win32Timers::Start(unsigned intervalMilliseconds, std::function<void()> callback) {
    UINT_PTR timer = SetTimer(nullptr, 0, intervalMilliseconds, &Win32Timers::OnTimer);
    if (timer == 0) {
        return 0;
    }
    callbacks_[timer] = std::move(callback);
    Owners()[timer] = this;
    return static_cast<TimerId>(timer);
}

void Win32Timers::Stop(TimerId timer) {
    if (callbacks_.erase(timer)) {
        KillTimer(nullptr, timer);
        Owners().erase(timer);
    }
}

void CALLBACK Win32Timers::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    auto owner = Owners().find(timer);
    if (owner == Owners().end()) {
        return;
    }
    auto& callbacks = owner->second->callbacks_;
    auto entry = callbacks.find(timer);
    if (entry == callbacks.end()) {
        return;
    }
    // An exception must not cross into the system's timer code, which would end the
    // program: the tick is lost and the timer keeps running.
    try {
        // A copy, so the callback may stop its own timer while it runs.
        std::function<void()> callback = entry->second;
        callback();
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
    } catch (...) {
        OutputDebugStringA("a timer callback threw");
    }
}

} // namespace taryfon

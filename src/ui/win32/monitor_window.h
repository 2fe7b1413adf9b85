#pragma once
// The small connection window, class "TaryfonMClass": time, cost, countdown, rates and
// totals of the running connection, the speed in its caption, and the "Lista"/"Stop"
// button. It owns the monitor's one-second poll: the timer runs from its creation to its
// destruction. Its close box only hides it.

#include "platform/monitor_view.h"
#include "platform/timers.h"
#include "ui/win32/kit/gdi.h"
#include "ui/win32/kit/window.h"

#include <windows.h>

#include <array>

namespace taryfon {

constexpr const wchar_t* kMonitorWindowClass = L"TaryfonMClass";

class MonitorWindow : public Window, public MonitorView {
public:
    // The window exists from Create; until then, and after Destroy, the view's calls do
    // nothing, so the monitor can be given this view before the window is made.
    MonitorWindow(HINSTANCE instance, Timers& timers) : instance_(instance), timers_(timers) {}
    ~MonitorWindow() override;
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;

    // Makes the window owned by `owner`, hidden at (left, top) until Show, and starts the
    // poll of `model`; false when the window could not be made. Showing it here only for the
    // main window to hide it again would flash it at every start (and costs 2 s under Wine
    // without a window manager, which waits for the hidden window to be withdrawn).
    bool Create(HWND owner, MonitorWindowModel& model, int left, int top);
    // Stops the poll and destroys the window (the program's exit).
    void Destroy();

    void ShowTime(std::string_view text) override;
    void ShowCost(std::string_view text) override;
    void ShowCountdown(std::string_view text) override;
    void ShowRate(TransferDirection direction, std::string_view text) override;
    void ShowTotal(TransferDirection direction, std::string_view text) override;
    void ShowButton(MonitorButton button) override;
    void SetCaption(std::string_view text) override;
    void Show() override;
    void SetTopmost(bool topmost) override;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetField(int id, std::string_view text);
    void RefitAfterChangeOf(int id);
    void OnCreate();
    void OnClose();
    void OnDestroy();
    LRESULT OnControlColour(HDC dc, HWND control, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code, HWND control);

    void CreateFonts();
    void CreateControls();
    void PlaceAt(int left, int top);
    // Widens the columns whose texts no longer fit (and narrows them back to their own
    // widths when they fit again), moving the columns right of them and the window's edge.
    void FitColumns();
    void PlaceControls();
    int WindowWidth() const;

    HINSTANCE instance_;
    Timers& timers_;
    MonitorWindowModel* model_ = nullptr;
    TimerId pollTimer_ = 0;
    Font boldFont_;
    Font smallFont_;
    static constexpr int kColumnCount = 4;
    // The pixels each column is wider than its own width.
    std::array<int, kColumnCount> widening_{};
};

} // namespace taryfon

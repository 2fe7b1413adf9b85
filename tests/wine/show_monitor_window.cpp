// Opens the monitor window alone with the texts of a running connection, for screenshots of
// its layout and colours (tools/screenshot_monitor_window.sh).

#include "core/cp1250.h"
#include "platform/win32/timers.h"
#include "res/resource.h"
#include "ui/win32/monitor_window.h"

#include <cstdio>
#include <cstring>

namespace {

using taryfon::FieldBackground;
using taryfon::FieldBrush;
using taryfon::FieldColours;

// The colours of a connection 25 s before its next unit.
class SampleModel : public taryfon::MonitorWindowModel {
public:
    // Picks the brush, text colour and background by control id. Red marks what is sent and blue
    // what is received, for rate and total alike; an id not listed gets a default FieldColours.
    FieldColours Colours(int id) override {
        const COLORREF sent = RGB(255, 0, 0);
        const COLORREF received = RGB(0, 0, 200);
        switch (id) {
        case IDC_MON_TIME:
        case IDC_MON_COST:
            return {FieldBrush::Window, RGB(0, 0, 0), FieldBackground::Default};
        case IDC_MON_COUNTDOWN:
            return {FieldBrush::ButtonFace, RGB(255, 255, 0), FieldBackground::ButtonFace};
        case IDC_MON_SENT_RATE:
        case IDC_MON_SENT_TOTAL:
            return {FieldBrush::ButtonFace, sent, FieldBackground::ButtonFace};
        case IDC_MON_RECEIVED_RATE:
        case IDC_MON_RECEIVED_TOTAL:
            return {FieldBrush::ButtonFace, received, FieldBackground::ButtonFace};
        default:
            return {};
        }
    }
    // No connection stands behind the window, so the button and the polling do nothing and the
    // sample texts stay as set.
    void ButtonPressed() override {}
    void Poll() override {}
};

// "dear" on the command line: a connection of days that cost over a thousand.
void ShowSampleConnection(taryfon::MonitorWindow& monitor, bool dear) {
    monitor.ShowTime(dear ? "123:45:06" : "00:12:34");
    // The literal is UTF-8, where "ł" takes two bytes; in CP1250 it is the single byte B3.
    monitor.ShowCost(taryfon::Utf8ToCp1250(dear ? "1234,56 zł" : "1,23 zł"));
    monitor.ShowCountdown("25");
    monitor.ShowRate(taryfon::TransferDirection::Sent, "1,50");
    monitor.ShowRate(taryfon::TransferDirection::Received, "10,20");
    monitor.ShowTotal(taryfon::TransferDirection::Sent, "312 kB");
    monitor.ShowTotal(taryfon::TransferDirection::Received, "4096 kB");
    monitor.ShowButton(taryfon::MonitorButton::Stop);
    monitor.SetCaption("Taryfon 115200 bps");
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // The model and the timers are declared before the monitor that uses them, so they are
    // destroyed after it.
    SampleModel model;
    taryfon::Win32Timers timers;
    taryfon::MonitorWindow monitor(instance, timers);
    if (!monitor.Create(nullptr, model, 20, 20)) {
        return 1;
    }
    monitor.Show();
    ShowSampleConnection(monitor, std::strstr(commandLine, "dear") != nullptr);
    RECT client{};
    GetClientRect(monitor.handle(), &client);
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    std::printf("client %ld x %ld\n", client.right, client.bottom);
    // Redirected output is buffered; without the flush the size could stay unseen while the
    // message loop runs.
    std::fflush(stdout);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

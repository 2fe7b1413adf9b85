#pragma once
// The small monitor window as the monitor writes it: its seven fields and its button, its
// caption, texts in CP1250; its visibility and Z order. The window reads the colours of its
// fields from the monitor's state when it paints them.

#include <cstdint>
#include <string_view>

namespace taryfon {

// How one static field of the monitor window paints: the colour of its text, its text
// background, and the system colour brush it paints the rest with.
enum class FieldBrush { None, Window, ButtonFace };
enum class FieldBackground { Default, White, ButtonFace };
struct FieldColours {
    // None: the window does not answer for this control.
    FieldBrush brush = FieldBrush::None;
    // RGB as 0x00BBGGRR.
    uint32_t text = 0;
    FieldBackground background = FieldBackground::Default;

    bool operator==(const FieldColours&) const = default;
};

// What the monitor window asks of the monitor behind it.
class MonitorWindowModel {
public:
    virtual ~MonitorWindowModel() = default;
    // The colours of control `id` now (the countdown turns yellow, green and red as the
    // next unit nears).
    virtual FieldColours Colours(int id) = 0;
    // The button 507: "Stop" hangs up during a connection, "Lista" shows the main window.
    virtual void ButtonPressed() = 0;
    // The one-second poll of the connections; the window runs its timer from its creation
    // to its destruction.
    virtual void Poll() = 0;
};

// The two directions of the transfer fields: the upper row counts what was sent, the lower
// what was received.
enum class TransferDirection { Sent, Received };

// What the button of the monitor window does, and so what it reads.
enum class MonitorButton {
    // Shows the main window: no connection is timed.
    List,
    // Hangs up the connection being timed.
    Stop,
};

class MonitorView {
public:
    virtual ~MonitorView() = default;
    // The upper left field: the running time of a connection (or, with GPRS, the cost of the
    // day's data sent).
    virtual void ShowTime(std::string_view text) = 0;
    // The lower left field: the cost so far (or the time left of a package, or, with GPRS,
    // the cost of the day's data received).
    virtual void ShowCost(std::string_view text) = 0;
    // The seconds to the next unit (or the share of a package used); " " between connections.
    virtual void ShowCountdown(std::string_view text) = 0;
    // The kB per second of one direction.
    virtual void ShowRate(TransferDirection direction, std::string_view text) = 0;
    // The kB of one direction so far.
    virtual void ShowTotal(TransferDirection direction, std::string_view text) = 0;
    // The button reads what it does now.
    virtual void ShowButton(MonitorButton button) = 0;
    virtual void SetCaption(std::string_view text) = 0;
    // SW_SHOWNORMAL.
    virtual void Show() = 0;
    // Topmost or not, without moving or sizing.
    virtual void SetTopmost(bool topmost) = 0;
};

} // namespace taryfon

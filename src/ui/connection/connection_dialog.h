#pragma once
// The Add and Edit connection dialogs (101 and 102) apart from their windows: one row of
// fields for a connection's date, start, duration, speed, bytes and user; the speed table
// behind the speed spinner; the stepping of the byte spinners; the Add dialog's stopwatch;
// and what "Dodaj" and "Zmień" store. The fields are written through `Controls`; the table,
// the staging record, the clock, the timers and the message boxes come from `Program`.

#include "core/record.h"
#include "platform/controls.h"
#include "platform/timers.h"
#include "reports/list_builder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace taryfon {

class Program;

constexpr size_t kSpeedCount = 52;
// 33600 bps.
constexpr int kDefaultSpeedPosition = 19;
// The byte spinners' range; at either end a spinner is put on the other, so it never sticks.
constexpr int kByteSpinnerTop = 32000;
constexpr int kHighestUserNumber = 10;

const std::array<uint32_t, kSpeedCount>& SpeedTable();
// The table position of a speed; the default position for a speed not in the table.
int SpeedPosition(uint32_t speed);
// " " for 0, "A".."J" for 1..10.
std::string UserLetter(int userNumber);

// The table record the list's focused row came from; nothing without such a row.
std::optional<size_t> FocusedRecord(const ListModel& model, int focusedRow, size_t tableSize);

// A stored value and what its picker was given to show of it. A value the picker cannot
// show (a time of 24 hours or more, a start before midnight, an impossible date) is shown
// as near as the picker can, and kept unless the user changes the picker.
template <typename Value> struct PickerValue {
    Value stored{};
    Value shown{};
    Value Read(Value picked) const { return picked == shown ? stored : picked; }
};

enum class DialogStep { StaysOpen, Closes };

// What both dialogs share: the row of fields, its spinners and the zero-duration check.
class ConnectionDialog {
public:
    ConnectionDialog(Program& program, Controls& controls);
    virtual ~ConnectionDialog() = default;
    ConnectionDialog(const ConnectionDialog&) = delete;
    ConnectionDialog& operator=(const ConnectionDialog&) = delete;

    // Fills the fields; Closes when the dialog has nothing to show and ends at once.
    virtual DialogStep Open() = 0;
    // A button's click; Cancel (1020) closes without storing anything.
    virtual DialogStep OnCommand(int id) = 0;
    // The final position of a spinner after the user moved it.
    void OnSpinner(int id, int position);

protected:
    void SetSpinnerRanges();
    void ShowSpeedAt(int position);
    void ShowUser(int userNumber);
    void ShowTime(int id, DaySeconds seconds, PickerValue<DaySeconds>& kept);
    DaySeconds PickedTime(int id);
    PackedDate PickedDate();
    // Shows the message and answers true when the duration picker reads 0.
    bool RefuseZeroDuration(DaySeconds duration);
    // The speed, bytes and user of the fields into the record.
    void ReadNumbers(ConnectionRecord& record);

    Program& program_;
    Controls& controls_;

private:
    void StepBytes(int spinner, int field, int& lastPosition, int position);

    // Each byte spinner steps from its own last position.
    int lastSentPosition_ = 0;
    int lastReceivedPosition_ = 0;
};

// Dialog 101: a new connection, entered by hand or timed with the stopwatch.
class AddConnectionDialog : public ConnectionDialog {
public:
    using ConnectionDialog::ConnectionDialog;
    ~AddConnectionDialog() override;

    DialogStep Open() override;
    DialogStep OnCommand(int id) override;
    bool StopwatchRunning() const { return stopwatch_.has_value(); }

private:
    void StartStopwatch();
    void StopStopwatch();
    void ShowStopwatch();
    uint32_t StopwatchSeconds();
    void ShowStopwatchIdle(bool idle);
    void EndStopwatch();
    DialogStep Add();

    std::optional<TimerId> stopwatch_;
    uint32_t stopwatchStartTick_ = 0;
};

// Dialog 102: the record behind the list's focused row, changed in place.
class EditConnectionDialog : public ConnectionDialog {
public:
    EditConnectionDialog(Program& program, Controls& controls, std::optional<size_t> record);

    DialogStep Open() override;
    DialogStep OnCommand(int id) override;

private:
    void ShowRecord(const ConnectionRecord& record);
    void ShowDate(PackedDate date);
    void LockMonitoredFields(const ConnectionRecord& record);
    DialogStep Change();

    std::optional<size_t> record_;
    // The dialog's own copy: the staging record may be used by a connection that ends
    // while the dialog is open.
    ConnectionRecord loaded_;
    PickerValue<PackedDate> date_;
    PickerValue<DaySeconds> start_;
    PickerValue<DaySeconds> duration_;
};

} // namespace taryfon

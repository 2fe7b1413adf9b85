// The Add and Edit connection dialogs 101 and 102: their templates, and each run modally
// from the main window's toolbar commands, driven from inside its own loop, on a table, a
// clock and timers of the test's own.

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "platform/win32/controls.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/connection_dialogs.h"
#include "ui/win32/main_dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::ClassOf;
using testing::InitControlsOnce;
using testing::PumpMessages;
using testing::TextOf;
using testing::ThisModule;

// These captions must equal the whole window text. The template test compares them, and
// Driver::IsDialog uses them to find the dialog, so a changed title would leave a test's steps
// unrun.
const wchar_t kAddCaption[] = L"Taryfon 0.8.6.4 - dodanie po\u0142\u0105czenia";
const wchar_t kEditCaption[] = L"Taryfon 0.8.6.4 - edycja po\u0142\u0105czenia";

// Group boxes share the window class Button with push buttons and check boxes, so the class name
// alone is not enough. The kind is a value within the BS_TYPEMASK bits, hence the masked
// comparison rather than a test for one bit.
bool IsGroupBox(HWND window) {
    return ClassOf(window) == L"Button" &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Runs `steps` inside the dialog's modal loop once the dialog with `caption` is shown.
// Should the steps leave it open, it is ended after a few seconds and `forced` says so.
class Driver {
public:
    // The state is static because timer callbacks are plain functions with no user pointer. Only
    // one dialog can therefore be driven at a time, and Start resets both flags before each run.
    static inline std::wstring caption;
    static inline std::function<void(HWND)> steps;
    static inline bool forced = false;
    static inline bool ran = false;

    // Both timers belong to the thread and not to a window, so the modal loop of the dialog opened
    // next dispatches them. Start must come before the command that opens the dialog, because that
    // command does not return until the dialog has closed. Look polls every 20 ms, and Force fires
    // after 5000 ms.
    static void Start(const wchar_t* dialogCaption, std::function<void(HWND)> toRun) {
        caption = dialogCaption;
        steps = std::move(toRun);
        forced = false;
        ran = false;
        look_ = SetTimer(nullptr, 0, 20, &Driver::Look);
        force_ = SetTimer(nullptr, 0, 5000, &Driver::Force);
    }
    // Killing a timer that Look or Force has already killed merely fails, so this can follow any
    // outcome and be called twice. Dropping the steps releases whatever the lambda holds.
    static void Stop() {
        KillTimer(nullptr, look_);
        KillTimer(nullptr, force_);
        steps = {};
    }

private:
    static inline UINT_PTR look_ = 0;
    static inline UINT_PTR force_ = 0;

    // EnumThreadWindows goes on while this returns TRUE and ends at the first FALSE, so the first
    // visible window with the caption wins. A dialog that is created but not yet shown is passed
    // over and found on a later poll.
    static BOOL CALLBACK IsDialog(HWND window, LPARAM result) {
        if (TextOf(window) != caption || !IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    static HWND Find() {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Driver::IsDialog,
                          reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Until the dialog appears this returns and waits for the next tick. The timer is killed and
    // `ran` set before the steps start, since the steps may run a message loop of their own and a
    // tick already queued would otherwise start them again.
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = Find();
        if (!dialog || ran)
            return;
        KillTimer(nullptr, look_);
        ran = true;
        steps(dialog);
    }
    // The way out when steps return early, as after a failed ASSERT in a lambda, and leave the
    // dialog open. Without it the modal loop, and the test with it, would never end. If the dialog
    // has already gone, `forced` stays false.
    static void CALLBACK Force(HWND, UINT, UINT_PTR, DWORD) {
        KillTimer(nullptr, force_);
        if (HWND dialog = Find()) {
            forced = true;
            EndDialog(dialog, -2);
        }
    }
};

void Click(HWND dialog, int id) {
    SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0);
}

// An arrow key pressed and released in a spinner's field, as the user steps it.
void PressArrow(HWND dialog, int field, WPARAM key) {
    HWND edit = GetDlgItem(dialog, field);
    SendMessageW(edit, WM_KEYDOWN, key, 1);
    SendMessageW(edit, WM_KEYUP, key, 0xC0000001);
}

// Reads the picker through the program's own Win32Controls, built for this one call on the
// dialog's handle.
SystemTime Picked(HWND dialog, int id) {
    return Win32Controls(dialog).dateTime(id);
}

// Pads each part to two digits, so 65 seconds held as 0, 1 and 5 reads "00:01:05". That makes
// eight characters and the terminator, well within the buffer.
std::string HmsOf(const SystemTime& time) {
    char text[16];
    snprintf(text, sizeof text, "%02u:%02u:%02u", time.hour, time.minute, time.second);
    return text;
}

// Each test sets up the program, opens the real main window and sends it a toolbar command through
// Command. It then checks what the dialog left in the table, the list and the data file. Time,
// timers and message boxes come from the fakes, while files go to a temporary folder.
class ConnectionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        SetCursorPos(1, 1);
        program.paths = {folder.path(), {}};
        // User 2 is the one the tests see as the letter B. A test that wants another user changes
        // this before OpenMainWindow.
        program.currentUserNumber = 2;
    }
    void TearDown() override { Driver::Stop(); }
    // Records that should be in the list from the start are appended to the table before this
    // call. A failed ASSERT here leaves only this helper, with `main` and `list` still null.
    void OpenMainWindow() {
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_MAIN, nullptr), nullptr);
        main = dialog.handle();
        list = GetDlgItem(main, IDC_MAIN_LIST);
    }
    // The toolbar command, with `steps` run inside the dialog it opens.
    void Command(int command, const wchar_t* caption, std::function<void(HWND)> steps) {
        Driver::Start(caption, std::move(steps));
        // The dialog's modal loop runs inside this call, so it returns once the dialog has ended.
        // That lets steps capture the test's locals by reference and the test check them
        // afterwards. If no dialog opens, the call returns with Driver::ran still false.
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        Driver::Stop();
    }
    // Finds the column by its header text, so the tests do not depend on column order.
    // LVM_GETCOLUMNW fails past the last column, which ends the search with "(no column)". Headers
    // and cells are cut at 63 characters.
    std::wstring Cell(int row, const wchar_t* header) {
        for (int column = 0;; ++column) {
            wchar_t name[64] = {};
            LVCOLUMNW heading{};
            heading.mask = LVCF_TEXT;
            heading.pszText = name;
            heading.cchTextMax = 64;
            if (!SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&heading)))
                return L"(no column)";
            if (std::wstring(name) != header)
                continue;
            wchar_t text[64] = {};
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            return text;
        }
    }
    int Rows() { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
    // A missing file counts as 0, like an empty one. The division drops a partial record at the
    // end, so only whole records are counted.
    uintmax_t StoredRecords() {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(program.paths.dataFile(), error);
        return error ? 0 : size / kRecordBytes;
    }
    // The timer the dialog started: the newest of the fake timers.
    std::function<void()> NewestTimer() {
        // The timers are kept in key order, so the last entry has the highest key. With no timer
        // running the result is an empty function, which a test must check before calling it.
        return fakes.timers.running.empty() ? std::function<void()>{}
                                            : fakes.timers.running.rbegin()->second.callback;
    }

    // The order of these members matters: the program is built from the fakes' services, and the
    // dialog from the program and the fakes. Destruction runs the other way, so the dialog goes
    // before what it refers to.
    testing::FakeServices fakes;
    testing::FakeMonitorSystem system;
    testing::TempDir folder;
    Program program{fakes.services()};
    MainDialog dialog{program,
                      {kPlatformNt, 5, 1, 2600, ""},
                      {system.remoteAccess, system.perfStats, system.captions, fakes.timers}};
    HWND main = nullptr;
    HWND list = nullptr;
};

// Opens a template as a plain modeless dialog, for its layout alone.
class PlainTemplate : public Dialog {};

TEST(ConnectionDialogTemplates, CarryTheirCaptionsFieldsAndLabelsWithoutOverlaps) {
    InitControlsOnce();
    struct Expected {
        int id;
        const wchar_t* caption;
        std::vector<int> buttons;
    };
    const Expected templates[] = {
        {IDD_ADD_CONNECTION,
         kAddCaption,
         {IDC_CONN_ADD, IDC_CONN_CANCEL, IDC_CONN_STOPWATCH_START, IDC_CONN_STOPWATCH_STOP}},
        {IDD_EDIT_CONNECTION, kEditCaption, {IDC_CONN_CHANGE, IDC_CONN_CANCEL}},
    };
    for (const Expected& expected : templates) {
        SCOPED_TRACE(expected.id);
        PlainTemplate plain;
        HWND window = plain.CreateModeless(ThisModule(), expected.id, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TextOf(window), expected.caption);
        for (int id : {IDC_CONN_DATE, IDC_CONN_START_TIME, IDC_CONN_DURATION})
            EXPECT_EQ(ClassOf(GetDlgItem(window, id)), DATETIMEPICK_CLASSW) << id;
        EXPECT_TRUE(GetWindowLongW(GetDlgItem(window, IDC_CONN_DATE), GWL_STYLE) & DTS_UPDOWN);
        for (int spinner : {IDC_CONN_SPEED_SPIN, IDC_CONN_SENT_SPIN, IDC_CONN_RECEIVED_SPIN,
                            IDC_CONN_USER_SPIN}) {
            HWND spin = GetDlgItem(window, spinner);
            EXPECT_EQ(ClassOf(spin), UPDOWN_CLASSW) << spinner;
            // With UDS_SETBUDDYINT the control would write its own position into the field as a
            // number. The user field shows a letter such as B, so the text has to come from the
            // dialog's code.
            EXPECT_FALSE(GetWindowLongW(spin, GWL_STYLE) & UDS_SETBUDDYINT) << spinner;
            // Each spinner's buddy is the field before it.
            EXPECT_EQ(GetDlgCtrlID(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0))),
                      spinner == IDC_CONN_SPEED_SPIN      ? IDC_CONN_SPEED
                      : spinner == IDC_CONN_SENT_SPIN     ? IDC_CONN_SENT
                      : spinner == IDC_CONN_RECEIVED_SPIN ? IDC_CONN_RECEIVED
                                                          : IDC_CONN_USER);
        }
        for (int id : expected.buttons)
            EXPECT_NE(GetDlgItem(window, id), nullptr) << id;
        std::vector<std::wstring> labels;
        std::vector<RECT> placed;
        // Walks the children in z-order, which for a new dialog is the order of the template. The
        // label checks below rely on that order.
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == IDC_STATIC)
                labels.push_back(TextOf(child));
            RECT r{};
            GetWindowRect(child, &r);
            // A group box surrounds other controls and an up-down adjoins its field, so neither
            // counts as an overlap.
            if (!IsGroupBox(child) && ClassOf(child) != UPDOWN_CLASSW)
                placed.push_back(r);
        }
        EXPECT_EQ(labels[0], L"Parametry po\u0142\u0105czenia");
        // Takes labels 1 to 7, the column headings that follow the group's title at 0. The
        // template must therefore have at least eight labels.
        const std::vector<std::wstring> columns(labels.begin() + 1, labels.begin() + 8);
        EXPECT_EQ(columns, (std::vector<std::wstring>{L"Data", L"Godzina", L"Czas",
                                                      L"Pr\u0119dko\u015b\u0107", L"Wys\u0142ano",
                                                      L"Pobrano", L"Id"}));
        // Starting j at i + 1 compares each pair once: four controls give six comparisons.
        // IntersectRect reports nothing for rectangles that only share an edge, so controls may
        // touch.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                RECT overlap{};
                EXPECT_FALSE(IntersectRect(&overlap, &placed[i], &placed[j])) << i << " " << j;
            }
        EXPECT_EQ(DestroyWindow(window), TRUE);
    }
}

TEST_F(ConnectionDialogsTest, AddOpensOnTodayNowAndTheUsersLetterOverADisabledMainWindow) {
    OpenMainWindow();
    bool mainEnabled = true;
    Command(IDM_TB_ADD, kAddCaption, [&](HWND add) {
        // Read inside the modal loop, the only time the main window is expected to be disabled.
        // The check after Command shows that it has been enabled again.
        mainEnabled = IsWindowEnabled(main);
        Win32Controls fields(add);
        const SystemTime date = Picked(add, IDC_CONN_DATE);
        // The expected date and time are those of the fake clock, so the result does not depend on
        // the day the test runs.
        EXPECT_EQ(PackDate(date), MakePackedDate(2004, 3, 2));
        EXPECT_EQ(HmsOf(Picked(add, IDC_CONN_START_TIME)), "12:00:00");
        EXPECT_EQ(HmsOf(Picked(add, IDC_CONN_DURATION)), "00:00:00");
        EXPECT_EQ(fields.text(IDC_CONN_SPEED), "33600");
        EXPECT_EQ(fields.text(IDC_CONN_SENT), "0");
        EXPECT_EQ(fields.text(IDC_CONN_RECEIVED), "0");
        EXPECT_EQ(fields.text(IDC_CONN_USER), "B");
        EXPECT_EQ(fields.text(IDC_CONN_STOPWATCH_TEXT), "00:00:00");
        EXPECT_FALSE(fields.enabled(IDC_CONN_STOPWATCH_STOP));
        EXPECT_NE(SendMessageW(add, WM_GETICON, ICON_SMALL, 0), 0);
        // The stopwatch text must use the dialog's own font made heavier: same face and height,
        // but weight 900. Comparing with the dialog's font rather than a fixed name keeps the
        // check valid if the template's font changes.
        auto font = reinterpret_cast<HFONT>(
            SendDlgItemMessageW(add, IDC_CONN_STOPWATCH_TEXT, WM_GETFONT, 0, 0));
        auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(add, WM_GETFONT, 0, 0));
        LOGFONTW heavy{};
        LOGFONTW plain{};
        ASSERT_TRUE(GetObjectW(font, sizeof(heavy), &heavy));
        ASSERT_TRUE(GetObjectW(dialogFont, sizeof(plain), &plain));
        EXPECT_EQ(heavy.lfWeight, 900);
        EXPECT_EQ(heavy.lfHeight, plain.lfHeight);
        EXPECT_STREQ(heavy.lfFaceName, plain.lfFaceName);
        Click(add, IDC_CONN_CANCEL);
    });
    EXPECT_TRUE(Driver::ran);
    EXPECT_FALSE(Driver::forced);
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(program.ledger.table.empty());
}

TEST_F(ConnectionDialogsTest, DodajWithoutADurationKeepsTheDialogOpen) {
    OpenMainWindow();
    bool stillOpen = false;
    Command(IDM_TB_ADD, kAddCaption, [&](HWND add) {
        Click(add, IDC_CONN_ADD);
        // Shows that the refused click did not end the dialog. Cancel then closes it, so `forced`
        // stays false and the five-second limit is not reached.
        stillOpen = IsWindowVisible(add);
        Click(add, IDC_CONN_CANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(Driver::forced);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Czas połączenia nie może być równy 0 sekund");
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - informacja");
}

TEST_F(ConnectionDialogsTest, StartAndStopOverSixtyFiveSecondsAddAManualRowToTheList) {
    OpenMainWindow();
    ASSERT_EQ(Rows(), 0);
    std::string shownWhileRunning;
    std::string duration;
    // Starts as the opposite of the expected value, so the check below fails if the steps never
    // run.
    bool dodajWhileRunning = true;
    Command(IDM_TB_ADD, kAddCaption, [&](HWND add) {
        Win32Controls fields(add);
        Click(add, IDC_CONN_STOPWATCH_START);
        dodajWhileRunning = fields.enabled(IDC_CONN_ADD);
        EXPECT_TRUE(fields.enabled(IDC_CONN_STOPWATCH_STOP));
        EXPECT_FALSE(fields.enabled(IDC_CONN_STOPWATCH_START));
        // Taken after the start button is clicked, when the dialog's stopwatch timer is the newest
        // one.
        const std::function<void()> tick = NewestTimer();
        ASSERT_TRUE(tick);
        // Moving the fake clock changes nothing on screen until the timer callback runs. 65000 ms
        // is 65 s, so the text becomes 00:01:05. The stop button then carries the same time into
        // the duration field, which the add button stores as 65.
        fakes.clock.tick += 65000;
        tick();
        shownWhileRunning = fields.text(IDC_CONN_STOPWATCH_TEXT);
        Click(add, IDC_CONN_STOPWATCH_STOP);
        duration = HmsOf(Picked(add, IDC_CONN_DURATION));
        Click(add, IDC_CONN_ADD);
    });
    EXPECT_FALSE(Driver::forced);
    EXPECT_FALSE(dodajWhileRunning);
    EXPECT_EQ(shownWhileRunning, "00:01:05");
    EXPECT_EQ(duration, "00:01:05");
    ASSERT_EQ(program.ledger.table.size(), 1u);
    EXPECT_EQ(program.ledger.table[0].durationSeconds, 65);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, L"ld"), L"B+");
    EXPECT_EQ(Cell(0, L"Czas"), L"00:01:05");
    EXPECT_EQ(StoredRecords(), 1u);
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(ConnectionDialogsTest, EditOfAMonitoredRecordChangesOnlySpeedAndUser) {
    ConnectionRecord stored;
    stored.date = MakePackedDate(2004, 3, 1);
    stored.weekday = 1;
    stored.startTime = 8 * 3600;
    stored.durationSeconds = 600;
    // This speed is not shown as stored: the field opens at 33600, and one press of the up arrow
    // makes it 34000.
    stored.speedBps = 45000;
    stored.bytesSent = 2048;
    stored.bytesReceived = 40960;
    // The user number and the mark share one field. Raising the user from 2 to 3 must leave the
    // mark set, as the expected record below requires.
    stored.flags = 2 | kAuthTimeMark;
    stored.authSeconds = 12;
    program.ledger.table.Append(stored);
    program.currentUserNumber = 0; // the list shows every user's rows
    OpenMainWindow();
    ASSERT_EQ(Rows(), 1);
    // The edit command works on the focused row. Without this the dialog would end at once, as the
    // last test shows.
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);

    std::string speedShown;
    Command(IDM_TB_EDIT, kEditCaption, [&](HWND edit) {
        Win32Controls fields(edit);
        speedShown = fields.text(IDC_CONN_SPEED);
        for (int id : {IDC_CONN_DATE, IDC_CONN_START_TIME, IDC_CONN_DURATION, IDC_CONN_SENT,
                       IDC_CONN_SENT_SPIN, IDC_CONN_RECEIVED, IDC_CONN_RECEIVED_SPIN})
            EXPECT_FALSE(fields.enabled(id)) << id;
        EXPECT_EQ(HmsOf(Picked(edit, IDC_CONN_START_TIME)), "08:00:00");
        EXPECT_EQ(HmsOf(Picked(edit, IDC_CONN_DURATION)), "00:10:00");
        EXPECT_EQ(fields.text(IDC_CONN_SENT), "2048");
        PressArrow(edit, IDC_CONN_SPEED, VK_UP);
        PressArrow(edit, IDC_CONN_USER, VK_UP);
        Click(edit, IDC_CONN_CHANGE);
    });
    EXPECT_FALSE(Driver::forced);
    EXPECT_EQ(speedShown, "33600");
    // Starting from a copy of the stored record makes the comparison cover every field, so a
    // change to anything but the speed and the flags fails the test.
    ConnectionRecord expected = stored;
    expected.speedBps = 34000;
    expected.flags = 3 | kAuthTimeMark;
    ASSERT_EQ(program.ledger.table.size(), 1u);
    EXPECT_EQ(program.ledger.table[0], expected);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, L"ld"), L"Cz");
    EXPECT_EQ(StoredRecords(), 1u);
}

TEST_F(ConnectionDialogsTest, EditWithoutAFocusedRowEndsAtOnceAndStillSaves) {
    program.ledger.table.Append(ConnectionRecord{MakePackedDate(2004, 3, 1), 0, 60});
    OpenMainWindow();
    // The empty steps serve only to detect a dialog: had one been shown, Look would have set
    // `ran`, and Force would have closed it later.
    Command(IDM_TB_EDIT, kEditCaption, [](HWND) {});
    EXPECT_FALSE(Driver::ran);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(StoredRecords(), 1u);
}

} // namespace
} // namespace taryfon

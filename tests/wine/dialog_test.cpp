// The dialog procedure on the small test dialog, driven with the messages the system sends:
// the handlers it reaches, Enter and Escape, the first focus, and handlers that throw.

#include "support/test_dialog.h"
#include "ui/win32/dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::PumpMessages;
using testing::ThisModule;

// Drives the Dialog base class through small subclasses on the IDD_TEST template. Modeless ones
// are created by the test, which sends messages straight to the window and then reads what the
// overridden handlers recorded. Modal ones block in RunModal, so the test acts from a callback
// inside the dialog's loop, and a message posted behind it ends the run without a user. The last
// subclass throws from a chosen handler, and a later click shows whether commands still arrive.
class RecordingDialog : public Dialog {
public:
    int initCount = 0;
    std::vector<std::pair<int, int>> commands; // (id, notification code)
    std::vector<UINT_PTR> timers;
    UINT lastNotifyCode = 0;

protected:
    bool OnInit() override {
        ++initCount;
        return true;
    }
    bool OnCommand(int id, int code, HWND) override {
        commands.emplace_back(id, code);
        return true;
    }
    bool OnTimer(UINT_PTR timer) override {
        timers.push_back(timer);
        // Stopped at its first tick, so one SetTimer leaves one entry and the comparison with a
        // one-element vector can hold.
        KillTimer(handle(), timer);
        return true;
    }
    bool OnNotify(const NMHDR& header, LRESULT& result) override {
        lastNotifyCode = header.code;
        // Neither TRUE nor FALSE, so a test can tell this result from a plain "handled" coming out
        // of the dialog procedure.
        result = 4711;
        return true;
    }
};

class TestDialog : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        // A failed creation is fatal, and googletest then skips the test body, so no test runs
        // with a null window.
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_TEST, nullptr), nullptr);
        window = dialog.handle();
    }

    HWND Item(int id) { return GetDlgItem(window, id); }
    // Looks for the exact pair anywhere in the record, since one action may send several codes and
    // opening the dialog may send some too.
    bool Received(int id, int code) {
        for (const auto& command : dialog.commands) {
            if (command == std::pair{id, code}) {
                return true;
            }
        }
        return false;
    }

    RecordingDialog dialog;
    // Copied once in SetUp, so it still names the old window when dialog.handle() has gone null,
    // and IsWindow can be asked about it.
    HWND window = nullptr;
};

TEST_F(TestDialog, ProcedureRunsInitOnceAndPassesCommandsWithTheirCodes) {
    EXPECT_EQ(dialog.initCount, 1);
    // BM_CLICK makes the button send its parent WM_COMMAND before SendMessageW returns, so the
    // record can be read at once.
    SendMessageW(Item(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
    EXPECT_TRUE(Received(IDC_TEST_BUTTON, BN_CLICKED));
    SendMessageW(Item(IDC_TEST_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
    EXPECT_TRUE(Received(IDC_TEST_EDIT, EN_CHANGE));
}

TEST_F(TestDialog, TimersAndNotificationsReachTheirHandlers) {
    // Timer messages are produced when the queue is read, so unlike the sent messages this one
    // needs PumpMessages, which waits here for the first recorded tick.
    SetTimer(window, 7, 10, nullptr);
    EXPECT_TRUE(PumpMessages(3000, [&] { return !dialog.timers.empty(); }));
    EXPECT_EQ(dialog.timers, std::vector<UINT_PTR>{7});

    // Filled by hand as sender, id and code. The code 12345 must arrive in the handler and the
    // handler's 4711 must come back, which covers both directions.
    NMHDR header{Item(IDC_TEST_LIST), IDC_TEST_LIST, 12345};
    // The handler's result comes back through the dialog's message result.
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, IDC_TEST_LIST, reinterpret_cast<LPARAM>(&header)),
              4711);
    EXPECT_EQ(dialog.lastNotifyCode, 12345u);
}

TEST_F(TestDialog, OkAndCancelNeverReachTheCommandHandler) {
    // Drops whatever was recorded while the dialog opened, so that an empty list afterwards speaks
    // of these two messages alone.
    dialog.commands.clear();
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(dialog.commands.empty());
    // RecordingDialog overrides neither OnOk nor OnCancel, so this also pins the base behaviour:
    // both leave the window open.
    EXPECT_TRUE(IsWindow(window));
}

// WM_INITDIALOG sent by hand carries any lParam the sender likes, here 0 and then 4711, which is
// no object's address. The unchanged handle and the click that still arrives show that neither
// value displaced the attached dialog.
TEST_F(TestDialog, AStrayInitMessageLeavesTheDialogAttached) {
    SendMessageW(window, WM_INITDIALOG, 0, 0);
    SendMessageW(window, WM_INITDIALOG, 0, 4711);
    EXPECT_EQ(dialog.handle(), window);
    SendMessageW(Item(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
    EXPECT_TRUE(Received(IDC_TEST_BUTTON, BN_CLICKED));
}

TEST_F(TestDialog, CloseBoxEndsTheDialogByDefault) {
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.handle(), nullptr);
}

// DestroyWindow goes round WM_CLOSE, so the handle must be cleared by the destruction itself and
// not by the closing path.
TEST_F(TestDialog, DestroyingTheWindowDetachesTheDialog) {
    DestroyWindow(window);
    EXPECT_EQ(dialog.handle(), nullptr);
}

// The test dialog run modally: `opened` runs from the dialog's own message loop once the
// dialog is shown, and a message posted after it ends the dialog with kStillOpen.
class ModalDialog : public Dialog {
public:
    // Differs from IDOK (1) and IDCANCEL (2), so the result of Run tells whether a key or the
    // finishing message ended the dialog.
    static constexpr INT_PTR kStillOpen = 42;
    // May stay empty; OnMessage then goes straight on to finishing.
    std::function<void(HWND)> opened;
    std::vector<std::string> handled;

    INT_PTR Run() {
        InitControlsOnce();
        return RunModal(ThisModule(), IDD_TEST, nullptr);
    }

protected:
    static constexpr UINT kOpened = WM_APP + 1;
    static constexpr UINT kFinish = WM_APP + 2;

    bool OnInit() override {
        // Posted, not sent: OnInit runs while the dialog is still being created, and the message
        // has to wait in the queue until the modal loop reads it.
        PostMessageW(handle(), kOpened, 0, 0);
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        if (message == kOpened) {
            if (opened) {
                opened(handle());
            }
            // Posted after `opened` returns, so it queues behind whatever the callback posted.
            // With a key press the order is key down, key up, kFinish: a dialog that answers the
            // key ends with its own code first, and one that ignores it gets here and ends with
            // 42.
            PostMessageW(handle(), kFinish, 0, 0);
            return true;
        }
        if (message == kFinish) {
            End(kStillOpen);
            return true;
        }
        return false;
    }
};

// Answers Enter and Escape the way the program's small dialogs do.
class AnsweringDialog : public ModalDialog {
protected:
    // The entry shows which handler ran and the End code shows that it closed the dialog; the key
    // test checks both.
    void OnOk() override {
        handled.push_back("ok");
        End(IDOK);
    }
    void OnCancel() override {
        handled.push_back("cancel");
        End(IDCANCEL);
    }
};

// A key pressed on the control with the focus, as the keyboard delivers it.
void PressKey(HWND dialog, WPARAM key) {
    // GetFocus gives null when no window of this thread has the focus; the dialog itself then
    // takes the key.
    HWND target = GetFocus() ? GetFocus() : dialog;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    // The low word is the repeat count, 1. The two top bits, 0xC0000000, mark a key that was down
    // and is now released, as a real key-up has them.
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

TEST(DialogKeys, EnterAndEscapeLeaveADialogRunningUnlessItAnswersThem) {
    struct Case {
        WPARAM key;
        const char* name;
        INT_PTR answered;
    };
    for (const Case& key : {Case{VK_ESCAPE, "cancel", IDCANCEL}, Case{VK_RETURN, "ok", IDOK}}) {
        SCOPED_TRACE(key.name);
        ModalDialog plain;
        plain.opened = [&](HWND window) { PressKey(window, key.key); };
        EXPECT_EQ(plain.Run(), ModalDialog::kStillOpen);

        AnsweringDialog answering;
        answering.opened = [&](HWND window) { PressKey(window, key.key); };
        EXPECT_EQ(answering.Run(), key.answered);
        // Exactly one entry: neither the key-up nor the other handler may add a second.
        EXPECT_EQ(answering.handled, std::vector<std::string>{key.name});
    }
}

// Puts the focus on the push button at WM_INITDIALOG and declines the default focus.
class FocusingDialog : public ModalDialog {
protected:
    bool OnInit() override {
        // The base posts kOpened, which leads to kFinish. Without this call nothing would end the
        // modal loop and Run would not return.
        ModalDialog::OnInit();
        SetFocus(GetDlgItem(handle(), IDC_TEST_BUTTON));
        // False tells the system to leave the focus alone. True would let it set the default focus
        // and undo the SetFocus above.
        return false;
    }
};

TEST(DialogFocus, InitEitherTakesTheDefaultFocusOrKeepsItsOwn) {
    HWND focusDefault = nullptr;
    HWND editOfDefault = nullptr;
    ModalDialog plain;
    // The handles are taken while the dialog runs, because its windows are gone once Run returns;
    // afterwards they are merely compared.
    plain.opened = [&](HWND window) {
        focusDefault = GetFocus();
        editOfDefault = GetDlgItem(window, IDC_TEST_EDIT);
    };
    plain.Run();
    EXPECT_EQ(focusDefault, editOfDefault) << "the first control that takes the focus";

    HWND focusOwn = nullptr;
    HWND button = nullptr;
    FocusingDialog focusing;
    focusing.opened = [&](HWND window) {
        focusOwn = GetFocus();
        button = GetDlgItem(window, IDC_TEST_BUTTON);
    };
    focusing.Run();
    EXPECT_EQ(focusOwn, button);
}

// Throws from the handler of one message, then handles commands as usual.
class ThrowingDialog : public Dialog {
public:
    explicit ThrowingDialog(UINT throwAt) : throwAt_(throwAt) {}
    int clicks = 0;

protected:
    bool OnInit() override { return Throw(WM_INITDIALOG); }
    bool OnCommand(int id, int, HWND) override {
        // Comes before the count, so a click that throws is not counted.
        Throw(WM_COMMAND);
        // Adds 1 for the test button and 0 for any other id.
        clicks += id == IDC_TEST_BUTTON;
        return true;
    }
    bool OnNotify(const NMHDR&, LRESULT&) override { return Throw(WM_NOTIFY); }
    bool OnTimer(UINT_PTR timer) override {
        // Must come before the throw. Throw leaves throwAt_ set for WM_TIMER, so a timer still
        // running would throw again at its next tick.
        KillTimer(handle(), timer);
        return Throw(WM_TIMER);
    }
    void OnClose() override { Throw(WM_CLOSE); }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        // The comparison keeps other messages away from Throw, whose true would otherwise report
        // each of them as handled.
        return message == WM_APP && Throw(WM_APP);
    }

private:
    // Returns true when the message is not the chosen one, so handlers can pass it on as their
    // "handled" result.
    bool Throw(UINT message) {
        if (message == throwAt_) {
            // Not only standard exceptions: anything at all must stay inside.
            if (message == WM_TIMER) {
                throw 17;
            }
            // Cleared first, so this throws once. In the command case the first click throws and
            // the second must be counted.
            throwAt_ = 0;
            throw std::runtime_error("handler failed");
        }
        return true;
    }

    UINT throwAt_;
};

TEST(DialogExceptions, AHandlerThatThrowsLeavesTheDialogRunning) {
    InitControlsOnce();
    struct Case {
        UINT message;
        const char* name;
    };
    const Case cases[] = {{WM_INITDIALOG, "init"}, {WM_COMMAND, "command"},
                          {WM_NOTIFY, "notify"},   {WM_TIMER, "timer"},
                          {WM_CLOSE, "close"},     {WM_APP, "other message"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThrowingDialog dialog(c.message);
        // In the init case the exception is raised inside this call, which must still return a
        // window.
        HWND window = dialog.CreateModeless(ThisModule(), IDD_TEST, nullptr);
        ASSERT_NE(window, nullptr);
        HWND button = GetDlgItem(window, IDC_TEST_BUTTON);
        NMHDR header{button, IDC_TEST_BUTTON, 1};
        switch (c.message) {
        case WM_INITDIALOG:
            break; // it threw while the window was created
        case WM_COMMAND:
            SendMessageW(button, BM_CLICK, 0, 0);
            break;
        case WM_NOTIFY:
            // A handler that threw leaves no result of its own, and the sender gets 0.
            EXPECT_EQ(
                SendMessageW(window, WM_NOTIFY, IDC_TEST_BUTTON, reinterpret_cast<LPARAM>(&header)),
                0);
            break;
        case WM_TIMER:
            SetTimer(window, 3, 10, nullptr);
            PumpMessages(100);
            break;
        default:
            SendMessageW(window, c.message, 0, 0);
            break;
        }
        EXPECT_TRUE(IsWindow(window));
        // Read after the throwing step, so the check rests on the one click that follows.
        int clicksBefore = dialog.clicks;
        SendMessageW(button, BM_CLICK, 0, 0);
        EXPECT_EQ(dialog.clicks, clicksBefore + 1) << "commands still reach the dialog";
    }
}

} // namespace
} // namespace taryfon

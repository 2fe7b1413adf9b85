// Every window of the program, opened in this process as the program opens it, read whole:
// each text fits its control, no two controls overlap, each control lies inside its window
// and each list column holds its texts (fit_check.h). The main window shows a month whose
// cells are the widest the list's formats give: a six-digit transfer, 9 999 units and a cost
// over 1 000 zł. One run of this program is one DPI and one set of faces (run_fit.sh).

#include "core/cp1250.h"
#include "core/dates.h"
#include "core/format.h"
#include "fit_check.h"
#include "program/program.h"
#include "reports/tariff_file.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/about_box.h"
#include "ui/win32/compare_dialog.h"
#include "ui/win32/import_window.h"
#include "ui/win32/main_dialog.h"
#include "ui/win32/options_window.h"
#include "wine_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::PumpMessages;
using testing::TextOf;
using testing::ThisModule;

// Adds one line to the failures for each fault CheckWindow finds in `window`.
void ExpectWhole(HWND window, const std::string& name) {
    ASSERT_NE(window, nullptr) << name << " did not open";
    for (const std::string& fault : fit::CheckWindow(window, name))
        ADD_FAILURE() << fault;
    EXPECT_GT(fit::LastControlCount(), 0) << name << " shows no control";
}

struct Search {
    const std::wstring* caption;
    HWND found;
};

BOOL CALLBACK IsSought(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!IsWindowVisible(window) || (!TextOf(window).starts_with(*search.caption) &&
                                     testing::ClassOf(window) != *search.caption))
        return TRUE;
    search.found = window;
    return FALSE;
}

// The window of this thread, shown, whose caption starts with `caption` or whose class is
// `caption`; null when there is none.
HWND FindShown(const std::wstring& caption) {
    Search search{&caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &IsSought, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks at a modal window from inside its own loop: `open` runs it; once the window titled
// `caption` is shown and has had a moment to lay itself out, `look` sees it, and then it is
// cancelled as Escape would. Should it stay open, it is ended after some seconds.
class ModalLook {
public:
    static bool Run(const std::wstring& caption, const std::function<void()>& open,
                    std::function<void(HWND)> look) {
        caption_ = caption;
        look_ = std::move(look);
        sightings_ = 0;
        seen_ = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ModalLook::Look);
        const UINT_PTR force = SetTimer(nullptr, 0, 8000, &ModalLook::Force);
        open();
        KillTimer(nullptr, timer);
        KillTimer(nullptr, force);
        return seen_;
    }

private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
        HWND window = FindShown(caption_);
        if (!window || seen_ || ++sightings_ < 3)
            return;
        seen_ = true;
        look_(window);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    static void CALLBACK Force(HWND, UINT, UINT_PTR, DWORD) {
        if (HWND window = FindShown(caption_))
            PostMessageW(window, WM_CLOSE, 0, 0);
    }

    static inline std::wstring caption_;
    static inline std::function<void(HWND)> look_;
    static inline int sightings_ = 0;
    static inline bool seen_ = false;
};

ConnectionRecord Record(uint16_t day, int32_t start, int32_t seconds, uint32_t sent,
                        uint32_t received) {
    ConnectionRecord record;
    record.date = MakePackedDate(2004, 3, day);
    record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
    record.startTime = start;
    record.durationSeconds = seconds;
    record.speedBps = 115200;
    record.bytesSent = sent;
    record.bytesReceived = received;
    record.flags = 1; // the user shown, number 1
    return record;
}

// The rows with the widest cells: at 29 gr a three-minute unit (7 % VAT), 9 999 units come
// to 3 102,69 zł over 499:57:00; 449 996 400 bytes in an hour are 999 992 bps.
void AddWidestConnections(Program& program) {
    SettingsBlock& settings = program.ledger.settings;
    settings.flatRateOnly = 1;
    settings.flatUnitSeconds = 180;
    settings.flatUnitPrice = 29;
    settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = 1;
    settings.showCost1Column = settings.showCost2Column = 1;
    settings.hideSpeedColumn = settings.hideTransferColumn = settings.hideUnitsColumn = 0;
    settings.hideCostColumn = settings.hideIdColumn = 0;
    program.ledger.table.Append(Record(1, 8 * 3600, 9999 * 180, 52000, 410000));
    program.ledger.table.Append(Record(2, 22 * 3600 + 3599, 3600, 200000000, 249996400));
    program.ledger.table.Append(Record(2, 10 * 3600, 95, 1023, 2048));
}

// The main window over the widest month, as the program opens it, and what opens over it.
struct World {
    World() {
        InitControlsOnce();
        program.paths = {folder.path(), {}};
        program.currentUserNumber = 1;
        AddWidestConnections(program);
        main = dialog.CreateModeless(ThisModule(), IDD_MAIN, nullptr);
        ShowWindow(main, SW_SHOW);
        PumpMessages(100);
    }

    testing::TempDir folder;
    // The program's files in memory: the monitor keeps its snapshot every few ticks.
    testing::MemoryFiles files;
    testing::FakeServices fakes;
    testing::FakeMonitorSystem system;
    Program program{fakes.services(files)};
    MainDialog dialog{program,
                      {kPlatformNt, 5, 1, 2600, "Service Pack 2"},
                      {system.remoteAccess, system.perfStats, system.captions, fakes.timers}};
    HWND main = nullptr;
};

// One world for all the windows: the main window is left for the process's end to close,
// as under Wine its closing (the notification-area icon's goodbye) takes seconds.
class Fit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!world)
            world = new World;
    }
    void SetUp() override { ASSERT_NE(main, nullptr); }

    // The main window's command `id` run as its toolbar sends it, with the first row focused.
    void Command(int id) {
        HWND list = GetDlgItem(main, IDC_MAIN_LIST);
        ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    static inline World* world = nullptr;
    Program& program = world->program;
    testing::FakeServices& fakes = world->fakes;
    const testing::TempDir& folder = world->folder;
    MainDialog& dialog = world->dialog;
    HWND main = world->main;
};

TEST_F(Fit, MainWindow) {
    EXPECT_EQ(ListView_GetItemCount(GetDlgItem(main, IDC_MAIN_LIST)), 3);
    ExpectWhole(main, "main window");
}

TEST_F(Fit, StatisticsDialog) {
    SendDlgItemMessageW(main, IDC_MAIN_DETAILS, BM_CLICK, 0, 0);
    PumpMessages(100);
    HWND statistics = FindShown(L"Mini statystyka");
    ExpectWhole(statistics, "statistics");
    if (statistics)
        SendMessageW(statistics, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_F(Fit, AboutBox) {
    EXPECT_TRUE(ModalLook::Run(
        L"INFO", [&] { Command(IDM_ABOUT); }, [](HWND box) { ExpectWhole(box, "about"); }));
}

TEST_F(Fit, AddDialog) {
    EXPECT_TRUE(ModalLook::Run(
        L"Taryfon 0.8.6.4 - dodanie", [&] { Command(IDM_TB_ADD); },
        [](HWND add) { ExpectWhole(add, "add"); }));
}

TEST_F(Fit, EditDialog) {
    EXPECT_TRUE(ModalLook::Run(
        L"Taryfon 0.8.6.4 - edycja", [&] { Command(IDM_TB_EDIT); },
        [](HWND edit) { ExpectWhole(edit, "edit"); }));
}

// Each of the nine pages chosen in the tree, the options window looked at with it.
TEST_F(Fit, OptionsPages) {
    SetFieldText(program.ledger.settings.user(1).name, Utf8ToCp1250("Łucja Źdźbło-Żółć"));
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TB_OPTIONS, 0), 0);
    HWND options = FindOptionsWindow(main);
    ASSERT_NE(options, nullptr);
    HWND tree = GetDlgItem(options, IDC_OPTIONS_TREE);
    int pages = 0;
    for (HTREEITEM item = TreeView_GetRoot(tree); item;
         item = TreeView_GetNextSibling(tree, item)) {
        TreeView_SelectItem(tree, item);
        PumpMessages(50);
        ExpectWhole(options, fit::Utf8(L"options " + TextOf(options)));
        ++pages;
    }
    EXPECT_EQ(pages, 9);
    SendMessageW(options, WM_CLOSE, 0, 0);
    PumpMessages(2000, [&] { return FindOptionsWindow(main) == nullptr; });
}

bool noticeSeen = false;

void CALLBACK LookAtTheNotice(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND notice = FindShown(kImportWindowClass);
    noticeSeen = notice != nullptr;
    ExpectWhole(notice, "import notice");
}

TEST_F(Fit, ImportNotice) {
    noticeSeen = false;
    SetTimer(nullptr, 0, 300, &LookAtTheNotice);
    ShowImportWindow(ThisModule(), main, 345678, 800);
    EXPECT_TRUE(noticeSeen);
}

// The comparison with two tariff files beside the current tariff, the second with a long
// Polish name.
TEST_F(Fit, CompareDialog) {
    SettingsBlock single;
    single.flatRateOnly = 1;
    single.flatUnitPrice = 20;
    SettingsBlock night;
    night.zonePackage = 1;
    night.zonePackagePrice = 39.9;
    std::string error;
    SaveTariffFile(folder / "jedna.taryfa", "Jedna stawka 20 gr", single, error, world->files);
    SaveTariffFile(folder / "nocny.taryfa", Utf8ToCp1250("Pakiet nocny 0–6 za 39,90 zł"), night,
                   error, world->files);
    fakes.fileDialogs.answers = {folder / "jedna.taryfa", folder / "nocny.taryfa"};
    EXPECT_TRUE(ModalLook::Run(
        L"Por\u00f3wnaj taryfy", [&] { RunCompareDialog(ThisModule(), main, program); },
        [](HWND compare) {
            SendMessageW(compare, WM_COMMAND, MAKEWPARAM(IDC_COMPARE_ADD, BN_CLICKED), 0);
            PumpMessages(100);
            ExpectWhole(compare, "compare");
        }));
}

// Runs each of the thread's timers once, as a second of the program's life would.
void FireTimers(testing::ManualTimers& timers) {
    std::vector<std::function<void()>> due;
    for (const auto& [id, timer] : timers.running)
        due.push_back(timer.callback);
    for (const auto& callback : due)
        callback();
}

// The monitor window as the monitor writes it during a connection of 9 999 units at 29 gr
// (3 102,69 zł with VAT) that sent and received some 430 MB, 1 Mbit/s in its last second.
TEST_F(Fit, MonitorWindow) {
    MonitorWindow* monitor = dialog.monitorWindow();
    ASSERT_NE(monitor, nullptr);
    testing::ScriptedRemoteAccess& remote = world->system.remoteAccess;
    remote.statistics = {200000000, 249996400, 115200};
    remote.Set(kRasConnected);
    FireTimers(fakes.timers);
    // The monitor charges one unit a tick that finds one due: the clock jumps to the end
    // of the connection and the ticks catch up.
    fakes.clock.tick += (9999u * 180u - 60u) * 1000u;
    for (int tick = 0; tick < 9999; ++tick)
        FireTimers(fakes.timers);
    // The last second moved 125 000 bytes each way: 122,07 kB/s.
    remote.statistics.bytesTransmitted += 125000;
    remote.statistics.bytesReceived += 125000;
    FireTimers(fakes.timers);
    PumpMessages(100);
    const std::wstring cost = TextOf(GetDlgItem(monitor->handle(), IDC_MON_COST));
    EXPECT_TRUE(cost.starts_with(L"3102")) << fit::Utf8(cost);
    ExpectWhole(monitor->handle(), "monitor");
}

} // namespace
} // namespace taryfon

#pragma once
// The options window over a main window of its own, in-process: the main window made from
// its template over fake services in a folder of its own, and the window opened by the
// toolbar's "Opcje" command.

#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"
#include "ui/win32/options_window.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace taryfon::testing {

class OptionsWindowRig : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        program.paths = {folder.path(), {}};
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_MAIN, nullptr), nullptr);
        main = dialog.handle();
    }

    // The toolbar's "Opcje" command, as the main window gets it.
    HWND Open() {
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TB_OPTIONS, 0), 0);
        return FindOptionsWindow(main);
    }
    HWND Page(HWND options, int templateId) { return GetDlgItem(options, templateId); }
    void Type(HWND page, int id, const wchar_t* text) {
        SetWindowTextW(GetDlgItem(page, id), text);
    }
    bool ClosesSoon() {
        return PumpMessages(2000, [this] { return FindOptionsWindow(main) == nullptr; });
    }
    std::filesystem::path SettingsFile() { return folder / "taryfon.cfg"; }

    TempDir folder;
    FakeServices fakes;
    FakeMonitorSystem system;
    Program program{fakes.services()};
    MainDialog dialog{program,
                      {kPlatformNt, 5, 1, 2600, ""},
                      {system.remoteAccess, system.perfStats, system.captions, fakes.timers}};
    HWND main = nullptr;
};

} // namespace taryfon::testing

// Opens the dialog "Porównaj taryfy" alone until it is closed, for screenshots of its layout:
// March 2004's sample connections under the default tariff, with two tariff files (a single
// rate and a night package) added as "Dodaj plik…" adds them.
//   taryfon_show_compare_dialog.exe

#include "core/dates.h"
#include "program/program.h"
#include "reports/tariff_file.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "ui/win32/compare_dialog.h"

#include <windows.h>

#include <commctrl.h>

namespace {

void AddSampleConnections(taryfon::ConnectionTable& table) {
    const struct {
        uint16_t day;
        int32_t start, seconds;
    } samples[] = {{1, 8 * 3600 + 5, 754}, {1, 23 * 3600 + 1800, 3600}, {2, 10 * 3600, 95},
                   {2, 12 * 3600, 7200},   {6, 1 * 3600, 5400},         {13, 20 * 3600, 1800},
                   {20, 2 * 3600, 9000},   {27, 16 * 3600, 600}};
    for (const auto& s : samples) {
        taryfon::ConnectionRecord record;
        record.date = taryfon::MakePackedDate(2004, 3, s.day);
        record.weekday = static_cast<uint16_t>(taryfon::DayOfWeek(record.date));
        record.startTime = s.start;
        record.durationSeconds = s.seconds;
        table.Append(record);
    }
}

// Presses "Dodaj plik…" once the dialog is up; the scripted file dialog answers it.
void CALLBACK AddFiles(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (HWND dialog = FindWindowW(nullptr, L"Por\u00f3wnaj taryfy"))
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_COMPARE_ADD, BN_CLICKED), 0);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    taryfon::testing::FakeServices fakes;
    taryfon::Program program(fakes.services());
    AddSampleConnections(program.ledger.table);
    program.ledger.period = {taryfon::MakePackedDate(2004, 3, 1),
                             taryfon::MakePackedDate(2004, 3, 31), 0};

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    taryfon::SettingsBlock single;
    single.flatRateOnly = 1;
    single.flatUnitPrice = 20;
    taryfon::SettingsBlock night;
    night.zonePackage = 1;
    night.zonePackagePrice = 39.9;
    std::string error;
    taryfon::SaveTariffFile(folder / "Jedna stawka 20 gr.taryfa", "Jedna stawka 20 gr", single,
                            error, taryfon::DiskFiles());
    taryfon::SaveTariffFile(folder / "nocny.taryfa", "Pakiet nocny 0–6 za 39,90 zł", night, error,
                            taryfon::DiskFiles());
    fakes.fileDialogs.answers = {folder / "Jedna stawka 20 gr.taryfa", folder / "nocny.taryfa"};
    SetTimer(nullptr, 0, 500, AddFiles);
    taryfon::RunCompareDialog(instance, nullptr, program);
    return 0;
}

/*
 * Keeps the options pages over one settings image: CreatePage makes a page by its index and loads
 * it, SelectPage and PageAfter move between pages, and SaveOptions writes them back. The index is
 * the page's place in the tree, and the maker table, the page table and the enum must agree on it,
 * so a page added or moved changes them together. A save stores the pages first, then applies what
 * has to show at once, and writes the settings file last.
 */
#include "ui/options/options_window.h"

#include "core/settings.h"
#include "program/program.h"
#include "res/resource.h"
#include "ui/options/options_pages.h"
#include "ui/options/texts.h"

namespace taryfon {

namespace {

constexpr const char* kRunValueName = "Taryfon";

using PageMaker = std::unique_ptr<OptionsPage> (*)(const OptionsPageContext&);

constexpr std::array<PageMaker, kOptionsPageCount> kMakers = {
    MakeGeneralPage,    MakeMonitorPage,   MakeListPage,    MakeChargesPage, MakePackagesPage,
    MakeAntyDialerPage, MakeAutoStartPage, MakeColumnsPage, MakeBudgetPage,
};

// Places in kMakers, named just for the pages that AfterPageStored acts on.
enum PageIndex { kGeneral = 0, kMonitor = 1, kList = 2 };

bool IsPageIndex(int index) {
    return index >= 0 && index < kOptionsPageCount;
}

} // namespace

const std::array<OptionsPageEntry, kOptionsPageCount>& OptionsPageTable() {
    static const std::array<OptionsPageEntry, kOptionsPageCount> kTable = {{
        {GeneralPageText(), IDD_PAGE_GENERAL, GeneralPageCaption()},
        {"Monitor", IDD_PAGE_MONITOR, "Opcje/Monitor"},
        {"Lista", IDD_PAGE_LIST, "Opcje/Lista"},
        {ChargesPageText(), IDD_PAGE_CHARGES, ChargesPageCaption()},
        {"Pakiety", IDD_PAGE_PACKAGES, "Opcje/Pakiety internetowe"},
        {"AntyDialer", IDD_PAGE_ANTYDIALER, "Opcje/AntyDialer"},
        {"AutoStart", IDD_PAGE_AUTOSTART, "Opcje/AutoStart"},
        {"Kolumny", IDD_PAGE_COLUMNS, "Opcje/Kolumny"},
        {BudgetPageText(), IDD_PAGE_BUDGET, BudgetPageCaption()},
    }};
    return kTable;
}

OptionsWindow::OptionsWindow(Program& program, OptionsEffects& effects)
    : program_(program), effects_(effects) {}

OptionsWindow::~OptionsWindow() = default;

// An index outside 0 to 8 throws from at() before a page is kept. Making a page again destroys the
// one held at that index, so a reference returned for it earlier is no longer valid.
OptionsPage& OptionsWindow::CreatePage(int index, Controls& controls, WindowRef pageWindow) {
    const ProgramServices& services = program_.services;
    const OptionsPageContext context{.controls = controls,
                                     .image = program_.ledger.settings,
                                     .messages = services.messages,
                                     .fileDialogs = services.fileDialogs,
                                     .sound = services.sound,
                                     .owner = pageWindow,
                                     .currentUserNumber = program_.currentUserNumber,
                                     .logonName = program_.logonName,
                                     .programDirectory = program_.paths.programDirectory,
                                     .budget = &program_.budget};
    pages_.at(static_cast<size_t>(index)) = kMakers.at(static_cast<size_t>(index))(context);
    OptionsPage& made = *pages_[static_cast<size_t>(index)];
    made.Load();
    return made;
}

OptionsPage* OptionsWindow::page(int index) {
    return IsPageIndex(index) ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

// An index out of range leaves the shown page as it was and returns its caption again. The
// reference points into the static table, so it stays valid after the call.
const std::string& OptionsWindow::SelectPage(int index) {
    if (IsPageIndex(index))
        currentPage_ = index;
    return OptionsPageTable()[static_cast<size_t>(currentPage_)].caption;
}

int OptionsWindow::PageAfter(int step) const {
    // The remainder keeps the sign of the sum, so a step back past the first page needs the
    // correction below: from page 0, step -1 gives -1, then 8. From page 8, step 1 gives 9 % 9 =
    // 0.
    const int turned = (currentPage_ + step) % kOptionsPageCount;
    return turned < 0 ? turned + kOptionsPageCount : turned;
}

void OptionsWindow::SaveOptions() {
    // Tested before the loop, so a refused save leaves the image and the file untouched.
    if (program_.Connected()) {
        program_.services.messages.Info(0, SaveRefusedWhileMonitoringMessage());
        return;
    }
    SettingsBlock& image = program_.ledger.settings;
    for (int index = 0; index < kOptionsPageCount; ++index) {
        // A page that was not made is skipped: its settings stay in the image as they are and go
        // into the file with the rest.
        if (OptionsPage* shown = page(index)) {
            shown->Store(image);
            // Reads the new values from the image, so it must come after Store.
            AfterPageStored(index);
        }
    }
    program_.ListColumnsChanged();
    program_.RebuildList();
    SaveSettings(program_.SettingsFile(), image, program_.services.files);
}

// The settings that take effect at once follow the page that holds them.
void OptionsWindow::AfterPageStored(int index) {
    const SettingsBlock& image = program_.ledger.settings;
    switch (index) {
    case kGeneral:
        WriteRunValue();
        break;
    case kMonitor:
        effects_.SetMonitorOnTop(image.monitorOnTop == 1);
        break;
    case kList:
        program_.ListGridLinesChanged(image.showGrid == 1);
        break;
    default:
        break;
    }
}

// Quoted, so a folder with spaces in its name cannot be read as a shorter program's path.
void OptionsWindow::WriteRunValue() {
    Registry& registry = program_.services.registry;
    // Any value other than 1 counts as off and removes the entry.
    if (program_.ledger.settings.runAtWindowsStart != 1) {
        registry.DeleteRunValue(kRunValueName);
        return;
    }
    const std::u16string program = (program_.paths.programDirectory / "taryfon.exe").u16string();
    registry.SetRunValue(kRunValueName, u"\"" + program + u"\"");
}

} // namespace taryfon

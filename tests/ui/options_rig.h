#pragma once
// The options window's rules with all eight pages over in-memory controls, each wired as
// its template is (the up-downs' buddies, the text-change notifications to the page).

#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/memory_controls.h"
#include "ui/options/options_window.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace taryfon::testing {

class RecordingEffects : public OptionsEffects {
public:
    std::vector<std::string> log;
    std::function<void(const std::string&)> onEffect;

    void SetMonitorOnTop(bool onTop) override { Log(onTop ? "on top" : "not on top"); }

    // Also what the main window hears of the save.
    void Log(const std::string& entry) {
        log.push_back(entry);
        if (onEffect)
            onEffect(entry);
    }
};

class OptionsRig {
public:
    FakeServices fakes;
    Program program{fakes.services()};
    RecordingEffects effects;
    std::array<MemoryControls, kOptionsPageCount> pages;
    std::optional<OptionsWindow> window;

    explicit OptionsRig(std::filesystem::path programDirectory) {
        program.paths = {std::move(programDirectory), {}};
        Wire(pages[0], {{IDC_GEN_NEGOTIATION_SPIN, IDC_GEN_NEGOTIATION},
                        {IDC_GEN_DURATION_ADJUST_SPIN, IDC_GEN_DURATION_ADJUST},
                        {IDC_GEN_HANGUP_LEAD_SPIN, IDC_GEN_HANGUP_LEAD}});
        Wire(pages[1], {{IDC_MONP_LIMIT_SPIN, IDC_MONP_LIMIT_UNITS},
                        {IDC_MONP_INTERVAL_SPIN, IDC_MONP_INTERVAL}});
        for (int index = 0; index < kOptionsPageCount; ++index)
            pages[static_cast<size_t>(index)].onTextChanged = [this, index](int id) {
                if (OptionsPage* page = window ? window->page(index) : nullptr)
                    page->OnTextChanged(id);
            };
    }

    SettingsBlock& image() { return program.ledger.settings; }
    MemoryControls& general() { return pages[0]; }
    MemoryControls& monitor() { return pages[1]; }

    // The window's opening: every page made and loaded, in page order.
    void Open() {
        window.emplace(program, effects);
        for (int index = 0; index < kOptionsPageCount; ++index)
            window->CreatePage(index, pages[static_cast<size_t>(index)],
                               static_cast<WindowRef>(500 + index));
    }

    // The user types `text` into an edit of page `index`.
    void Type(int index, int id, std::string_view text) {
        pages[static_cast<size_t>(index)].setText(id, text);
    }
    // The user clicks a check box (or a button) of page `index`.
    void Click(int index, int id) {
        MemoryControls& page = pages[static_cast<size_t>(index)];
        page.setChecked(id, !page.checked(id));
        window->page(index)->OnClick(id);
    }
    void Press(int index, int id) { window->page(index)->OnClick(id); }

private:
    static void Wire(MemoryControls& page, std::initializer_list<std::pair<int, int>> buddies) {
        for (const auto& [spinner, buddy] : buddies)
            page.setBuddy(spinner, buddy);
    }
};

} // namespace taryfon::testing

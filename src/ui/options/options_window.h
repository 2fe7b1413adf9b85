#pragma once
// The options window's rules, apart from the window itself: its nine pages in tree order
// with their templates and captions, the page shown, and the save of every page into the
// settings image. What the save changes at once in the other windows goes through
// `OptionsEffects`; the pages are made over the controls the window gives them.

#include "platform/controls.h"
#include "ui/options/options_page.h"

#include <array>
#include <memory>
#include <string>

namespace taryfon {

class Program;

constexpr int kOptionsPageCount = 9;

struct OptionsPageEntry {
    // CP1250.
    std::string treeText;
    int templateId = 0;
    // CP1250: the window's caption while the page is shown.
    std::string caption;
};

// In tree order: "Ogólne", "Monitor", "Lista", "Opłaty", "Pakiety", "AntyDialer",
// "AutoStart", "Kolumny", "Budżet".
const std::array<OptionsPageEntry, kOptionsPageCount>& OptionsPageTable();

// The save's changes to the other windows, applied at once.
class OptionsEffects {
public:
    virtual ~OptionsEffects() = default;
    // The monitor window into the top-most layer or out of it, not moved or resized.
    virtual void SetMonitorOnTop(bool onTop) = 0;
};

class OptionsWindow {
public:
    OptionsWindow(Program& program, OptionsEffects& effects);
    ~OptionsWindow();
    OptionsWindow(const OptionsWindow&) = delete;
    OptionsWindow& operator=(const OptionsWindow&) = delete;

    // Makes page `index` over its controls and loads it from the image. The page is kept
    // (and `page(index)` finds it) before it loads, as the load raises its notifications.
    OptionsPage& CreatePage(int index, Controls& controls, WindowRef pageWindow);
    // Null for a page not made, or an index out of range.
    OptionsPage* page(int index);

    // The tree selected page `index`; returns the caption to show (CP1250).
    const std::string& SelectPage(int index);
    int currentPage() const { return currentPage_; }
    // The page `step` entries from the shown one in tree order, round past either end (the
    // keys that turn the pages).
    int PageAfter(int step) const;

    // "OK" on any page: every page into the image in page order, the three settings of
    // immediate effect, the Run value, and the settings file; refused while a connection
    // is timed.
    void SaveOptions();

private:
    void AfterPageStored(int index);
    void WriteRunValue();

    Program& program_;
    OptionsEffects& effects_;
    std::array<std::unique_ptr<OptionsPage>, kOptionsPageCount> pages_;
    int currentPage_ = 0;
};

} // namespace taryfon

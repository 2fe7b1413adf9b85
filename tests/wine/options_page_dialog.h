/*
 * Hosts one options page on real controls and lets a test reach the page's logic and the fakes it
 * talks to. Create makes the parent window and then the dialog; as the dialog initialises, OnInit
 * wraps its controls, has the page built and loads the settings into it. From then on commands and
 * notifications go to that page. The settings block is held by reference and must outlive the
 * dialog.
 */
#pragma once
// An options page from its template, as a child of a plain window, with its notifications
// passed to the page's logic the way the options window passes them.

#include "support/fakes.h"
#include "ui/options/options_pages.h"
#include "ui/win32/dialog.h"
#include "ui/win32/options_window.h"
#include "wine_support.h"

#include <functional>
#include <memory>

namespace taryfon::testing {

using PageMaker = std::function<std::unique_ptr<OptionsPage>(const OptionsPageContext&)>;

class OptionsPageDialog : public Dialog {
public:
    OptionsPageDialog(SettingsBlock& image, PageMaker make, int currentUserNumber = 0,
                      std::optional<std::string> logonName = std::nullopt)
        : image_(image), make_(std::move(make)), currentUserNumber_(currentUserNumber),
          logonName_(std::move(logonName)) {}
    // The windows go here, child first, while page_ and controls_ still exist for messages sent
    // during destruction.
    ~OptionsPageDialog() override {
        if (handle())
            DestroyWindow(handle());
        if (parent_)
            DestroyWindow(parent_);
    }

    // The page's template inside a plain top-level window of the options window's size.
    bool Create(int templateId, bool visible = false) {
        InitControlsOnce();
        parent_ = CreateWindowExW(0, L"Static", L"Ustawienia", WS_OVERLAPPED | WS_CAPTION, 0, 0,
                                  402, 340, nullptr, nullptr, ThisModule(), nullptr);
        if (!parent_ || !CreateModeless(ThisModule(), templateId, parent_))
            return false;
        SetWindowPos(handle(), nullptr, 100, 0, 290, 300, SWP_NOZORDER);
        if (visible) {
            ShowWindow(parent_, SW_SHOW);
            ShowWindow(handle(), SW_SHOW);
        }
        return true;
    }

    // Valid after a successful Create; before that there is no page to refer to.
    OptionsPage& page() { return *page_; }
    RecordingMessageBoxes messages;
    ScriptedFileDialogs fileDialogs;
    RecordingSound sound;

protected:
    bool OnInit() override {
        controls_ = std::make_unique<Win32Controls>(handle());
        OptionsPageContext context{*controls_,  image_, messages,
                                   fileDialogs, sound,  reinterpret_cast<WindowRef>(handle())};
        context.currentUserNumber = currentUserNumber_;
        context.logonName = logonName_;
        page_ = make_(context);
        // Loaded once page_ is set, so notifications caused by filling the controls already reach
        // the page.
        page_->Load();
        return true;
    }
    bool OnCommand(int id, int code, HWND) override {
        // Commands that arrive before OnInit has made the page count as not handled.
        return page_ && PassCommandToPage(*page_, id, code);
    }
    bool OnNotify(const NMHDR& header, LRESULT& result) override {
        return page_ && PassNotifyToPage(*page_, header, result);
    }

private:
    SettingsBlock& image_;
    PageMaker make_;
    int currentUserNumber_;
    std::optional<std::string> logonName_;
    HWND parent_ = nullptr;
    std::unique_ptr<Win32Controls> controls_;
    std::unique_ptr<OptionsPage> page_;
};

} // namespace taryfon::testing

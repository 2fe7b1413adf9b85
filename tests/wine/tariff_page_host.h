#pragma once
// An options page from its template as a child of a plain window, its notifications passed
// to the page as the options window passes them: what the Win32 tests of the charges and
// packages pages and their screenshots need before the options window holds them.

#include "support/fakes.h"
#include "ui/options_page.h"
#include "ui/win32/dialog.h"

#include <functional>
#include <memory>

namespace taryfon::testing {

class PageHost : public Dialog {
public:
    using Maker = std::function<std::unique_ptr<OptionsPage>(const OptionsPageContext&)>;

    PageHost(Maker make, SettingsBlock& image) : make_(std::move(make)), image_(image) {}

    OptionsPage* page() { return page_.get(); }
    RecordingMessageBoxes messages;

protected:
    bool OnInit() override {
        controls_ = std::make_unique<Win32Controls>(handle());
        page_ = make_({*controls_, image_, messages, fileDialogs_, sound_,
                       reinterpret_cast<WindowRef>(handle())});
        page_->Load();
        return true;
    }
    bool OnCommand(int id, int code, HWND) override {
        if (!page_)
            return false;
        switch (code) {
        case BN_CLICKED:
            page_->OnClick(id);
            return true;
        case EN_CHANGE:
            page_->OnTextChanged(id);
            return true;
        case EN_KILLFOCUS:
            page_->OnFocusLost(id);
            return true;
        }
        return false;
    }

private:
    Maker make_;
    SettingsBlock& image_;
    ScriptedFileDialogs fileDialogs_;
    RecordingSound sound_;
    std::unique_ptr<Win32Controls> controls_;
    std::unique_ptr<OptionsPage> page_;
};

} // namespace taryfon::testing

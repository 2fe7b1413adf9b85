#pragma once
// One page of the options window: its rules by control id, against its own controls. The
// Win32 page dialog only passes its notifications on; "OK" (1211) and "Anuluj" (1212) belong
// to the window and never reach a page.

#include "core/settings.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/sound.h"

#include <filesystem>
#include <optional>
#include <string>

namespace taryfon {

class BudgetWatch;

// What a page works with. The image is the program's settings: most pages only read it
// while they load and write their fields in `Store`; a few write fields of it at once.
struct OptionsPageContext {
    Controls& controls;
    SettingsBlock& image;
    MessageBoxes& messages;
    FileDialogs& fileDialogs;
    Sound& sound;
    // The page's own window, as the owner of its message boxes and file dialogs.
    WindowRef owner = 0;
    // Who runs the program: the user start-up recognised (0: none) and the logon name
    // (CP1250; nothing when the system gave none).
    int currentUserNumber = 0;
    std::optional<std::string> logonName = std::nullopt;
    // The folder of the running program, where a file dialog first looks.
    std::filesystem::path programDirectory = {};
    // The budget and its file, which the Budget page edits instead of the image.
    BudgetWatch* budget = nullptr;
};

class OptionsPage {
public:
    explicit OptionsPage(const OptionsPageContext& context) : context_(context) {}
    virtual ~OptionsPage() = default;
    OptionsPage(const OptionsPage&) = delete;
    OptionsPage& operator=(const OptionsPage&) = delete;

    // The page was created: its controls and its copies from the image. Text changes raised
    // meanwhile see `loading()` true: they store only into the shown field's copy and open
    // no message box.
    void Load() {
        loading_ = true;
        LoadControls();
        loading_ = false;
    }

    // A button, check box or radio button was clicked.
    virtual void OnClick(int /*id*/) {}
    // An edit's text changed (typed, pasted or set).
    virtual void OnTextChanged(int /*id*/) {}
    // An edit lost the keyboard focus.
    virtual void OnFocusLost(int /*id*/) {}
    // A list box's selection changed by the user.
    virtual void OnSelectionChanged(int /*id*/) {}
    // An up-down is about to step by `delta` from `position`. True: the page took the step
    // itself and the up-down must not move.
    virtual bool OnSpinnerStep(int /*id*/, int /*position*/, int /*delta*/) { return false; }

    // The page's part of the save: its controls and copies into `image`.
    virtual void Store(SettingsBlock& image) = 0;

protected:
    virtual void LoadControls() = 0;
    bool loading() const { return loading_; }

    Controls& controls() { return context_.controls; }
    SettingsBlock& image() { return context_.image; }
    const OptionsPageContext& context() const { return context_; }

private:
    OptionsPageContext context_;
    bool loading_ = false;
};

} // namespace taryfon

#pragma once
// The About box 109 "INFO - Taryfon": the product's name, version and systems, and three
// link labels that turn red under the pointer and open their target through the shell.

#include "platform/shell.h"
#include "ui/main/about_links.h"
#include "ui/win32/dialog.h"

namespace taryfon {

class AboutBox : public Dialog {
public:
    explicit AboutBox(Shell& shell) : shell_(shell) {}

    // Runs the box modally over `owner` until either "OK", Escape or the close box ends it.
    INT_PTR Run(HINSTANCE instance, HWND owner);

protected:
    bool OnInit() override;
    void OnOk() override { Close(); }
    void OnCancel() override { Close(); }
    void OnClose() override { Close(); }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void Close();
    void AttachLinks();
    void SetFonts();
    void OnPointerOverBox();
    INT_PTR LinkColours(HDC dc, HWND control);

    static LRESULT CALLBACK LinkProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR subclass, DWORD_PTR box);
    bool OnLinkMessage(HWND label, UINT message);

    Shell& shell_;
    HWND owner_ = nullptr;
    HCURSOR hand_ = nullptr;
};

// The About box over the main window (command 3007 and the menu's 1503).
void RunAboutBox(HINSTANCE instance, HWND owner, Shell& shell);

// A link label's marks, kept with the label.
LinkState LinkStateOf(HWND label);

} // namespace taryfon

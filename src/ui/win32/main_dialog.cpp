#include "ui/win32/main_dialog.h"

#include "res/resource.h"

namespace taryfon {

bool MainDialog::OnInit() {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle(), GWLP_HINSTANCE));
    auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_IDLE), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    CentreOnDesktop();
    if (opened_) {
        opened_(handle());
    }
    return true;
}

void MainDialog::OnClose() {
    End(0);
}

void MainDialog::CentreOnDesktop() {
    RECT desktop{};
    RECT window{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(handle(), &window);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    SetWindowPos(handle(), nullptr, (desktop.right - desktop.left - width) / 2,
                 (desktop.bottom - desktop.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR RunMainDialog(HINSTANCE instance, std::function<void(HWND)> opened) {
    MainDialog dialog(std::move(opened));
    return dialog.RunModal(instance, IDD_MAIN, nullptr);
}

} // namespace taryfon

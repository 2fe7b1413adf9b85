/*
 * Builds the toolbar window and the single bitmap its button pictures are drawn from. SetUp asks
 * for a strip, which comes from the user's picture file or else the program's resource, has its
 * background painted, and is scaled to the window's picture size before the control receives it.
 * The Toolbar object owns both the window and the bitmap, and the window must go first. Tooltip
 * texts are not given to the buttons: the control asks for them by notification, and
 * AnswerToolbarTooltip looks them up by command id.
 */
#include "ui/win32/toolbar.h"

#include "core/file_io.h"
#include "platform/win32/wide.h"
#include "res/resource.h"
#include "ui/main/toolbar_buttons.h"
#include "ui/win32/kit/layout.h"

#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace taryfon {

namespace {

constexpr wchar_t kPictureFile[] = L"taryfon.bmp";
constexpr wchar_t kToolbarText[] = L"Taryfon ver 0.8b6";
// Nothing a toolbar strip needs is larger; a bigger file or picture is not one.
constexpr DWORD kLargestPictureFile = 16u << 20;
constexpr int kLargestPictureSide = 8192;

// The file's bytes in movable global memory, as the picture loader's stream wants them;
// null for a file that cannot be read, is empty, or is larger than any strip.
HGLOBAL ReadIntoGlobal(const std::filesystem::path& path, DWORD& size) {
    // This early check spares reading a huge file. The same limits are tested again on the bytes
    // actually read, because the file can change between the two steps.
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error || length == 0 || length > kLargestPictureFile)
        return nullptr;
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    const bool read = ReadFileChunks(path, [&](std::span<const uint8_t> chunk) {
        // The room left is compared rather than a sum, so nothing can overflow; bytes never
        // exceeds the limit, so the subtraction cannot wrap either. Once set, the flag stays set
        // and later chunks are ignored.
        tooLarge = tooLarge || chunk.size() > kLargestPictureFile - bytes.size();
        if (!tooLarge)
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    });
    if (!read || tooLarge || bytes.empty())
        return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* target = memory ? GlobalLock(memory) : nullptr;
    if (!target) {
        if (memory)
            GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    // The count of bytes read, not the earlier file length, is what the loader is told; it fits a
    // DWORD because of the 16 MiB limit.
    size = static_cast<DWORD>(bytes.size());
    return memory;
}

// The caller owns the returned picture and must Release it; null stands for every kind of failure,
// from a missing file to an unknown format.
IPicture* LoadPictureFile(const std::filesystem::path& path) {
    DWORD size = 0;
    HGLOBAL memory = ReadIntoGlobal(path, size);
    if (!memory)
        return nullptr;
    IStream* stream = nullptr;
    // TRUE gives the memory to the stream, which frees it on its last Release. Only when no stream
    // was made does the memory still have to be freed here.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    IPicture* picture = nullptr;
    if (FAILED(OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&picture))))
        picture = nullptr;
    stream->Release();
    return picture;
}

// The picture drawn at its natural size (its size in hundredths of a millimetre at the
// screen's pixels per logical inch) into a new bitmap compatible with the screen.
HBITMAP RenderAtNaturalSize(IPicture& picture) {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (FAILED(picture.get_Width(&width)) || FAILED(picture.get_Height(&height)))
        return nullptr;
    WindowDc screen(nullptr);
    // A width of 2540, which is one inch, comes to 96 pixels on a screen with 96 pixels per inch.
    const int pixelsWide = HimetricToPixels(width, GetDeviceCaps(screen.get(), LOGPIXELSX));
    const int pixelsHigh = HimetricToPixels(height, GetDeviceCaps(screen.get(), LOGPIXELSY));
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kLargestPictureSide ||
        pixelsHigh > kLargestPictureSide)
        return nullptr;
    Bitmap bitmap(CreateCompatibleBitmap(screen.get(), pixelsWide, pixelsHigh));
    if (!bitmap)
        return nullptr;
    MemoryDc memory(screen.get());
    Selection selected(memory.get(), bitmap.get());
    // The picture's own y axis points up and the bitmap's points down, so the source starts at its
    // full height and runs by minus that height. With 0 and height the image would come out upside
    // down.
    if (FAILED(picture.Render(memory.get(), 0, 0, pixelsWide, pixelsHigh, 0, height, width, -height,
                              nullptr)))
        return nullptr;
    return bitmap.Release();
}

HBITMAP LoadUserStrip(const std::filesystem::path& programDirectory) {
    IPicture* picture = LoadPictureFile(programDirectory / kPictureFile);
    if (!picture)
        return nullptr;
    HBITMAP bitmap = RenderAtNaturalSize(*picture);
    picture->Release();
    return bitmap;
}

// The region of (1, 1)'s colour, from (1, 1), in the button-face colour.
void PaintBackground(HBITMAP strip) {
    // The fill uses the brush selected in the device context and stops at the first pixel of
    // another colour. Areas of the background colour that a drawing encloses are therefore not
    // reached and keep their colour.
    MemoryDc memory(nullptr);
    Selection selectedStrip(memory.get(), strip);
    Brush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    Selection selectedBrush(memory.get(), face.get());
    ExtFloodFill(memory.get(), 1, 1, GetPixel(memory.get(), 1, 1), FLOODFILLSURFACE);
}

// Needs a toolbar created with TBSTYLE_TOOLTIPS; without a tooltip control there is nothing to
// set. The delays are milliseconds in the low word.
void SetTipDelays(HWND toolbar) {
    auto tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (!tips)
        return;
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(kToolbarTipInitialDelayMs, 0));
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(kToolbarTipReshowDelayMs, 0));
}

void AddButtons(HWND toolbar) {
    for (const ToolbarEntry& entry : ToolbarEntries()) {
        TBBUTTON button{};
        // For a separator this field is a width, not a picture index, and 0 leaves the width to
        // the control.
        button.iBitmap = entry.separator ? 0 : entry.picture;
        button.idCommand = entry.separator ? 0 : entry.commandId;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = entry.separator ? BTNS_SEP : BTNS_BUTTON;
        SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
}

// The wide texts live for the whole run: the tooltip reads them after the answer returns.
const wchar_t* WideTooltip(int commandId) {
    // Built once, on the first request, and not changed afterwards, so the pointers handed out
    // stay valid. Separators get no entry, and an id that is not found gives null.
    static const std::map<int, std::wstring> texts = [] {
        std::map<int, std::wstring> wide;
        for (const ToolbarEntry& entry : ToolbarEntries()) {
            if (!entry.separator)
                wide[entry.commandId] = Wide(ToolbarTooltip(entry.commandId));
        }
        return wide;
    }();
    auto found = texts.find(commandId);
    return found == texts.end() ? nullptr : found->second.c_str();
}

// Picture k of `strip`, at columns 45k .. 45k + 44, stretched to columns
// width k .. width k + width - 1 of `scaled`; pixels copied, not blended, so the face
// colour painted into the background stays one colour.
void StretchPictures(HBITMAP strip, HBITMAP scaled, SIZE from, SIZE to) {
    MemoryDc source(nullptr);
    Selection selectedSource(source.get(), strip);
    MemoryDc target(nullptr);
    Selection selectedTarget(target.get(), scaled);
    SetStretchBltMode(target.get(), COLORONCOLOR);
    // Each picture is stretched by itself so that it starts exactly at its own multiple of the new
    // width. A strip 400 wide holds 9 pictures; at a new width of 68, one stretch of the whole to
    // 612 would shift them, as 612 / 400 is more than 68 / 45.
    for (int k = 0; k * kToolbarPictureWidth < from.cx; ++k) {
        // The last picture may be cut short: for 400 columns, k = 8 leaves 400 - 360 = 40, drawn
        // 40 x 68 / 45 = 60 columns wide.
        const int width = std::min<int>(kToolbarPictureWidth, from.cx - k * kToolbarPictureWidth);
        StretchBlt(target.get(), k * to.cx, 0, MulDiv(width, to.cx, kToolbarPictureWidth), to.cy,
                   source.get(), k * kToolbarPictureWidth, 0, width, from.cy, SRCCOPY);
    }
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace

SIZE ToolbarPictureSize(const Layout& layout) {
    return SIZE{layout.Pixels(kToolbarPictureWidth), layout.Pixels(kToolbarPictureHeight)};
}

// Takes over the strip and returns the handle to use instead, which may be the same one. Null
// stays null, and if the new bitmap cannot be made the old one is still deleted and null is
// returned.
HBITMAP ScaleToolbarStrip(HBITMAP strip, SIZE picture) {
    if (!strip || (picture.cx == kToolbarPictureWidth && picture.cy == kToolbarPictureHeight))
        return strip;
    const SIZE from = BitmapSize(strip);
    // Rounded up so that a partial last picture gets a full place: (400 + 44) / 45 = 9.
    const int pictures = (from.cx + kToolbarPictureWidth - 1) / kToolbarPictureWidth;
    WindowDc screen(nullptr);
    HBITMAP scaled = CreateCompatibleBitmap(screen.get(), pictures * picture.cx,
                                            MulDiv(from.cy, picture.cy, kToolbarPictureHeight));
    if (scaled)
        StretchPictures(strip, scaled, from,
                        SIZE{picture.cx, MulDiv(from.cy, picture.cy, kToolbarPictureHeight)});
    DeleteObject(strip);
    return scaled;
}

HBITMAP LoadToolbarStrip(HINSTANCE instance, const std::filesystem::path& programDirectory) {
    HBITMAP strip = LoadUserStrip(programDirectory);
    // The resource is loaded at its stored size, and both sources go through the same background
    // painting.
    if (!strip)
        strip = static_cast<HBITMAP>(
            LoadImageW(instance, MAKEINTRESOURCEW(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, 0));
    if (strip)
        PaintBackground(strip);
    return strip;
}

// The system hands the notification in writable memory; the dialog passes it on as const.
bool AnswerToolbarTooltip(const NMHDR& header) {
    // For a toolbar's tooltip, idFrom is the command id of the button under the pointer.
    const int commandId = static_cast<int>(header.idFrom);
    if (header.code == TTN_GETDISPINFOA) {
        const char* text = ToolbarTooltip(commandId);
        if (!text)
            return false;
        auto& info = const_cast<NMTTDISPINFOA&>(reinterpret_cast<const NMTTDISPINFOA&>(header));
        // A null instance tells the control that lpszText points to a text and is not a resource
        // id.
        info.hinst = nullptr;
        info.lpszText = const_cast<char*>(text);
        return true;
    }
    if (header.code == TTN_GETDISPINFOW) {
        const wchar_t* text = WideTooltip(commandId);
        if (!text)
            return false;
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        info.hinst = nullptr;
        info.lpszText = const_cast<wchar_t*>(text);
        return true;
    }
    return false;
}

Toolbar::~Toolbar() {
    Destroy();
}

HWND Toolbar::SetUp(HWND mainWindow, HINSTANCE instance,
                    const std::filesystem::path& programDirectory) {
    Destroy();
    const SIZE picture = ToolbarPictureSize(Layout(mainWindow));
    // The strip may be null here; the toolbar is then built without pictures, but its buttons and
    // tooltips still work.
    strip_.Reset(ScaleToolbarStrip(LoadToolbarStrip(instance, programDirectory), picture));
    window_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, kToolbarText,
                              WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT, 0, 0, 500,
                              40, mainWindow, nullptr, instance, nullptr);
    if (!window_)
        return nullptr;
    // The control must know the size of TBBUTTON before it is given bitmaps or buttons, and the
    // picture size before it is given the bitmap.
    SendMessageW(window_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SetTipDelays(window_);
    SendMessageW(window_, TB_SETBITMAPSIZE, 0, MAKELPARAM(picture.cx, picture.cy));
    if (strip_) {
        // With a null instance the second member is a bitmap handle. The control goes on using
        // that bitmap, so strip_ has to keep it alive as long as the window.
        TBADDBITMAP pictures{nullptr, reinterpret_cast<UINT_PTR>(strip_.get())};
        SendMessageW(window_, TB_ADDBITMAP, kToolbarRegisteredPictures,
                     reinterpret_cast<LPARAM>(&pictures));
    }
    SendMessageW(window_, TB_SETBUTTONSIZE, 0, MAKELPARAM(picture.cx, picture.cy));
    AddButtons(window_);
    return window_;
}

void Toolbar::Fit() {
    if (window_)
        SendMessageW(window_, TB_AUTOSIZE, 0, 0);
}

// The strip outlives the toolbar that shows it.
void Toolbar::Destroy() {
    if (window_)
        DestroyWindow(window_);
    // Clearing the handle makes a second Destroy, or Fit without a toolbar, do nothing.
    window_ = nullptr;
    strip_.Reset();
}

} // namespace taryfon

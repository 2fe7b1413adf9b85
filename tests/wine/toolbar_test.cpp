// The main window's toolbar built over the main window's template: its buttons in order,
// picture size, tooltip delays and texts, the user's own "taryfon.bmp" and the background
// painted in the button-face colour.

#include "core/cp1250.h"
#include "res/resource.h"
#include "ui/win32/dialog.h"
#include "ui/win32/toolbar.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::ThisModule;

namespace fs = std::filesystem;

// The main window's template with the toolbar wired as the main window wires it.
class ToolbarHost : public Dialog {
public:
    // The path is kept because the toolbar is not built here but in OnInit, once the dialog's
    // window exists to be its parent.
    explicit ToolbarHost(fs::path directory) : directory_(std::move(directory)) {}
    Toolbar toolbar;

protected:
    bool OnInit() override {
        toolbar.SetUp(handle(), ThisModule(), directory_);
        return true;
    }
    // Tooltip requests reach the toolbar's parent as WM_NOTIFY, so the dialog has to pass them on
    // for the buttons to have any text.
    bool OnNotify(const NMHDR& header, LRESULT&) override { return AnswerToolbarTooltip(header); }

private:
    fs::path directory_;
};

// A 24-bit bottom-up picture file, every pixel from `colour(x, y)` as 0x00RRGGBB.
template <typename Colour>
void WriteBmp(const fs::path& path, int width, int height, Colour colour) {
    // Each row of a bitmap file is padded to a multiple of 4 bytes: 405 pixels take 1215 bytes,
    // rounded up to 1216.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes * height);
    // The pixels start after a 14-byte file header and a 40-byte info header. Zero filling also
    // sets the fields not written below, among them the compression field, where 0 means plain
    // RGB, and the padding of each row.
    std::vector<uint8_t> file(54 + imageBytes, 0);
    // Writes the value low byte first, one byte at a time, because offsets such as 2 and 10 are
    // not aligned for a 32-bit store.
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A positive height declares the rows bottom-up, which the pixel loop below has to match.
    put32(22, static_cast<uint32_t>(height));
    // One plane and 24 bits per pixel are 16-bit fields; their high bytes are already zero.
    file[26] = 1;
    file[28] = 24;
    put32(34, imageBytes);
    // 2835 pixels per metre is about 72 dots per inch, across and down.
    put32(38, 2835);
    put32(42, 2835);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = colour(x, y);
            // Row 0 of the picture goes last in the file: with 35 rows of 1216 bytes it starts at
            // 54 + 34 * 1216 = 41398.
            const size_t at = 54 + static_cast<size_t>((height - 1 - y) * rowBytes + x * 3);
            // The file holds blue, green, red, so the low byte of 0x00RRGGBB comes first.
            file[at] = static_cast<uint8_t>(rgb);
            file[at + 1] = static_cast<uint8_t>(rgb >> 8);
            file[at + 2] = static_cast<uint8_t>(rgb >> 16);
        }
    }
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the caller loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

// Reads through a memory context of its own. The bitmap must not be selected into another context
// at the time, as GDI allows it in only one.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    COLORREF pixel = GetPixel(dc, x, y);
    // Putting the old bitmap back frees this one, so that the caller can delete it afterwards.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return pixel;
}

SIZE SizeOf(HBITMAP bitmap) {
    // Zeroed first, so a bitmap that cannot be queried reports 0 x 0 and fails the size checks.
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

// Pixel (x, y) of picture `index` of the toolbar's pictures, drawn on its own.
COLORREF ToolbarPicturePixel(HWND toolbar, int index, int x, int y) {
    // The list is only borrowed from the toolbar and is not destroyed here.
    auto pictures = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, not from the memory one: a new memory context holds a
    // monochrome bitmap, and a canvas compatible with it would lose the colours. The point asked
    // for must lie within these 45 x 35 pixels.
    HBITMAP canvas = CreateCompatibleBitmap(screen, 45, 35);
    HGDIOBJ previous = SelectObject(dc, canvas);
    ImageList_Draw(pictures, index, dc, 0, 0, ILD_NORMAL);
    COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

// A COLORREF has red in its low byte, so this is 0x0000FF, while WriteBmp takes the same red as
// 0xFF0000.
constexpr COLORREF kRedPixel = RGB(255, 0, 0);

// Gives each test an empty picture folder. A test that wants its own picture writes it before
// Open, since the toolbar is built inside Open.
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps two runs at the same time out of each other's folder.
        directory = fs::path(temp) / ("taryfon-toolbar-" + std::to_string(GetCurrentProcessId()));
        // Clears what an earlier run with the same id may have left; a folder that does not exist
        // is no error.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override {
        host.reset();
        fs::remove_all(directory);
    }
    // CreateModeless runs OnInit, which builds the toolbar, so its handle can be returned at once.
    // Null means the window was not created; the host stays alive until TearDown.
    HWND Open() {
        host = std::make_unique<ToolbarHost>(directory);
        HWND window = host->CreateModeless(ThisModule(), IDD_MAIN, nullptr);
        return window ? host->toolbar.handle() : nullptr;
    }
    // Red over picture 3 (columns 135..179) from row 5 to row 29, white elsewhere.
    void WriteRedFourthPicture() {
        // Nine pictures of 45 columns make 405, and picture 3 covers 3 * 45 = 135 up to, but not
        // including, 180.
        WriteBmp(directory / "taryfon.bmp", 405, 35, [](int x, int y) -> uint32_t {
            return x >= 135 && x < 180 && y >= 5 && y < 30 ? 0xFF0000 : 0xFFFFFF;
        });
    }

    fs::path directory;
    std::unique_ptr<ToolbarHost> host;
};

TEST_F(ToolbarTest, NineButtonsBetweenTwoSeparatorsInOrder) {
    HWND toolbar = Open();
    ASSERT_NE(toolbar, nullptr);
    wchar_t className[64] = {};
    GetClassNameW(toolbar, className, 64);
    EXPECT_STREQ(className, L"ToolbarWindow32");
    wchar_t text[64] = {};
    GetWindowTextW(toolbar, text, 64);
    EXPECT_STREQ(text, L"Taryfon ver 0.8b6");
    EXPECT_EQ(GetParent(toolbar), host->handle());
    const LONG style = GetWindowLongW(toolbar, GWL_STYLE);
    // Only these four styles are compared; other bits may be set as well.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT),
              WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT);

    // For a separator only the flag counts; its picture and id here are placeholders.
    struct Expected {
        bool separator;
        int picture;
        int id;
    };
    // The pictures run from 0 to 8 in strip order, but the ids do not: 3008 stands between 3003
    // and 3004.
    const Expected expected[] = {{true, 0, 0},     {false, 0, 3001}, {false, 1, 3002},
                                 {false, 2, 3003}, {false, 3, 3008}, {false, 4, 3004},
                                 {false, 5, 3005}, {false, 6, 3006}, {false, 7, 3007},
                                 {true, 0, 0},     {false, 8, 3018}};
    // Separators count as buttons too: nine buttons and two separators. A wrong count stops the
    // test before the loop asks for positions that do not exist.
    ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        TBBUTTON button{};
        ASSERT_TRUE(SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, expected[i].separator);
        // In a separator iBitmap gives a width, not a picture, so there is nothing more to
        // compare.
        if (expected[i].separator)
            continue;
        EXPECT_EQ(button.idCommand, expected[i].id);
        EXPECT_EQ(button.iBitmap, expected[i].picture);
        EXPECT_EQ(button.fsState & TBSTATE_ENABLED, TBSTATE_ENABLED);
    }
}

TEST_F(ToolbarTest, PicturesOf45By35AndTheTipDelays) {
    HWND toolbar = Open();
    ASSERT_NE(toolbar, nullptr);
    auto pictures = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(pictures, nullptr);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(pictures, &width, &height);
    // 45 x 35 at 96 dots per inch, at the screen's.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // MulDiv rounds to the nearest: at 144 dots per inch 45 gives 67.5, so 68, and 35 gives 52.5,
    // so 53.
    EXPECT_EQ(width, MulDiv(45, dpi, 96));
    EXPECT_EQ(height, MulDiv(35, dpi, 96));
    // The buttons name pictures 0 to 8, so nine is the least that serves them.
    EXPECT_GE(ImageList_GetImageCount(pictures), 9);

    auto tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    // In milliseconds: the wait before the first tip, then the wait when the pointer moves on to
    // another button.
    EXPECT_EQ(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 1000);
}

// What the toolbar's tooltip shows for a button: it asks the main window.
std::wstring TipOf(HWND toolbar, int commandId) {
    auto tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    wchar_t buffer[256] = {};
    TOOLINFOW tool{};
    // The tooltip control goes by this size to know the structure's layout, so it is set before
    // the message is sent.
    tool.cbSize = sizeof(tool);
    tool.hwnd = toolbar;
    // A button's tool is identified by the toolbar's window together with the button's command id.
    tool.uId = static_cast<UINT_PTR>(commandId);
    tool.lpszText = buffer;
    SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return buffer;
}

TEST_F(ToolbarTest, TheTooltipOfEachButtonComesFromTheMainWindow) {
    HWND toolbar = Open();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(TipOf(toolbar, IDM_TB_HELP), L"Pomoc - wy\u015bwietla plik pomocy");
    EXPECT_EQ(TipOf(toolbar, IDM_TB_ADD),
              L"Dodaje nowe po\u0142\u0105czenie do listy, w polu id pojawi si\u0119 znak +");
    EXPECT_EQ(TipOf(toolbar, IDM_TB_INFO), L"Info - informacje o programie");
}

TEST(ToolbarTooltipAnswer, TheAnsiRequestGetsTheCp1250TextAndOtherIdsNone) {
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_GETDISPINFOA;
    info.hdr.idFrom = IDM_TB_HELP;
    // Only the header is passed, but it is the first member of the larger structure, so the answer
    // can be written to lpszText behind it.
    ASSERT_TRUE(AnswerToolbarTooltip(info.hdr));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(Cp1250ToUtf8(info.lpszText), "Pomoc - wyświetla plik pomocy");

    for (UINT code : {TTN_GETDISPINFOA, TTN_GETDISPINFOW}) {
        // The wide structure serves both codes: lpszText is at the same offset in each, and the
        // wide text array is the larger one.
        NMTTDISPINFOW other{};
        other.hdr.code = code;
        other.hdr.idFrom = IDC_MAIN_DETAILS;
        EXPECT_FALSE(AnswerToolbarTooltip(other.hdr));
        EXPECT_EQ(other.lpszText, nullptr);
    }
    // A known button id with another notification code. Nothing follows this header in memory, so
    // the code has to be checked before any text field is touched.
    NMHDR click{nullptr, IDM_TB_HELP, NM_CLICK};
    EXPECT_FALSE(AnswerToolbarTooltip(click));
}

TEST_F(ToolbarTest, TheUsersOwnPictureReplacesTheBuiltInStrip) {
    WriteRedFourthPicture();
    HWND toolbar = Open();
    ASSERT_NE(toolbar, nullptr);
    // Point (20, 15) of picture 3 is column 155 of the strip, inside the red; in picture 2 it is
    // column 110, outside it.
    EXPECT_EQ(ToolbarPicturePixel(toolbar, 3, 20, 15), kRedPixel);
    EXPECT_NE(ToolbarPicturePixel(toolbar, 2, 20, 15), kRedPixel);

    HBITMAP strip = LoadToolbarStrip(ThisModule(), directory);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(SizeOf(strip).cx, 405);
    EXPECT_EQ(SizeOf(strip).cy, 35);
    EXPECT_EQ(PixelOf(strip, 150, 15), kRedPixel);
    // The strip loaded by this direct call belongs to the test, which deletes it.
    DeleteObject(strip);
}

TEST_F(ToolbarTest, WithoutAReadablePictureFileTheBuiltInStripIsUsed) {
    HBITMAP builtIn = LoadToolbarStrip(ThisModule(), directory);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(SizeOf(builtIn).cx, 405);
    EXPECT_EQ(SizeOf(builtIn).cy, 35);
    // The file has the right first two letters but no valid header after them, so it can be opened
    // and still not be read as a picture.
    std::ofstream(directory / "taryfon.bmp", std::ios::binary) << "BM not a picture at all";
    HBITMAP fallback = LoadToolbarStrip(ThisModule(), directory);
    ASSERT_NE(fallback, nullptr);
    // The columns fall in pictures 0, 1, 4 and 8, at half height, so both ends and the middle of
    // the strip are compared.
    for (int x : {22, 67, 200, 380})
        EXPECT_EQ(PixelOf(fallback, x, 17), PixelOf(builtIn, x, 17)) << x;
    DeleteObject(builtIn);
    DeleteObject(fallback);
}

// At 144 dots per inch a picture is 68 x 53 pixels: each stands whole in its own place.
TEST_F(ToolbarTest, EachPictureIsStretchedIntoItsOwnPlaceOfTheScaledStrip) {
    // Picture k is grey 20 + 25k with a black first column; picture 0 becomes background.
    auto grey = [](int k) { return static_cast<uint32_t>(20 + 25 * k) * 0x010101u; };
    WriteBmp(directory / "taryfon.bmp", 405, 35,
             [&](int x, int) -> uint32_t { return x % 45 == 0 ? 0 : grey(x / 45); });
    HBITMAP strip = LoadToolbarStrip(ThisModule(), directory);
    ASSERT_NE(strip, nullptr);
    // At the unscaled size the same handle comes back, so there is no second bitmap to delete.
    EXPECT_EQ(ScaleToolbarStrip(strip, SIZE{45, 35}), strip) << "at 96 DPI as it is";
    HBITMAP scaled = ScaleToolbarStrip(strip, SIZE{68, 53});
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(SizeOf(scaled).cx, 9 * 68);
    EXPECT_EQ(SizeOf(scaled).cy, 53);
    // The black columns at 0 and 45 fence in picture 0, so the background fill that starts at (1,
    // 1) colours this picture and no other.
    EXPECT_EQ(PixelOf(scaled, 5, 5), GetSysColor(COLOR_BTNFACE));
    for (int k = 1; k < 9; ++k) {
        SCOPED_TRACE(k);
        const COLORREF own = RGB(20 + 25 * k, 20 + 25 * k, 20 + 25 * k);
        // Checks the first column, a point just past the black line, and the bottom right corner.
        // For picture 1 these are columns 68, 70 and 135; picture 2 starts at 136, so a black
        // pixel at 135 would mean that it had spread over its edge.
        EXPECT_EQ(PixelOf(scaled, 68 * k, 26), RGB(0, 0, 0));
        EXPECT_EQ(PixelOf(scaled, 68 * k + 2, 0), own);
        EXPECT_EQ(PixelOf(scaled, 68 * k + 67, 52), own);
    }
    DeleteObject(scaled);
}

TEST_F(ToolbarTest, TheBackgroundFromPixelOneOneTakesTheButtonFaceColour) {
    // White on both sides of a black line: only the side with (1, 1) is background.
    WriteBmp(directory / "taryfon.bmp", 405, 35,
             [](int x, int) -> uint32_t { return x == 100 ? 0x000000 : 0xFFFFFF; });
    HBITMAP strip = LoadToolbarStrip(ThisModule(), directory);
    ASSERT_NE(strip, nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // With a white button face, painted and unpainted pixels would look the same and the checks
    // below would prove nothing.
    ASSERT_NE(face, RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(strip, 1, 1), face);
    EXPECT_EQ(PixelOf(strip, 0, 0), face);
    EXPECT_EQ(PixelOf(strip, 99, 34), face);
    EXPECT_EQ(PixelOf(strip, 100, 10), RGB(0, 0, 0));
    // Just as white as the left side but cut off by the line: the fill goes by connection, not by
    // colour alone.
    EXPECT_EQ(PixelOf(strip, 101, 1), RGB(255, 255, 255));
    DeleteObject(strip);
}

TEST_F(ToolbarTest, FitsItselfToTheWindowWidthAndABuildAgainReplacesIt) {
    HWND toolbar = Open();
    ASSERT_NE(toolbar, nullptr);
    SetWindowPos(host->handle(), nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
    // The host has no size handler of its own, so the test asks for the fit after resizing.
    host->toolbar.Fit();
    RECT client{};
    RECT bar{};
    GetClientRect(host->handle(), &client);
    GetWindowRect(toolbar, &bar);
    EXPECT_EQ(bar.right - bar.left, client.right);
    EXPECT_GE(bar.bottom - bar.top, 35);

    HWND again = host->toolbar.SetUp(host->handle(), ThisModule(), directory);
    ASSERT_NE(again, nullptr);
    // The second SetUp must destroy the first toolbar, or two would lie in the same window.
    EXPECT_FALSE(IsWindow(toolbar));
    EXPECT_EQ(SendMessageW(again, TB_BUTTONCOUNT, 0, 0), 11);
}

} // namespace
} // namespace taryfon

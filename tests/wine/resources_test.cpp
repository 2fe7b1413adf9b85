// The pictures and the manifest linked into the program.

#include "res/resource.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::ThisModule;

// Loads the icons, bitmaps, cursor and manifest back through the Win32 resource calls and holds
// them to sizes, colours and strings written here. The toolbar strip gets the closest look:
// StripPixels copies it into a plain array, and UnreachedFacePixels then fills one picture at a
// time within that array. The loading helpers report failure as a zero size or an empty result,
// which fails the calling test. Strip width, picture width and picture count belong together: 405
// is nine times 45.
SIZE BitmapSize(int id) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) {
        return {0, 0};
    }
    DeleteObject(bitmap);
    return {info.bmWidth, info.bmHeight};
}

TEST(Resources, StateIconsLoadInBothSizes) {
    for (int id : {IDI_IDLE, IDI_CONNECTED, IDI_NEGOTIATING}) {
        for (int size : {16, 32}) {
            HICON icon = static_cast<HICON>(
                LoadImageW(ThisModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << id << " at " << size;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP colour{};
            GetObjectW(info.hbmColor, sizeof(colour), &colour);
            EXPECT_EQ(colour.bmWidth, size);
            // GetIconInfo makes new copies of both bitmaps, so they are deleted here apart from
            // the icon itself.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

TEST(Resources, PictureStripsHaveTheirSizes) {
    SIZE toolbar = BitmapSize(IDB_TOOLBAR);
    EXPECT_EQ(toolbar.cx, 405);
    EXPECT_EQ(toolbar.cy, 35);
    SIZE name = BitmapSize(IDB_PRODUCT_NAME);
    EXPECT_EQ(name.cx, 100);
    EXPECT_EQ(name.cy, 20);
}

// The toolbar paints the strip's background from pixel (1, 1) with the button colour.
TEST(Resources, ToolbarBackgroundStartsAsThePlainFaceColour) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // The old bitmap is kept so that it can go back before the clean-up: a bitmap still selected
    // into a DC cannot be deleted.
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(dc, 45 * 8 + 1, 1), RGB(192, 192, 192));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// The strip's pixels as 0x00RRGGBB, row by row from the top.
std::vector<DWORD> StripPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel is one DWORD and rows need no padding, so pixel (x, y) sits at y * width
    // + x.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width * height));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial copy counts as a failure and gives an empty vector.
    return rows == height ? pixels : std::vector<DWORD>{};
}

// Pixels of face grey in picture k that a four-way fill from its pixel (1, 1) cannot reach.
int UnreachedFacePixels(const std::vector<DWORD>& pixels, int width, int height, int k) {
    // All three bytes are equal, so this matches RGB(192, 192, 192) although COLORREF holds red
    // and blue the other way round.
    const DWORD face = 0xC0C0C0; // 192, 192, 192
    const int left = 45 * k;
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; };
    std::vector<bool> reached(static_cast<size_t>(width * height));
    std::vector<POINT> todo{{left + 1, 1}};
    int faceReached = 0;
    while (!todo.empty()) {
        const POINT p = todo.back();
        todo.pop_back();
        // The bounds come first because the later tests index the arrays: from x = 0 in picture 0
        // the step left gives -1. They also keep the fill inside its own picture, x 45 to 89 for
        // picture 1.
        if (p.x < left || p.x >= left + 45 || p.y < 0 || p.y >= height ||
            reached[static_cast<size_t>(p.y * width + p.x)] || at(p.x, p.y) != face) {
            continue;
        }
        // A pixel can wait on the stack several times, pushed by different neighbours; marking it
        // here makes it count once.
        reached[static_cast<size_t>(p.y * width + p.x)] = true;
        ++faceReached;
        todo.insert(todo.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
    }
    int faceTotal = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = left; x < left + 45; ++x) {
            faceTotal += at(x, y) == face;
        }
    }
    // With 900 grey pixels in a picture, 12 of them inside a closed outline, the fill gets 888 and
    // 12 is returned. If pixel (1, 1) is not grey, the fill gets none and the whole total is
    // returned.
    return faceTotal - faceReached;
}

// Grey the fill cannot reach would stay grey under a colour scheme with another face.
TEST(Resources, ToolbarFillReachesEveryFaceGreyPixelOfEachPicture) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    const std::vector<DWORD> pixels = StripPixels(bitmap, 405, 35);
    DeleteObject(bitmap);
    // Also stops the test on an empty vector, which the loop below would index out of range.
    ASSERT_EQ(pixels.size(), 405u * 35u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(UnreachedFacePixels(pixels, 405, 35, k), 0) << "picture " << k;
    }
}

TEST(Resources, HandCursorLoads) {
    EXPECT_NE(LoadCursorW(ThisModule(), MAKEINTRESOURCEW(IDCUR_HAND)), nullptr);
}

// Copies the manifest out as text, empty when the resource is not found. The locked bytes belong
// to the module, so nothing is freed.
std::string ManifestText() {
    HRSRC found = FindResourceW(ThisModule(), MAKEINTRESOURCEW(IDR_MANIFEST), RT_MANIFEST);
    if (!found)
        return {};
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(ThisModule(), found)));
    // The length comes from the resource because its bytes need not end in a null.
    return std::string(bytes, SizeofResource(ThisModule(), found));
}

TEST(Resources, ManifestAsksForCommonControls6AsInvoker) {
    const std::string text = ManifestText();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
}

// System awareness: the system scales nothing, the windows measure themselves from its DPI.
TEST(Resources, ManifestDeclaresTheProgramDpiAware) {
    const std::string text = ManifestText();
    const size_t settings = text.find(
        "<asmv3:windowsSettings xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">");
    ASSERT_NE(settings, std::string::npos);
    EXPECT_NE(text.find("xmlns:asmv3=\"urn:schemas-microsoft-com:asm.v3\""), std::string::npos);
    // Searching from the opening tag, and comparing with the closing tag below, ties the setting
    // to the element that gives it its namespace.
    const size_t aware = text.find("<dpiAware>true</dpiAware>", settings);
    ASSERT_NE(aware, std::string::npos);
    EXPECT_LT(aware, text.find("</asmv3:windowsSettings>", settings));
    // The loader reads it: the test program carries the same manifest.
    using IsAware = BOOL(WINAPI*)();
    auto isAware = reinterpret_cast<IsAware>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "IsProcessDPIAware")));
    ASSERT_NE(isAware, nullptr);
    EXPECT_TRUE(isAware());
}

} // namespace
} // namespace taryfon

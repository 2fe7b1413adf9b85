// The pictures and the manifest linked into the program.

#include "res/resource.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::ThisModule;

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
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(dc, 45 * 8 + 1, 1), RGB(192, 192, 192));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(Resources, HandCursorLoads) {
    EXPECT_NE(LoadCursorW(ThisModule(), MAKEINTRESOURCEW(IDCUR_HAND)), nullptr);
}

TEST(Resources, ManifestAsksForCommonControls6AsInvoker) {
    HRSRC found = FindResourceW(ThisModule(), MAKEINTRESOURCEW(IDR_MANIFEST), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(ThisModule(), found)));
    std::string text(bytes, SizeofResource(ThisModule(), found));
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
}

} // namespace
} // namespace taryfon

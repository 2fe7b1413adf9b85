// The fit test program: one run is one DPI and one set of faces, both given on the command
// line and made sure of before any window is looked at:
//   taryfon_fit.exe --dpi=144 --faces=wine|dejavu [gtest flags]
// "wine" is Wine's own MS Sans Serif and Tahoma, "dejavu" DejaVu Sans standing in for both.

#include "fit_check.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The family of the font file the font mapper gives for 8 points of `face`: a face that
// stands in for another carries the name asked for, its outline's full name does not.
std::wstring FaceGivenFor(const wchar_t* face) {
    HDC screen = GetDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&wanted);
    HGDIOBJ old = SelectObject(screen, font);
    std::wstring given(LF_FACESIZE, L'\0');
    given.resize(static_cast<size_t>(GetTextFaceW(screen, LF_FACESIZE, given.data())));
    std::vector<char> outline(GetOutlineTextMetricsW(screen, 0, nullptr));
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(outline.data());
    if (!outline.empty() &&
        GetOutlineTextMetricsW(screen, static_cast<UINT>(outline.size()), metrics))
        given = reinterpret_cast<const wchar_t*>(outline.data() +
                                                 reinterpret_cast<size_t>(metrics->otmpFaceName));
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return given;
}

// True when both dialog faces are DejaVu Sans for "dejavu", and neither is for "wine".
bool FacesAre(const std::string& faces) {
    bool right = true;
    for (const wchar_t* face : {L"MS Sans Serif", L"Tahoma"}) {
        const std::wstring given = FaceGivenFor(face);
        std::printf("face %s is %s\n", taryfon::fit::Utf8(face).c_str(),
                    taryfon::fit::Utf8(given).c_str());
        right = right && ((given == L"DejaVu Sans") == (faces == "dejavu"));
    }
    return right;
}

std::string Option(int argc, char** argv, const char* name) {
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return argv[i] + length;
    return {};
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int dpi = std::atoi(Option(argc, argv, "--dpi=").c_str());
    const std::string faces = Option(argc, argv, "--faces=");
    const int screen = ScreenDpi();
    std::printf("screen %d DPI\n", screen);
    if (dpi == 0 || screen != dpi) {
        std::printf("FAILED: the run was to be at %d DPI\n", dpi);
        return 2;
    }
    if ((faces != "wine" && faces != "dejavu") || !FacesAre(faces)) {
        std::printf("FAILED: the faces are not those of the set \"%s\"\n", faces.c_str());
        return 2;
    }
    std::fflush(stdout);
    return RUN_ALL_TESTS();
}

/*
 * Checks that an INI text keeps its unrelated lines through parsing, editing and rewriting, that
 * odd bytes survive, and that a save replaces the file wholly or leaves it alone. The first two
 * tests stay in memory, going from text to lines and back. The last one works in a temporary
 * directory, first with real disk files and then with files that fail at a chosen operation.
 */
#include "core/ini_file.h"

#include "support/fakes.h"
#include "support/faulty_files.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::FaultyFiles;
using testing::TempDir;

std::string FileText(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

TEST(IniFile, ReadsKeysAndKeepsEveryOtherLineOnRewrite) {
    // The input opens with a UTF-8 byte order mark, mixes line ends and lacks a final one. The
    // rewrite drops the mark and ends each line with CR LF.
    IniFile ini = IniFile::FromText("\xEF\xBB\xBF; budżet\n"
                                    "budzet_zl = 50.00 \r\n"
                                    "kolor=zielony\n"
                                    "\n"
                                    "to nie jest wpis\n"
                                    "=bez klucza\n"
                                    "budzet_zl=99.00\n"
                                    "# inny komentarz=1");
    EXPECT_EQ(ini.Value("budzet_zl"), "50.00"); // the first line of a key counts
    EXPECT_EQ(ini.Value("kolor"), "zielony");
    EXPECT_EQ(ini.Value("to nie jest wpis"), std::nullopt);
    EXPECT_EQ(ini.Value(""), std::nullopt);
    EXPECT_EQ(ini.Value("# inny komentarz"), std::nullopt);
    EXPECT_EQ(ini.Value("brak"), std::nullopt);

    // Set changes the first budzet_zl line in place, so the later duplicate keeps 99.00. A new key
    // goes to the end, and Remove takes out the whole line.
    ini.Set("budzet_zl", "60.00");
    ini.Set("progi", "80,100");
    ini.Remove("kolor");
    EXPECT_EQ(ini.Text(), "; budżet\r\n"
                          "budzet_zl=60.00\r\n"
                          "\r\n"
                          "to nie jest wpis\r\n"
                          "=bez klucza\r\n"
                          "budzet_zl=99.00\r\n"
                          "# inny komentarz=1\r\n"
                          "progi=80,100\r\n");
    EXPECT_EQ(IniFile::FromText(ini.Text()).Text(), ini.Text());
}

TEST(IniFile, DamagedBytesAreLinesLikeAnyOther) {
    // The length must come from sizeof, less the closing zero: a string built from the pointer
    // alone would stop at the zero after "a=1".
    constexpr char kDamaged[] = "a=1\0\xFF\xFE\nb\n\n=\n==\nc=2=3";
    const std::string damaged(kDamaged, sizeof kDamaged - 1);
    const IniFile ini = IniFile::FromText(damaged);
    EXPECT_EQ(ini.Value("a"), std::string("1\0\xFF\xFE", 4));
    // The key ends at the first '=', so later ones belong to the value.
    EXPECT_EQ(ini.Value("c"), "2=3");
    EXPECT_EQ(IniFile::FromText("").Text(), "");
}

TEST(IniFile, SavedWholeOrNotAtAll) {
    TempDir dir;
    const auto path = dir / kIniFileName;
    EXPECT_EQ(LoadIniFile(path, DiskFiles()).Text(), ""); // missing: empty
    IniFile ini = IniFile::FromText("x=1\n");
    ASSERT_EQ(SaveIniFile(path, ini, DiskFiles()), 0);
    EXPECT_EQ(FileText(path), "x=1\r\n");

    ini.Set("x", "2");
    // The save must make at least three file operations; with fewer, the last round would meet no
    // failure and return 0 instead of -1.
    for (size_t operation = 0; operation < 3; ++operation) {
        FaultyFiles files(FaultyFiles::Fault::Fail, operation);
        EXPECT_EQ(SaveIniFile(path, ini, files), -1) << operation;
        EXPECT_EQ(FileText(path), "x=1\r\n") << operation;
    }
    ASSERT_EQ(SaveIniFile(path, ini, DiskFiles()), 0);
    EXPECT_EQ(LoadIniFile(path, DiskFiles()).Value("x"), "2");
}

} // namespace
} // namespace taryfon

/*
 * Keeps a settings file as a list of its lines, each with the key found in it, so that lookups and
 * edits go by key while other lines pass through unchanged. Loading reads the bytes through
 * `Files` and splits them; saving joins the lines again and replaces the file through a temporary
 * one.
 */
#include "core/ini_file.h"

namespace taryfon {
namespace {

// The result is a view into `text` and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsComment(std::string_view line) {
    return line.starts_with(';') || line.starts_with('#');
}

} // namespace

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    // The UTF-8 byte order mark would otherwise become part of the first key. It is not written
    // back.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is taken too, and a final newline adds no empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        Line stored{std::string(line), std::nullopt};
        const std::string_view trimmed = Trimmed(line);
        // The first "=" splits the line, so "a=b=c" has key "a" and value "b=c".
        const size_t equals = trimmed.find('=');
        if (!IsComment(trimmed) && equals != std::string_view::npos) {
            const std::string_view key = Trimmed(trimmed.substr(0, equals));
            if (!key.empty())
                stored.key = std::string(key);
        }
        ini.lines_.push_back(std::move(stored));
    }
    return ini;
}

std::optional<std::string> IniFile::Value(std::string_view key) const {
    for (const Line& line : lines_) {
        if (line.key != key)
            continue;
        const std::string_view text = line.text;
        // A line has a key only if it contains "=", so the search succeeds here.
        return std::string(Trimmed(text.substr(text.find('=') + 1)));
    }
    return std::nullopt;
}

// `key` must not contain "=" and neither argument a line break, because FromText splits on them.
void IniFile::Set(std::string_view key, std::string_view value) {
    std::string text;
    ((text += key) += '=') += value;
    for (Line& line : lines_) {
        if (line.key == key) {
            line.text = std::move(text);
            return;
        }
    }
    lines_.push_back({std::move(text), std::string(key)});
}

void IniFile::Remove(std::string_view key) {
    // Were only the first line removed, a later duplicate would become the one Value finds.
    std::erase_if(lines_, [key](const Line& line) { return line.key == key; });
}

std::string IniFile::Text() const {
    std::string text;
    for (const Line& line : lines_)
        (text += line.text) += "\r\n";
    return text;
}

IniFile LoadIniFile(const std::filesystem::path& path, Files& files) {
    const std::optional<std::vector<uint8_t>> bytes = files.Read(path);
    if (!bytes)
        return {};
    return IniFile::FromText({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

int SaveIniFile(const std::filesystem::path& path, const IniFile& ini, Files& files) {
    const std::string text = ini.Text();
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    // The span points into `text`, which lives until the write has returned.
    return WriteFileReplacing(path, {data, text.size()}, files);
}

} // namespace taryfon

/*
 * Turns short texts into trimmed views, lines and unsigned numbers, and gives nullopt instead of a
 * partial value when a text is not wholly a number. ParseDecimal and ParseHexFlags trim and check
 * the form, then hand the digits to ParseWhole. Returned views point into the caller's text, which
 * must outlive them.
 */
#include "text_values.h"

#include <charconv>

namespace taryfon::bridge {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // "a\n\nb" gives "a", "" and "b", while a final newline adds no empty line.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

namespace {

template <typename Number> std::optional<Number> ParseWhole(std::string_view digits, int base) {
    // 20 digits is the length of the largest 64-bit value; a larger number of that length fails in
    // from_chars as out of range.
    if (digits.empty() || digits.size() > 20)
        return std::nullopt;
    Number value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool AllDecimalDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::optional<uint64_t> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    if (!AllDecimalDigits(text))
        return std::nullopt;
    return ParseWhole<uint64_t>(text, 10);
}

std::optional<uint32_t> ParseHexFlags(std::string_view text) {
    text = Trimmed(text);
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    // from_chars takes no "0x", so it is cut off: "0x1091" is parsed as "1091".
    return ParseWhole<uint32_t>(text.substr(2), 16);
}

} // namespace taryfon::bridge

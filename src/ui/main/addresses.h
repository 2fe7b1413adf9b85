#pragma once
// The program's addresses on the web and for mail, in one place (placeholders of the
// example domains until the program has addresses of its own).

namespace taryfon {

// The About box's three links, each shown as its own text.
constexpr const char* kProductPageUrl = "http://www.example.org/taryfon/";
constexpr const char* kSecondPageUrl = "http://www.example.net/taryfon/";
constexpr const char* kContactMailAddress = "taryfon@example.org";

} // namespace taryfon

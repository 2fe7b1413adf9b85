#pragma once
// A text in a buffer of fixed size, for what the one-second poll and tick build: they make
// no heap allocation. FixedText<N> is a buffer of N bytes with its ending zero, so it holds
// at most N - 1 characters; what does not fit is cut off.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace taryfon {

template <size_t N> class FixedText {
public:
    static constexpr size_t kCapacity = N - 1;

    void assign(std::string_view text) {
        length_ = 0;
        append(text);
    }
    void append(std::string_view text) {
        const size_t count = std::min(text.size(), kCapacity - length_);
        std::copy_n(text.data(), count, bytes_.data() + length_);
        length_ += count;
    }
    void clear() { length_ = 0; }

    std::string_view view() const { return {bytes_.data(), length_}; }
    size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }

private:
    std::array<char, kCapacity> bytes_{};
    size_t length_ = 0;
};

} // namespace taryfon

/*
 * Values are put together and taken apart byte by byte with shifts, so the result depends neither
 * on the host's byte order nor on the alignment of the offset. The signed and 64-bit forms go
 * through the 32-bit ones, and doubles travel as their 64-bit pattern. The caller must pass a span
 * that reaches the offset plus the width of the value.
 */
#pragma once
// The one little-endian reader and writer of the program's binary files.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace taryfon {

inline uint16_t ReadU16(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline uint32_t ReadU32(std::span<const uint8_t> bytes, size_t offset) {
    // Each byte is widened before its shift: as a plain int, a byte from 0x80 up shifted by 24
    // would run into the sign bit. The bytes 78 56 34 12 give 0x12345678.
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

inline int32_t ReadI32(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<int32_t>(ReadU32(bytes, offset));
}

inline uint64_t ReadU64(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint64_t>(ReadU32(bytes, offset)) |
           (static_cast<uint64_t>(ReadU32(bytes, offset + 4)) << 32);
}

inline double ReadF64(std::span<const uint8_t> bytes, size_t offset) {
    const uint64_t bits = ReadU64(bytes, offset);
    double value;
    // Copies the bit pattern; reading the integer through a double pointer would break the
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void WriteU16(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteU32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void WriteI32(std::span<uint8_t> bytes, size_t offset, int32_t value) {
    WriteU32(bytes, offset, static_cast<uint32_t>(value));
}

inline void WriteU64(std::span<uint8_t> bytes, size_t offset, uint64_t value) {
    WriteU32(bytes, offset, static_cast<uint32_t>(value));
    WriteU32(bytes, offset + 4, static_cast<uint32_t>(value >> 32));
}

inline void WriteF64(std::span<uint8_t> bytes, size_t offset, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU64(bytes, offset, bits);
}

} // namespace taryfon

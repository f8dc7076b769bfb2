#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sky {

// Code-point helpers for UTF-8 text: character limits, carets and deletes count characters, not
// bytes, so a name in Vietnamese or with an emoji never gets cut inside a character.
class Utf8 {
public:
    // Byte length of the sequence starting with this lead byte (1 for stray continuation bytes).
    static size_t SequenceLength(unsigned char lead);
    static size_t CodePointCount(std::string_view text);
    // Byte offset of the n-th code point (text size when n is past the end).
    static size_t ByteOffset(std::string_view text, size_t codePointIndex);
    // The first `count` code points.
    static std::string Truncate(std::string_view text, size_t count);
    // Drops malformed sequences so the font never sees half a character.
    static std::string Sanitize(std::string_view text);
};

}  // namespace sky

/*
 * Walks UTF-8 by lead byte: SequenceLength gives each step, ByteOffset turns a count of code
 * points into a byte position, and Truncate cuts there. Only Sanitize looks at the continuation
 * bytes.
 */
#include "engine/ui/Utf8.h"

namespace sky {

size_t Utf8::SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

size_t Utf8::ByteOffset(std::string_view text, size_t codePointIndex) {
    size_t i = 0;
    for (size_t n = 0; n < codePointIndex && i < text.size(); ++n) i += SequenceLength(static_cast<unsigned char>(text[i]));
    // A cut-off last sequence can step past the end: for 'a' plus a lone 0xE2, index 2 gives 4,
    // clamped to 2.
    return i < text.size() ? i : text.size();
}

std::string Utf8::Truncate(std::string_view text, size_t count) { return std::string(text.substr(0, ByteOffset(text, count))); }

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t len = SequenceLength(lead);
        bool ok = !(lead >= 0x80 && len == 1) && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok) out.append(text.substr(i, len));
        // A bad lead costs one byte, so reading resumes at the next: 0xE2 0x41 drops 0xE2 and
        // keeps 'A'.
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace sky

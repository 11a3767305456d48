/*
 * Checks UTF-8 in one pass from the left: the lead byte gives a sequence's length, the bytes after
 * it must lie in the ranges that lead allows, and the result is the offset where whole sequences
 * end, which for fully valid text is its size.
 */
#include "nrbf/Utf8.h"

namespace dj::nrbf {

std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, so they fall through to 0, as do the continuation
    // bytes 80 to BF and everything from F5 up.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::size_t completeUtf8Length(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8SequenceLength(lead);
        if (length == 0) return std::string_view::npos;
        // The second byte has a narrower range after some lead bytes; this is
        // what rules out overlong forms, surrogates and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        // The bytes that are there get checked before a cut-off is reported: "E0 A0" at the end
        // gives the offset of E0, but "E0 80" gives npos, as no third byte could mend it.
        const std::size_t present = length < text.size() - i ? length : text.size() - i;
        for (std::size_t k = 1; k < present; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (c < min || c > max) return std::string_view::npos;
        }
        if (present < length) return i;
        i += length;
    }
    return i;
}

bool isValidUtf8(std::string_view text) {
    // npos never equals a real size, so bad bytes and cut-off text both fail here, while empty
    // text gives 0 and passes.
    return completeUtf8Length(text) == text.size();
}

}  // namespace dj::nrbf

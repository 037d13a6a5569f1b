#include "run/ReportTarget.h"

namespace vantrel {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::size_t ReportNameLength(std::string_view typedName) {
    // Characters, not bytes: a valid UTF-8 sequence counts once, and every
    // byte that is not part of one counts on its own.
    std::size_t count = 0;
    while (!typedName.empty()) {
        const std::size_t length = Utf8SequenceLength(typedName);
        typedName.remove_prefix(length == 0 ? 1 : length);
        ++count;
    }
    return count;
}

bool ReportNameFits(std::string_view typedName) { return ReportNameLength(typedName) <= MaxReportNameLength; }

}  // namespace vantrel

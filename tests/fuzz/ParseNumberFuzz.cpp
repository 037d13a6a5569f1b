// Any bytes as the text of an input field. The conversion never crashes,
// gives back the caller's floating-point environment as it found it, and a
// text it accepts has a finite value. A text holding neither a full stop
// nor a comma reads the same under either decimal separator.
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FloatEnvironment.h"
#include "FuzzCheck.h"
#include "numbertext/NumberText.h"

using namespace vantrel;

namespace {

std::optional<long double> ParseChecked(std::string_view text, char separator) {
    // A caller's flags must survive, and none may be added.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);
    const test::FloatEnvironment before = test::FloatEnvironment::Current();
    const std::optional<long double> value = ParseNumber(text, NumberStyle{separator});
    fuzz::Require(test::FloatEnvironment::Current() == before,
                  "ParseNumber changed the floating-point environment", std::string(text));
    if (value) {
        fuzz::Require(fuzz::IsFinite(*value), "an accepted text gave a value that is not finite",
                      std::string(text) + " -> " + fuzz::Hex(&*value, 10));
    }
    return value;
}

bool SameBits(const std::optional<long double>& a, const std::optional<long double>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || std::memcmp(&*a, &*b, 10) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<long double> withFullStop = ParseChecked(text, '.');
    const std::optional<long double> withComma = ParseChecked(text, ',');
    if (text.find_first_of(".,") == std::string_view::npos) {
        fuzz::Require(SameBits(withFullStop, withComma),
                      "a text without separators read differently under another separator",
                      std::string(text));
    }
    return 0;
}

#include "run/ReportTarget.h"

namespace vantrel {

bool ReportNameFits(std::string_view typedName) {
    // Characters, not bytes: a UTF-8 name counts each code point once.
    std::size_t count = 0;
    for (unsigned char c : typedName) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count <= MaxReportNameLength;
}

}  // namespace vantrel

/*
 * Compares two names first by the file they reach on disk, then, when that finds no match, by
 * their resolved absolute paths.
 */
#include "frontend/SameFileNames.h"

#include <filesystem>
#include <system_error>

namespace vantrel {

namespace {

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

}  // namespace

bool NameTheSameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(PathOf(a), PathOf(b), error)) return true;
    const fs::path canonicalA = fs::weakly_canonical(fs::absolute(PathOf(a), error), error);
    const fs::path canonicalB = fs::weakly_canonical(fs::absolute(PathOf(b), error), error);
    // A failed resolution gives an empty path, so two failures must not compare as one file.
    return !canonicalA.empty() && canonicalA == canonicalB;
}

}  // namespace vantrel

#pragma once
#include <QString>
#include <optional>

namespace vantrel {

// Makes a folder the process's current directory. On failure nothing
// changes and the result is the error box's message for the system's error.
std::optional<QString> EnterFolder(const QString& path);

}  // namespace vantrel

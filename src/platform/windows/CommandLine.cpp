/*
 * Splits the process's UTF-16 command line and converts each argument after the program's name to
 * UTF-8.
 */
#include "platform/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "platform/windows/WideText.h"

namespace vantrel::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the split fails, argv's bytes are passed on unconverted.
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i], static_cast<int>(std::wcslen(wide[i]))));
    }
    // The pointers and their strings share one block, so one call frees both.
    LocalFree(wide);
    return arguments;
}

}  // namespace vantrel::platform

#pragma once
#include <string>
#include <vector>

namespace vantrel::platform {

// The program's arguments after its name, as UTF-8 texts. Windows hands a
// C program its arguments in the ANSI code page, which cannot hold every
// file name; they are taken from the system's UTF-16 command line instead.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace vantrel::platform

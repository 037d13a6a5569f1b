#pragma once
#include <optional>
#include <string>

namespace vantrel::platform {

// UTF-8 to the UTF-16 of Windows' own calls; nothing for text that is not
// valid UTF-8, so that a garbled name never opens some other file.
std::optional<std::wstring> WideFromUtf8(const std::string& text);
// UTF-16 from Windows to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(const wchar_t* text, int length);

}  // namespace vantrel::platform

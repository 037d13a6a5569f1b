#pragma once
#include <string>

namespace vantrel {

// The program-wide decimal separator, used by both formatting and parsing.
// It is "." until a host sets it from the user's regional settings.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator for a regional setting: the setting when it is a single
// character, otherwise ".".
char SeparatorFromSetting(const std::string& setting);

// Reads the separator from the C library's locale of the environment
// (LC_ALL, LC_NUMERIC, LANG), sets it, and leaves LC_NUMERIC at "C".
void SetDecimalSeparatorFromEnvironment();

// A text written with "." (a default field text) in the current separator.
std::string WithDecimalSeparator(const std::string& textWithFullStop);

}  // namespace vantrel

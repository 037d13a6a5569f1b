#pragma once
#include <optional>
#include <string>

#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// Whether a unit switch rescales the input: lengths and the speed do; the
// blade angle (degrees) and the viscosity (Pa·s) read the same in both units.
bool ScalesWithUnit(InputField field);

// A text converted by a unit switch, or why it could not be.
struct ConvertedText {
    std::string text;
    // Empty on success; else the error box's message ("'abc' は浮動小数点数
    // ではありません", or the fault's message when the product overflows).
    std::string failure;
    // The part of the text that failed (the whole text, or one item of a
    // list or range).
    std::string failedPart;
    bool Converted() const { return failure.empty(); }
};

// One number times `factor` at working precision, written back unrounded
// with 15 significant digits, as the main window's unit switch writes it:
// switching back and forth adds no error beyond the written digits.
ConvertedText ConvertNumberText(const std::string& text, long double factor, NumberStyle style);

// Each number of a study field converted as above: one value, a list
// ("a,b,c", or "a;b;c"; "," separates only while it is not the decimal
// separator) or a range "start:stop:step", the separators kept as typed.
// Fails as a whole when any number fails.
ConvertedText ConvertStudyText(const std::string& text, long double factor, NumberStyle style);

}  // namespace vantrel

#pragma once
#include <array>
#include <string>

namespace vantrel {

// The six input fields, in the order a run reads them.
enum class InputField { BeadWidth, MinimumGap, BladeThickness, BladeAngle, SurfaceSpeed, Viscosity };
inline constexpr int InputFieldCount = 6;

// The six input texts, indexed by InputField. Texts are UTF-8.
using InputTexts = std::array<std::string, InputFieldCount>;

inline const std::string& TextOf(const InputTexts& texts, InputField field) {
    return texts[static_cast<int>(field)];
}

}  // namespace vantrel

#include "frontend/RunOptions.h"

namespace vantrel {

RunOptions::RunOptions(NumberStyle style) {
    // Written with the regional separator, so that untouched defaults read
    // back under a comma setting too.
    texts = {WithSeparator("5.0", style),  WithSeparator("0.02", style),   WithSeparator("0.1", style),
             WithSeparator("60.0", style), WithSeparator("2000.0", style), WithSeparator("0.005", style)};
}

void AddRunOptions(CLI::App& command, RunOptions& options) {
    auto& t = options.texts;
    command.add_option("--unit", options.unit, "Unit of lengths and speed")
        ->check(CLI::IsMember({"mm", "cm"}))
        ->capture_default_str();
    command.add_option("--bead-width", t[static_cast<int>(InputField::BeadWidth)],
                       "Bead width L in mm or cm (or 5mm, 0.5cm, 0.005m): N = L / 0.01 mm nodes, 1 to 6,000, "
                       "so 0.01 to 60 mm")
        ->capture_default_str();
    command.add_option("--gap", t[static_cast<int>(InputField::MinimumGap)],
                       "Minimum gap H0 in mm or cm (or 20um): 0 or more (0 ends the run with a fault)")
        ->capture_default_str();
    command.add_option("--thickness,--blade-thickness", t[static_cast<int>(InputField::BladeThickness)],
                       "Blade thickness ht in mm or cm (or 100um): 0 or more")
        ->capture_default_str();
    command.add_option("--angle", t[static_cast<int>(InputField::BladeAngle)],
                       "Blade angle theta in degrees: at least 0 and below 90 (0 ends the run with a fault)")
        ->capture_default_str();
    command.add_option("--speed", t[static_cast<int>(InputField::SurfaceSpeed)],
                       "Surface speed U in mm/s or cm/s (or 1500m/min, 2m/s): 0 or more (0 ends the run with a "
                       "fault)")
        ->capture_default_str();
    command.add_option("--viscosity", t[static_cast<int>(InputField::Viscosity)],
                       "Viscosity mu in Pa.s (or 50mPa.s, 50cP): 0 or more (0 ends the run with a fault)")
        ->capture_default_str();
}

void AddDecimalSeparatorOption(CLI::App& command, RunOptions& options) {
    command.add_option("--decimal-separator", options.decimalSeparator,
                       "Decimal separator of the texts and the report, \".\" or \",\" (default: the regional "
                       "setting)")
        ->check(CLI::Validator(
            [](std::string& value) {
                return value == "." || value == "," ? std::string() : "the decimal separator is \".\" or \",\"";
            },
            "\".\"|\",\""));
}

}  // namespace vantrel

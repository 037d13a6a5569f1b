/*
 * Fills the six input texts with defaults and binds them to command line options. The values stay
 * texts here, to be read later in the same number style. The constructor must run first, since the
 * help shows whatever the texts hold when the options are added.
 */
#include "cli/RunOptions.h"

namespace vantrel {

// The order must be that of InputField, whose values index the texts below.
RunOptions::RunOptions(NumberStyle style) {
    // Written with the regional separator, so that untouched defaults read
    // back under a comma setting too.
    texts = {WithSeparator("5.0", style),  WithSeparator("0.02", style),   WithSeparator("0.1", style),
             WithSeparator("60.0", style), WithSeparator("2000.0", style), WithSeparator("0.005", style)};
}

void AddRunOptions(CLI::App& command, RunOptions& options) {
    // CLI11 keeps references to these texts and writes them while parsing, so `options` must
    // outlive the parse.
    auto& t = options.texts;
    command.add_option("--unit", options.unit, "Unit of lengths and speed")
        ->check(CLI::IsMember({"mm", "cm"}))
        ->capture_default_str();
    command.add_option("--bead-width", t[static_cast<int>(InputField::BeadWidth)], "Bead width L (mm or cm)")
        ->capture_default_str();
    command.add_option("--gap", t[static_cast<int>(InputField::MinimumGap)], "Minimum gap H0 (mm or cm)")
        ->capture_default_str();
    command.add_option("--thickness", t[static_cast<int>(InputField::BladeThickness)],
                       "Blade thickness ht (mm or cm)")
        ->capture_default_str();
    command.add_option("--angle", t[static_cast<int>(InputField::BladeAngle)], "Blade angle theta (deg)")
        ->capture_default_str();
    command.add_option("--speed", t[static_cast<int>(InputField::SurfaceSpeed)], "Surface speed U (mm/s or cm/s)")
        ->capture_default_str();
    command.add_option("--viscosity", t[static_cast<int>(InputField::Viscosity)], "Viscosity mu (Pa.s)")
        ->capture_default_str();
}

}  // namespace vantrel

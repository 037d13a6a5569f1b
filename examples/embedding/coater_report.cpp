// Runs the calculation for one set of operating conditions and writes its
// report, as a project that embeds the core would:
//   coater_report REPORT [BEAD-WIDTH GAP THICKNESS ANGLE SPEED VISCOSITY]
// (texts in millimetres, mm/s and Pa·s, with "." as the decimal point).
#include <cstdio>
#include <memory>
#include <string>

#include "model/RunContext.h"
#include "model/RunState.h"
#include "run/CalculationRun.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 8) {
        std::fprintf(stderr, "usage: coater_report REPORT [BEAD-WIDTH GAP THICKNESS ANGLE SPEED VISCOSITY]\n");
        return 64;
    }
    vantrel::RunRequest request;
    request.unit = vantrel::UnitMode::Millimetre;
    request.texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    if (argc == 8) {
        for (int i = 0; i < 6; ++i) request.texts[i] = argv[2 + i];
    }
    request.report = vantrel::ReportTarget::Named(argv[1]);
    request.style = vantrel::NumberStyle{};  // "." as the decimal point

    // The run state is the caller's (about 800 KB, so not on the stack), and
    // so is the context: this one has no worker thread.
    const auto state = std::make_unique<vantrel::RunState>();
    vantrel::RunContext context;
    const vantrel::RunOutcome outcome = vantrel::RunCalculation(*state, request, context);
    for (const std::string& message : outcome.messages) std::fprintf(stderr, "%s\n", message.c_str());
    switch (outcome.status) {
        case vantrel::RunStatus::Completed: return 0;
        case vantrel::RunStatus::InputRefused: return 1;
        case vantrel::RunStatus::FileNotCreated: return 2;
        case vantrel::RunStatus::Failed: std::fprintf(stderr, "%s.\n", outcome.errorMessage.c_str()); return 3;
    }
    return 3;
}

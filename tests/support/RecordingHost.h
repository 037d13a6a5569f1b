#pragma once
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "run/CalculationRun.h"
#include "run/ErrorBoxText.h"

namespace vantrel::test {

// Runs as the window's OK button does, with fixed texts, and records what
// the window would show, in order: "message:...", "error:...",
// "completion", "refresh".
class RecordingHost {
public:
    int unit = 0;  // the unit selection: 0 is "  mm", any other "  cm"
    InputTexts texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    std::string fileName = "result.txt";
    NumberStyle style;
    std::vector<std::string> events;
    // Called with each message as it is shown, before the run goes on.
    std::function<void(const std::string&)> onMessage;

    static RecordingHost Centimetre() {
        RecordingHost host;
        host.unit = 1;
        host.texts = {"0.5", "0.002", "0.01", "60.0", "200", "0.005"};
        return host;
    }

    RunRequest Request() const {
        RunRequest request;
        request.unit = unit == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;
        request.texts = texts;
        request.report = ReportTarget::Named(fileName);
        request.style = style;
        return request;
    }

    RunOutcome Run(RunState& state, RunContext& context = OneThread()) {
        const RunOutcome outcome = RunCalculation(state, Request(), context, [this](const std::string& message) {
            events.push_back("message:" + message);
            if (onMessage) onMessage(message);
        });
        if (outcome.status == RunStatus::Failed) events.push_back("error:" + outcome.errorMessage);
        if (outcome.CompletionDue()) {
            events.push_back("completion");
            events.push_back("refresh");
        }
        return outcome;
    }
};

}  // namespace vantrel::test

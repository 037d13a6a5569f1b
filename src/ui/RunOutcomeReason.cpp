/*
 * Turns the outcome of a run, or of a unit switch that failed, into one English sentence and the
 * control it concerns. Both functions only build and return an OutcomeReason; showing the text and
 * marking the control is left to the caller.
 */
#include "RunOutcomeReason.h"

#include <QDir>
#include <QFile>

#include "UnitConversion.h"
#include "quantities/DisplayUnits.h"
#include "quantities/Inputs.h"
#include "run/InputRefusal.h"

namespace vantrel {

namespace {

// The report's path as the user typed and sees it.
std::string ShownPath(const std::string& encoded) {
    // decodeName() undoes the file system's encoding; toStdString() then gives UTF-8, as in the
    // rest of the message.
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(encoded))).toStdString();
}

}  // namespace

// The text stays empty for one outcome: a completed run whose report could be written to its end.
OutcomeReason ReasonForRun(const RunOutcome& outcome, const RunRequest& request) {
    OutcomeReason reason;
    switch (outcome.status) {
        case RunStatus::InputRefused:
            reason.field = outcome.refusal.field;
            reason.text = std::string(DescriptionOf(outcome.refusal.field).name) + " \"" + outcome.refusal.text +
                          "\": " + outcome.refusal.why + '.';
            break;
        case RunStatus::FileNotCreated:
            reason.saveName = true;
            reason.text = "Cannot create the report \"" + ShownPath(request.report.path) + "\": " +
                          outcome.fileProblem + '.';
            break;
        case RunStatus::Failed: {
            // A known likely cause replaces the raw error message. It must bring its own full
            // stop, since only a space follows it here.
            const std::string& cause = outcome.likelyCause;
            reason.text = cause.empty() ? "The run stopped: " + outcome.errorMessage +
                                              ". The report keeps what was written before."
                                        : cause + " The report keeps what was written before.";
            break;
        }
        case RunStatus::Completed:
            if (outcome.laterPhaseOpenFailed) {
                reason.saveName = true;
                reason.text = "The report \"" + ShownPath(request.report.path) +
                              "\" could not be opened again to write the results: it is incomplete.";
            }
            break;
    }
    return reason;
}

OutcomeReason ReasonForUnitSwitch(InputField field, const ConvertedText& failure, UnitMode kept) {
    OutcomeReason reason;
    reason.field = field;
    // The failure's kind is known only from its message, so this phrase must stay in step with the
    // converter's wording; any other failure is reported as too large.
    const bool noNumber = failure.failure.find("浮動小数点数ではありません") != std::string::npos;
    reason.text = std::string(DescriptionOf(field).name) + " \"" + failure.failedPart + "\": " +
                  (noNumber ? "not a number" : "too large to convert") + "; every field stays in " +
                  UnitsOf(kept).length + '.';
    return reason;
}

}  // namespace vantrel

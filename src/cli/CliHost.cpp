/*
 * Answers a run's questions from the values given at construction and writes its messages to one
 * stream, flushed after each; the stream is held by reference and must outlive the host.
 */
#include "cli/CliHost.h"

#include <utility>

namespace vantrel {

CliHost::CliHost(int unitSelection, std::array<std::string, InputFieldCount> texts, std::string fileName,
                 std::ostream& messages)
    : unitSelection_(unitSelection), texts_(std::move(texts)), fileName_(std::move(fileName)), messages_(messages) {}

std::string CliHost::InputText(InputField field) const { return texts_[static_cast<int>(field)]; }

void CliHost::ShowMessage(const std::string& text) { messages_ << text << '\n' << std::flush; }

void CliHost::ShowError(const std::string& message) { messages_ << ErrorBoxText(message) << '\n' << std::flush; }

}  // namespace vantrel

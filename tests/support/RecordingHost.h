#pragma once
#include <array>
#include <string>
#include <vector>

#include "run/RunHost.h"

namespace vantrel::test {

// A host that answers with fixed texts and records what the run shows, in
// order: "message:...", "error:...", "completion", "refresh".
class RecordingHost : public RunHost {
public:
    int unit = 0;
    std::array<std::string, InputFieldCount> texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    std::string fileName = "result.txt";
    std::vector<std::string> events;

    static RecordingHost Centimetre() {
        RecordingHost host;
        host.unit = 1;
        host.texts = {"0.5", "0.002", "0.01", "60.0", "200", "0.005"};
        return host;
    }

    int UnitSelection() const override { return unit; }
    std::string InputText(InputField field) const override { return texts[static_cast<int>(field)]; }
    std::string FileNameText() const override { return fileName; }
    void ShowMessage(const std::string& text) override { events.push_back("message:" + text); }
    void ShowError(const std::string& message) override { events.push_back("error:" + message); }
    void ShowCompletion() override { events.push_back("completion"); }
    void RefreshFileList() override { events.push_back("refresh"); }
};

}  // namespace vantrel::test

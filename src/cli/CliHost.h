#pragma once
#include <array>
#include <ostream>
#include <string>

#include "run/RunHost.h"

namespace vantrel {

// The command line as the host of a run: the texts come from the options,
// messages go to the error stream, the completion dialog and the file list
// have no counterpart.
class CliHost : public RunHost {
public:
    CliHost(int unitSelection, std::array<std::string, InputFieldCount> texts, std::string fileName,
            std::ostream& messages);

    int UnitSelection() const override { return unitSelection_; }
    std::string InputText(InputField field) const override;
    std::string FileNameText() const override { return fileName_; }
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& message) override;
    void ShowCompletion() override {}
    void RefreshFileList() override {}

private:
    int unitSelection_;
    std::array<std::string, InputFieldCount> texts_;
    std::string fileName_;
    std::ostream& messages_;
};

}  // namespace vantrel

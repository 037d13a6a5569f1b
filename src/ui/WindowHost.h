#pragma once
#include "run/RunHost.h"

namespace vantrel {

class TForm1;

// The main window as the host of a calculation run: the run reads the
// window's fields and shows its messages and dialogs through it.
class WindowHost : public RunHost {
public:
    explicit WindowHost(TForm1& form) : form_(form) {}

    int UnitSelection() const override;
    std::string InputText(InputField field) const override;
    std::string FileNameText() const override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& message) override;
    void ShowCompletion() override;
    void RefreshFileList() override;

private:
    TForm1& form_;
};

}  // namespace vantrel

#pragma once
#include <string>

namespace vantrel {

// The six input fields, in the order the run reads them.
enum class InputField { BeadWidth, MinimumGap, BladeThickness, BladeAngle, SurfaceSpeed, Viscosity };
inline constexpr int InputFieldCount = 6;

// What a calculation run needs from the program that drives it: the window
// and the command line are two hosts. Texts are UTF-8.
class RunHost {
public:
    virtual ~RunHost() = default;

    // Index of the selected unit item: 0 is "  mm", any other value "  cm".
    virtual int UnitSelection() const = 0;
    virtual std::string InputText(InputField field) const = 0;
    virtual std::string FileNameText() const = 0;

    // The program's own modal message box ("Input data is not proper, try
    // again!", "File can not open!").
    virtual void ShowMessage(const std::string& text) = 0;
    // The error box for an error that ends the run (a floating-point fault,
    // a write or close error). The text carries no full stop; see
    // ErrorBoxText.
    virtual void ShowError(const std::string& message) = 0;
    // The completion dialog, shown modally; returns when it is closed.
    virtual void ShowCompletion() = 0;
    // Re-reads the file list so that a new report appears in it.
    virtual void RefreshFileList() = 0;
};

// The error box's text: the message with a full stop added when its last
// character has a code above that of the full stop.
std::string ErrorBoxText(const std::string& message);

}  // namespace vantrel

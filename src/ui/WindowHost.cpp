/*
 * Lets a run read and drive the window by turning its calls into ones on the form's controls, with
 * no state beyond the reference to the form, which must outlive the host.
 */
#include "WindowHost.h"

#include <QLineEdit>

#include "FileListBox.h"
#include "MainWindow.h"
#include "RadioGroup.h"

namespace vantrel {

int WindowHost::UnitSelection() const { return form_.RadioGroup1->ItemIndex(); }

std::string WindowHost::InputText(InputField field) const {
    const QLineEdit* edit = nullptr;
    switch (field) {
        case InputField::BeadWidth: edit = form_.Edit1; break;
        case InputField::MinimumGap: edit = form_.Edit2; break;
        case InputField::BladeThickness: edit = form_.Edit3; break;
        // The edit numbers do not follow the order of the inputs: the angle is Edit6, the speed
        // and viscosity are Edit4 and Edit5.
        case InputField::BladeAngle: edit = form_.Edit6; break;
        case InputField::SurfaceSpeed: edit = form_.Edit4; break;
        case InputField::Viscosity: edit = form_.Edit5; break;
    }
    // A field that matches no case gives an empty text.
    return edit ? edit->text().toStdString() : std::string();
}

std::string WindowHost::FileNameText() const { return form_.Edit17->text().toStdString(); }

void WindowHost::ShowMessage(const std::string& text) {
    form_.ShowProgramMessage(QString::fromStdString(text));
}

void WindowHost::ShowError(const std::string& message) { form_.ReportError(message); }

void WindowHost::ShowCompletion() { form_.ShowFinishForm(); }

void WindowHost::RefreshFileList() { form_.FileListBox1->ReadFileNames(); }

}  // namespace vantrel

#pragma once
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "MainWindow.h"

namespace vantrel::test {

// The main window with its modal boxes replaced: messages and errors are
// recorded instead of shown; the completion dialog is recorded and, when
// asked, shown for real (closed by a timer).
class ProbeForm : public TForm1 {
public:
    ProbeForm();

    QStringList messages;
    QStringList errors;
    int completions = 0;
    // Runs while the completion would be shown.
    std::function<void()> onCompletion;
    bool showRealFinishForm = false;

    void ShowProgramMessage(const QString& text) override { messages.append(text); }
    void ShowErrorBox(const QString& text) override { errors.append(text); }
    void ShowFinishForm() override;
};

// A fresh temporary folder as the current directory for one test; the
// previous directory comes back afterwards.
class TemporaryCurrentFolder {
public:
    TemporaryCurrentFolder();
    ~TemporaryCurrentFolder();
    QString Path() const;
    QDir Dir() const { return QDir(Path()); }
    bool Valid() const { return folder_.isValid(); }

private:
    QString previous_;
    QTemporaryDir folder_;
};

// Presses a key in whatever modal window is open once the event loop runs
// (the completion dialog inside exec()), after handing it to `look`. It
// looks every 10 ms for a minute at least, so that a slow or loaded
// machine still gets there; a modal that never comes fails the test at its
// own deadline.
void PressInModalSoon(int key, std::function<void(QWidget*)> look = {}, int triesLeft = 6000);

}  // namespace vantrel::test

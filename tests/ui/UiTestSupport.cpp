/*
 * Supports UI tests whose code opens modal windows. The form counts each completion, runs the
 * test's hook and opens the real dialog only on request. That call blocks, so a timer set
 * beforehand presses the closing key.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "CompletionDialog.h"

namespace vantrel::test {

ProbeForm::ProbeForm() { SetFinishForm(new TFinishForm(this)); }

void ProbeForm::ShowFinishForm() {
    ++completions;
    if (onCompletion) onCompletion();
    if (showRealFinishForm) {
        // Queued first: the timer fires inside the dialog's own event loop.
        PressInModalSoon(Qt::Key_Return);
        TForm1::ShowFinishForm();
    }
}

TemporaryCurrentFolder::TemporaryCurrentFolder() : previous_(QDir::currentPath()) {
    // The canonical path: the folder list shows the path the system
    // reports, without symbolic links.
    QDir::setCurrent(Path());
}

TemporaryCurrentFolder::~TemporaryCurrentFolder() { QDir::setCurrent(previous_); }

QString TemporaryCurrentFolder::Path() const { return QDir(folder_.path()).canonicalPath(); }

void PressInModalSoon(int key, std::function<void(QWidget*)> look, int triesLeft) {
    QTimer::singleShot(10, [key, look, triesLeft] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (look) look(modal);
            QTest::keyClick(modal, static_cast<Qt::Key>(key));
        } else if (triesLeft > 0) {
            // With the default 500 tries at 10 ms apart, it gives up silently after about 5
            // seconds.
            PressInModalSoon(key, look, triesLeft - 1);
        }
    });
}

}  // namespace vantrel::test

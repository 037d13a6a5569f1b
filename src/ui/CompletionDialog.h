#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace vantrel {

class BevelPanel;

// The completion dialog: tells that a run has ended and names the program
// and its version. Created once, hidden; every finished run shows it
// modally. It opens centred the first time and later where it was left.
class TFinishForm : public QDialog {
    Q_OBJECT
public:
    explicit TFinishForm(QWidget* parent = nullptr);

    BevelPanel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;

public slots:
    void BitBtn1Click();

protected:
    // Escape does not close it: the dialog has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

}  // namespace vantrel

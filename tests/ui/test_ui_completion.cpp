// The completion dialog: its texts, and how it closes.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "BevelPanel.h"
#include "CompletionDialog.h"
#include "LayoutScale.h"
#include "UiTestSupport.h"

using namespace vantrel;

// Checks the dialog's look first, then the ways of closing it, then where it reappears. Every test
// works on a newly built dialog, so a position or hidden state left by one cannot reach the next.
// Closing is tested inside exec(), which must return Accepted, and after a plain show(), where
// visibility tells the outcome.
class CompletionTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dialog_ = std::make_unique<TFinishForm>(); }
    void cleanup() { dialog_.reset(); }

    void texts() {
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Finsh"));
        QCOMPARE(dialog_->Label1->text(), QStringLiteral("Calculation is successfully finished !"));
        QCOMPARE(dialog_->Label4->text(), QStringLiteral("Vantrel Version 1.2"));
        QCOMPARE(dialog_->Label2->text(), QStringLiteral("2008.8.10"));
        QCOMPARE(dialog_->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(dialog_->BitBtn1->isDefault());
        QCOMPARE(dialog_->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(dialog_->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void fixedSizeWithoutMinimiseOrMaximise() {
        const LayoutScale px = LayoutScale::OfScreen();
        QCOMPARE(dialog_->size(), px.Size(308, 197));
        // Equal limits leave the user no other size to drag to.
        QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
        const Qt::WindowFlags flags = dialog_->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    // One column, each line centred to within a few pixels (the button
    // keeps its place of the layout), the message inside its panel.
    void linesAreCentred() {
        const QList<QWidget*> lines{dialog_->Panel1, dialog_->Label4, dialog_->Label2, dialog_->BitBtn1};
        for (QWidget* line : lines) {
            // At a width of 308 the middle is 154, so centres from 148 to 160 pass. The 6 pixels
            // do not grow with the layout scale.
            QVERIFY2(qAbs(line->geometry().center().x() - dialog_->width() / 2) <= 6,
                     qPrintable(line->objectName()));
        }
        // geometry() is relative to the parent, so the panel is taken at (0, 0) and not at its
        // place in the dialog.
        const QRect message = dialog_->Label1->geometry();
        QVERIFY(QRect(QPoint(0, 0), dialog_->Panel1->size()).contains(message));
    }

    void escapeDoesNotCloseIt() {
        dialog_->show();
        // QDialog rejects itself on Escape by default, so staying visible takes handling of its
        // own.
        QTest::keyClick(dialog_.get(), Qt::Key_Escape);
        QVERIFY(dialog_->isVisible());
    }

    void enterClosesIt() {
        // Arranged before exec(), which blocks until the dialog closes.
        test::PressInModalSoon(Qt::Key_Return);
        QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
        QVERIFY(!dialog_->isVisible());
    }

    void okClosesIt() {
        dialog_->show();
        QTest::mouseClick(dialog_->BitBtn1, Qt::LeftButton);
        QVERIFY(!dialog_->isVisible());
    }

    // The title bar's close button: hidden, not destroyed, shown again.
    void titleBarCloseHidesIt() {
        // A QPointer turns null when its object is deleted, which tells hiding from deletion.
        QPointer<TFinishForm> alive(dialog_.get());
        dialog_->show();
        QVERIFY(dialog_->close());
        QVERIFY(alive);
        QVERIFY(!dialog_->isVisible());
        dialog_->show();
        QVERIFY(dialog_->isVisible());
    }

    void centredFirstThenWhereItWasLeft() {
        dialog_->show();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Rounding may cost a pixel on each axis, so a summed offset of 2 still counts as centred.
        QVERIFY((dialog_->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
        dialog_->hide();
        // Moved while hidden: the next show() must keep this place and not centre again.
        dialog_->move(dialog_->pos() + QPoint(40, 30));
        const QPoint left = dialog_->pos();
        dialog_->show();
        QCOMPARE(dialog_->pos(), left);
    }

private:
    std::unique_ptr<TFinishForm> dialog_;
};

QTEST_MAIN(CompletionTest)
#include "test_ui_completion.moc"

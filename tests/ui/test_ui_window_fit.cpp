// The windows on the screen that the test's configuration describes (its
// size and scale factor): the "Graph", "Study" and report windows lie
// wholly within the available area and beside the main window where they
// fit there, the file list shows whole glyphs, and no group box line
// crosses a control.
#include <QChartView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "FileListBox.h"
#include "FramedGroupBox.h"
#include "PlotWindow.h"
#include "ReportViewer.h"
#include "RadioGroup.h"
#include "StudyWindow.h"
#include "UiTestSupport.h"

using namespace vantrel;

namespace {

// Writes a rectangle for the failure messages: left 10, top 20, width 300 and height 200 give
// "10,20 300x200".
QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A failed QVERIFY2 returns from this helper only. The failure is recorded, but the calling test
// goes on to its next check.
void VerifyWithinScreen(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, which have to be on the screen as
    // well.
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(window.objectName() + ": " + Describe(frame) + " in " + Describe(area)));
    // The window's present size is not enough: its layout could ask for more than the screen has,
    // so the least size is checked too.
    const QSize least = window.minimumSizeHint();
    QVERIFY2(least.width() <= area.width() && least.height() <= area.height(),
             qPrintable(window.objectName() + QStringLiteral(" needs %1x%2").arg(least.width()).arg(least.height())));
}

// The two-pixel lines of a group box's frame.
QList<QRect> FrameLines(const FramedGroupBox& box) {
    // QRect::bottom() and right() name the last pixel inside, hence the 1 taken off for a line two
    // pixels thick. With top 0 and height 10, bottom() is 9 and the lower line covers rows 8 and
    // 9.
    const QRect f = box.FrameRect();
    return {QRect(f.left(), f.top(), f.width(), 2), QRect(f.left(), f.bottom() - 1, f.width(), 2),
            QRect(f.left(), f.top(), 2, f.height()), QRect(f.right() - 1, f.top(), 2, f.height())};
}

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        QRect frame = form_->frameGeometry();
        // Centred, the main window leaves about the same room on its left and right, which is the
        // hardest case for a window that wants to stand beside it.
        frame.moveCenter(form_->screen()->availableGeometry().center());
        form_->move(frame.topLeft());
        form_->show();
        // Positions and frame sizes can be relied on only once the window system shows the window,
        // so each test starts after that.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    void graphWindowFitsTheScreen() {
        form_->BitBtn1->click();  // a run, so that the charts show
        QCOMPARE(form_->completions, 1);
        form_->BitBtn2->click();
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(QTest::qWaitForWindowExposed(plot));
        VerifyWithinScreen(*plot);
        VerifyBesideWhereItFits(*plot);
        // The lower charts share the height alike, none below its least.
        QCOMPARE(plot->VelocityView->height(), plot->GapView->height());
        // The casts give the three views one type, which the braced list needs.
        for (QWidget* chart : {static_cast<QWidget*>(plot->PressureView), static_cast<QWidget*>(plot->GapView),
                               static_cast<QWidget*>(plot->VelocityView)}) {
            QVERIFY2(chart->height() >= chart->minimumHeight() && chart->width() >= chart->minimumWidth(),
                     qPrintable(chart->objectName() + ": " + Describe(chart->geometry())));
        }
    }

    void studyWindowFitsTheScreen() {
        form_->BitBtn3->click();
        TStudyForm* study = form_->StudyForm();
        QVERIFY(study);
        QVERIFY(QTest::qWaitForWindowExposed(study));
        VerifyWithinScreen(*study);
        VerifyBesideWhereItFits(*study);
    }

    void reportWindowFitsTheScreen() {
        // The run comes first, so that the viewer opens on the report of a finished run in the
        // test's own folder.
        form_->BitBtn1->click();
        form_->ViewReport(QStringLiteral("result.txt"));
        TReportForm* viewer = form_->ReportForm();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        VerifyWithinScreen(*viewer);
        VerifyBesideWhereItFits(*viewer);
    }

    void fileListShowsWholeGlyphs() {
        // The second name is full of letters that reach below the line (g, y, p, j, q), which a
        // row that is too low would cut off. Empty files will do, as only their names are listed.
        for (const char* name : {"coater_run.txt", "gyp_jq.txt"}) {
            QFile file(folder_->Dir().filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The files were made after the form, so the list has to be read again.
        form_->FileListBox1->ReadFileNames();
        QCOMPARE(form_->FileListBox1->count(), 2);
        const int glyphs = QFontMetrics(form_->FileListBox1->font()).height();
        for (int i = 0; i < form_->FileListBox1->count(); ++i) {
            QVERIFY(form_->FileListBox1->visualItemRect(form_->FileListBox1->item(i)).height() >= glyphs);
        }
    }

    void groupBoxLinesCrossNoControl() {
        for (const char* name : {"GroupBox1", "GroupBox5", "RadioGroup1"}) {
            auto* box = form_->findChild<FramedGroupBox*>(QString::fromLatin1(name));
            QVERIFY2(box, name);
            // Direct children only: their geometry is in the box's own coordinates, as are the
            // frame lines. Deeper children would be measured from another origin.
            for (QWidget* control : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                for (const QRect& line : FrameLines(*box)) {
                    QVERIFY2(!control->geometry().intersects(line),
                             qPrintable(QString::fromLatin1(name) + ": " + control->objectName() + " " +
                                        control->property("text").toString()));
                }
                QVERIFY2(!control->geometry().intersects(box->TitleRect()), qPrintable(control->objectName()));
            }
        }
    }

private:
    // Beside the main window, covering none of it, where the window fits
    // on either side at the least size its layout needs.
    void VerifyBesideWhereItFits(const QWidget& window) {
        const QRect area = window.screen()->availableGeometry();
        const QRect main = form_->frameGeometry();
        // The width of the window's two side borders. minimumSizeHint() leaves them out, so they
        // are added to the least width below.
        const int frame = window.frameGeometry().width() - window.width();
        const int least = window.minimumSizeHint().width() + frame;
        // Each difference is the number of free pixel columns on one side. With the area from 0 to
        // 1919 and the main window from 500 to 1419, both sides have 500.
        const bool roomBeside = area.right() - main.right() >= least || main.left() - area.left() >= least;
        // A screen on which every child window must fit beside.
        if (qEnvironmentVariableIsSet("VANTREL_TEST_ROOM_BESIDE")) {
            QVERIFY2(roomBeside, qPrintable(window.objectName() + QStringLiteral(" needs %1 across").arg(least)));
        }
        // Where neither side has room, the window may cover the main one, and only
        // VerifyWithinScreen binds it.
        if (roomBeside) {
            QVERIFY2(!window.frameGeometry().intersects(main),
                     qPrintable(window.objectName() + ": " + Describe(window.frameGeometry()) + " over " +
                                Describe(main)));
        }
    }

    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(WindowFitTest)
#include "test_ui_window_fit.moc"

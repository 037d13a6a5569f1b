// The "Study" window: a study equals the command line's sweep row for row,
// fills in from background threads while the window goes on, stops, refuses
// what is no study of one or two inputs, and opens a point's profiles.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QSignalSpy>
#include <cmath>
#include <string>

#include "PlotWindow.h"
#include "PointGate.h"
#include "RadioGroup.h"
#include "StudyView.h"
#include "StudyWindow.h"
#include "UiTestSupport.h"
#include "plot/StudyData.h"
#include "quantities/CoatWeight.h"
#include "plot/StudyPicture.h"
#include "report/CsvFile.h"
#include "model/ClosedFormPressure.h"
#include "model/RunContext.h"
#include "model/RunState.h"
#include "run/SolveConditions.h"

using namespace vantrel;

namespace {

// A file that can't be opened reads as empty, just like an empty file, so two missing files would
// compare equal. A caller has to check the content before it trusts a comparison.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order is that of InputEdits: Options[f] names the input whose text is in texts[f] and
// InputEdits[f]. Moving an entry would hand the command line another input's text.
const char* const Options[] = {"--bead-width", "--gap", "--thickness", "--angle", "--speed", "--viscosity"};

}  // namespace

class StudyTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        // Points held at a gate finish, so that the study's window can go.
        if (gate_) gate_->Open();
        form_.reset();
        gate_.reset();
        folder_.reset();
    }

    // The study's CSV is the sweep's of the same unit and texts, byte for
    // byte: curves, a map, refused and failed points, a list out of order.
    void studyEqualsTheSweep_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("curves over the angle, mm")
            << "mm" << QStringList{"5.0", "0.02", "0.1", "30:60:10", "2000.0", "0.005"};
        QTest::newRow("map, cm, a refused width, a list out of order")
            << "cm" << QStringList{"0.5,7,0.2", "0.002", "0.01", "60", "200,100", "0.005"};
        QTest::newRow("curves over the speed with a failed point")
            << "mm" << QStringList{"5.0", "0.02", "0.1", "45", "0,1000", "0.005"};
    }
    // A bead wholly on the land has no P/Pmax, but its figures are exact
    // (Hp = H0 / 2, no pressure, no load): the study draws the point, and
    // so does a view read back from its CSV.
    void aBeadOnTheLandIsDrawnWithItsExactFigures() {
        TStudyForm* study = OpenStudy();
        study->InputEdits[static_cast<int>(InputField::BeadWidth)]->setText(QStringLiteral("0.1"));
        study->InputEdits[static_cast<int>(InputField::BladeThickness)]->setText(QStringLiteral("0.2,0.01"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        const QString path = folder_->Dir().filePath(QStringLiteral("land.csv"));
        QVERIFY(study->ExportTable(path));
        QString error;
        const std::optional<StudyData> read = StudyData::FromSweepCsv(ReadAll(path), error);
        QVERIFY2(read, qPrintable(error));
        for (const StudyData* data : {study->Data(), &*read}) {
            const StudyPoint& land = data->points.at(0);
            QCOMPARE(land.status, StudyStatus::Solved);
            QCOMPARE(QuantityValue(land, Figure::Hp), std::optional<double>(0.01));
            QCOMPARE(QuantityValue(land, Figure::Hp, true), std::optional<double>(0.01));
            QCOMPARE(QuantityValue(land, Figure::Load), std::optional<double>(0.0));
            QCOMPARE(QuantityValue(land, Figure::Pmax, true), std::optional<double>(0.0));
        }
    }

    // The export takes the file as a sweep does: a file another writer
    // holds (a sweep writing it) is refused, and left as that writer has it.
    void exportRefusesAFileThatAnotherWriterHolds() {
        TStudyForm* study = OpenStudy();
        study->InputEdits[3]->setText(QStringLiteral("30,60"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        const QString path = folder_->Dir().filePath(QStringLiteral("held.csv"));
        {
            CsvFile holder;
            QVERIFY(holder.Open(QFile::encodeName(path).toStdString()));
            QCOMPARE(holder.Write("the other writer's rows\r\n"), 0);
            QVERIFY(!study->ExportTable(path));
            QCOMPARE(holder.Close(), 0);
        }
        QCOMPARE(ReadAll(path), QByteArray("the other writer's rows\r\n"));
        // Once released, the export writes it.
        QVERIFY(study->ExportTable(path));
        QVERIFY(ReadAll(path).startsWith("L (mm),"));
    }

    void studyEqualsTheSweep() {
        QFETCH(QString, unit);
        QFETCH(QStringList, texts);
        TStudyForm* study = OpenStudy();
        study->UnitBox->setCurrentText(unit);
        for (int f = 0; f < InputFieldCount; ++f) study->InputEdits[f]->setText(texts[f]);
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        QCOMPARE(study->Progress->value(), study->Progress->maximum());
        const QString mine = folder_->Dir().filePath(QStringLiteral("study.csv"));
        QVERIFY(study->ExportTable(mine));

        const QString theirs = folder_->Dir().filePath(QStringLiteral("sweep.csv"));
        QStringList arguments{"sweep", "--unit", unit, "-o", theirs};
        for (int f = 0; f < InputFieldCount; ++f) arguments << Options[f] << texts[f];
        QProcess cli;
        cli.start(QStringLiteral(VANTREL_CLI_PATH), arguments);
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
        const QByteArray expected = ReadAll(theirs);
        QVERIFY(expected.count('\n') >= 3);
        QCOMPARE(ReadAll(mine), expected);

        // The CSV read back holds the study's every number, so that a view
        // drawn from the file (vantrel-plot --sweep) is the window's.
        QString error;
        const std::optional<StudyData> read = StudyData::FromSweepCsv(expected, error);
        QVERIFY2(read, qPrintable(error));
        const StudyData& shown = *study->Data();
        QCOMPARE(read->unit, shown.unit);
        QCOMPARE(read->varied, shown.varied);
        QCOMPARE(read->points.size(), shown.points.size());
        for (std::size_t k = 0; k < shown.points.size(); ++k) {
            const StudyPoint& a = read->points[k];
            const StudyPoint& b = shown.points[k];
            QCOMPARE(a.status, b.status);
            for (const FigureDescription& d : Figures) {
                const Figure q = d.figure;
                for (bool continuous : {false, true}) QCOMPARE(QuantityValue(a, q, continuous), QuantityValue(b, q, continuous));
            }
        }
        const QString png = folder_->Dir().filePath(QStringLiteral("study.png"));
        const QString fromFile = folder_->Dir().filePath(QStringLiteral("from-file.png"));
        QVERIFY(study->ExportPicture(png));
        QVERIFY(SaveStudyPicture(fromFile, *read, study->ViewOptions()));
        QCOMPARE(QImage(png).size(), QSize(1200, 900));
        QCOMPARE(QImage(fromFile), QImage(png));
        QVERIFY(study->ExportPicture(folder_->Dir().filePath(QStringLiteral("study.svg"))));
        QVERIFY(ReadAll(folder_->Dir().filePath(QStringLiteral("study.svg"))).contains("<svg"));
    }

    // A long study: the window keeps handling events while the points run,
    // and Stop ends it with the points done so far; its CSV holds the rows
    // from the first without a gap. The points past the first few are held
    // at a gate, so that the study is still running when Stop is pressed
    // however fast the machine is.
    void stopEndsALongStudy() {
        TStudyForm* study = OpenStudy();
        study->InputEdits[static_cast<int>(InputField::BladeAngle)]->setText(QStringLiteral("5:85:0.01"));
        constexpr int Passing = 20;
        gate_ = std::make_unique<test::PointGate>(Passing);
        study->pointReady = gate_->Hook();
        int ticks = 0;
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, [&ticks] { ++ticks; });
        heartbeat.start(10);
        QTest::mouseClick(study->RunButton, Qt::LeftButton);
        QVERIFY(study->Running());
        QVERIFY(!study->RunButton->isEnabled());
        QCOMPARE(study->Progress->maximum(), 8001);
        // The points let through show while the others wait, the first
        // point among those that have come (let through or held).
        QTRY_COMPARE_WITH_TIMEOUT(study->Progress->value(), Passing, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(gate_->HasArrived(0), 60000);
        // The window's own timers go on while the points run.
        const int before = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= before + 3, 60000);
        QVERIFY(study->Running());
        QTest::mouseClick(study->StopButton, Qt::LeftButton);
        gate_->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        // The points under way when Stop was pressed finish; no other starts.
        const int done = study->Progress->value();
        QCOMPARE(static_cast<std::uint64_t>(done), gate_->Arrived());
        QVERIFY(done < study->Progress->maximum());
        QVERIFY(study->StatusLabel->text().startsWith(QStringLiteral("Stopped after")));
        QVERIFY(study->RunButton->isEnabled());
        const QString csv = folder_->Dir().filePath(QStringLiteral("stopped.csv"));
        QVERIFY(study->ExportTable(csv));
        const QByteArray text = ReadAll(csv);
        QVERIFY(text.count('\n') >= 2 && text.count('\n') <= done + 1);
        QVERIFY(text.endsWith("\r\n"));
        // The status says how many rows the export holds, and it holds them.
        const std::size_t rows = study->ExportableRows();
        QCOMPARE(static_cast<std::size_t>(text.count('\n')), rows + 1);
        const QString status = study->StatusLabel->text();
        QVERIFY2(status.contains(rows == static_cast<std::size_t>(done)
                                     ? QStringLiteral("writes all %1 rows").arg(rows)
                                     : QStringLiteral("writes the %1 rows from the first point").arg(rows)),
                 qPrintable(status));
    }

    void refusesWhatIsNoStudy_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("status");
        // Zero and three varied inputs get the same message, as both miss the one or two that a
        // study takes.
        const QString oneOrTwo = QStringLiteral("Vary one input for curves, or two for a map");
        QTest::newRow("nothing varies") << QStringList{"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"} << oneOrTwo;
        QTest::newRow("three vary") << QStringList{"4,5", "0.02", "0.1,0.2", "30,60", "2000.0", "0.005"} << oneOrTwo;
        // Only the field's name is looked for, so the test holds for any wording that tells which
        // input is wrong.
        QTest::newRow("a step of zero") << QStringList{"5.0", "0.02", "0.1", "30:60:0", "2000.0", "0.005"}
                                        << "Blade angle";
        // About 5001 widths by 881 angles, some 4.4 million points. The expected text is a
        // fragment without numbers, so it doesn't depend on the limit's value.
        QTest::newRow("too many points") << QStringList{"1:6:0.001", "0.02", "0.1", "1:89:0.1", "2000.0", "0.005"}
                                         << "points: a study holds at most";
    }
    void refusesWhatIsNoStudy() {
        QFETCH(QStringList, texts);
        QFETCH(QString, status);
        TStudyForm* study = OpenStudy();
        for (int f = 0; f < InputFieldCount; ++f) study->InputEdits[f]->setText(texts[f]);
        // A refusal shows at once: Start() returns false, nothing runs and the reason is in the
        // status line, so no waiting is needed.
        QVERIFY(!study->Start());
        QVERIFY(!study->Running());
        QVERIFY2(study->StatusLabel->text().contains(status), qPrintable(study->StatusLabel->text()));
    }

    // The inputs come from the main window, unit included; a click on a
    // point shows its profiles in the "Graph" window and leaves the
    // program's run alone.
    void clickOpensAPointsProfiles() {
        // Switched before the study opens, because opening is what takes over the unit and the
        // texts: 5.0 mm arrives as 0.5 and 2000.0 mm/s as 200.
        form_->RadioGroup1->SetItemIndex(1);
        TStudyForm* study = OpenStudy();
        QCOMPARE(study->UnitBox->currentText(), QStringLiteral("cm"));
        QCOMPARE(study->InputEdits[0]->text(), QStringLiteral("0.5"));
        QCOMPARE(study->InputEdits[4]->text(), QStringLiteral("200"));
        study->InputEdits[static_cast<int>(InputField::BladeAngle)]->setText(QStringLiteral("30,45,60"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        QVERIFY(QTest::qWaitForWindowExposed(study));
        // repaint() draws at once instead of at the next event, so that the layout read below
        // belongs to the finished study.
        study->View->repaint();
        const StudyPanel& panel = study->View->Layout().panels.at(0);
        // Turns an angle into a pixel by its share of the axis. On an axis from 30 to 60, 45 is
        // (45 - 30) / 30 = 0.5, the middle of the plot. The height clicked is simply the plot's
        // middle, not that of a curve.
        const double x = panel.plot.left() + (45 - panel.xLow) / (panel.xHigh - panel.xLow) * panel.plot.width();
        QTest::mouseClick(study->View, Qt::LeftButton, {}, QPoint(qRound(x), qRound(panel.plot.center().y())));
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(plot && plot->isVisible());
        QVERIFY(plot->Run().has_value());
        QCOMPARE(plot->Run()->Run().Parameters.theta, 45.0);
        QCOMPARE(plot->Run()->Unit(), UnitMode::Centimetre);
        // The main window counts its own finished runs here; the run behind the clicked point must
        // not be among them.
        QCOMPARE(form_->completions, 0);

        // Escape closes the window.
        QTest::keyClick(study, Qt::Key_Escape);
        QVERIFY(!study->isVisible());
    }

    // A target on curves: marked at once where straight lines between the
    // points meet it, then where the model's continuous solution meets it
    // (or, asked for, the grid's runs), as the design solver finds.
    void targetIsRefinedByTheDesignSolver() {
        TStudyForm* study = OpenStudy();
        study->InputEdits[static_cast<int>(InputField::BladeAngle)]->setText(QStringLiteral("20:80:20"));
        QSignalSpy refined(study, &TStudyForm::TargetRefined);
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        QCOMPARE(study->targetRefinementOn, SolveOn::Continuous);
        study->TargetQuantityBox->setCurrentIndex(3);  // Pmax
        study->TargetEdit->setText(QStringLiteral("1500"));
        const std::vector<double> between = TargetCrossings(*study->Data(), Figure::Pmax, 1500);
        QCOMPARE(between.size(), std::size_t(1));
        QVERIFY(!study->ViewOptions().exactCrossings);
        QVERIFY(refined.wait(60000));
        const std::optional<std::vector<double>> exact = study->ViewOptions().exactCrossings;
        QVERIFY(exact && exact->size() == 1);
        QVERIFY(exact->front() > 20 && exact->front() < 80);
        QVERIFY(std::abs(exact->front() - between.front()) < 20);

        // The continuous solution of the found angle gives the target
        // (the text below keeps six decimals of it).
        InputTexts texts = study->Texts();
        texts[static_cast<int>(InputField::BladeAngle)] = std::to_string(exact->front());
        auto state = std::make_unique<RunState>();
        RunContext context;
        QCOMPARE(SolveConditions(*state, UnitMode::Millimetre, texts, NumberStyle{}, context).status,
                 ConditionsStatus::Solved);
        QVERIFY(std::abs(ClosedFormSolution(state->Parameters).Pmax - 1500) < 1500 * 1e-4);

        // On the grid the run of the found angle gives it.
        study->targetRefinementOn = SolveOn::Grid;
        study->TargetEdit->setText(QStringLiteral("1500.0"));
        QVERIFY(refined.wait(60000));
        const std::optional<std::vector<double>> onGrid = study->ViewOptions().exactCrossings;
        QVERIFY(onGrid && onGrid->size() == 1);
        texts[static_cast<int>(InputField::BladeAngle)] = std::to_string(onGrid->front());
        QCOMPARE(SolveConditions(*state, UnitMode::Millimetre, texts, NumberStyle{}, context).status,
                 ConditionsStatus::Solved);
        QVERIFY(std::abs(state->Results.Pmax - 1500) < 1500 * 1e-4);
        QVERIFY(onGrid->front() != exact->front());
        study->targetRefinementOn = SolveOn::Continuous;

        // Each new target starts a refinement; those that ended are joined
        // then, so their threads do not pile up while the window stays open.
        for (const char* target : {"1400", "1600", "1500", "1450", "1550"}) {
            study->TargetEdit->setText(QString::fromLatin1(target));
            QVERIFY(refined.wait(60000));
            QVERIFY2(study->RefinementThreads() <= 2, QByteArray::number(int(study->RefinementThreads())).constData());
        }

        // Hp/H0 has no design target: its marks stay interpolated.
        study->TargetQuantityBox->setCurrentIndex(1);
        QTest::qWait(500);
        QVERIFY(!study->ViewOptions().exactCrossings);
    }

    // On a map a click picks the cell under it.
    void mapClickOpensACellsProfiles() {
        TStudyForm* study = OpenStudy();
        study->UnitBox->setCurrentText(QStringLiteral("cm"));
        // Both lists fall, and the click aims at 0.2 and 100, the last entry of each. A view that
        // mixed up list order and axis order would open another cell.
        const QStringList texts{"0.5,0.2", "0.002", "0.01", "60", "200,100", "0.005"};
        for (int f = 0; f < InputFieldCount; ++f) study->InputEdits[f]->setText(texts[f]);
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        QVERIFY(QTest::qWaitForWindowExposed(study));
        study->View->repaint();
        QVERIFY(study->View->Layout().map);
        const StudyPanel& panel = study->View->Layout().panels.at(0);
        const double x = panel.plot.left() + (0.2 - panel.xLow) / (panel.xHigh - panel.xLow) * panel.plot.width();
        // Screen rows count downwards while the axis rises, so the share is taken up from the
        // bottom: on an axis from 50 to 250, 100 lies a quarter of the height above it.
        const double y = panel.plot.bottom() - (100 - panel.yLow) / (panel.yHigh - panel.yLow) * panel.plot.height();
        QTest::mouseClick(study->View, Qt::LeftButton, {}, QPoint(qRound(x), qRound(y)));
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(plot && plot->Run().has_value());
        // Parameters are in centimetres, and so are this study's texts, which is why the numbers
        // match without scaling.
        QCOMPARE(plot->Run()->Run().Parameters.L, 0.2);
        QCOMPARE(plot->Run()->Run().Parameters.U, 100.0);
    }

    // A target takes the study's unit or any unit of its figure's kind;
    // a unit of another kind gives no target.
    void targetWithAUnit_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("target");
        const int hp = static_cast<int>(Figure::Hp);
        QTest::newRow("mm") << "mm" << hp << "12um" << 0.012;
        QTest::newRow("cm, micro sign") << "cm" << hp << "12 µm" << 0.0012;
        QTest::newRow("plain mm") << "mm" << hp << "0.012" << 0.012;
        QTest::newRow("millimetres in cm") << "cm" << hp << "1 mm" << 0.1;
        QTest::newRow("kilopascals") << "mm" << static_cast<int>(Figure::Pmax) << "1.5 kPa" << 1500.0;
        QTest::newRow("kilonewtons per metre") << "cm" << static_cast<int>(Figure::Load) << "0.3kN/m" << 300.0;
        QTest::newRow("flow per width") << "mm" << static_cast<int>(Figure::Q) << "0.24 cm2/s" << 24.0;
    }
    void targetWithAUnit() {
        QFETCH(QString, unit);
        QFETCH(int, figure);
        QFETCH(QString, text);
        QFETCH(double, target);
        TStudyForm* study = OpenStudy();
        study->UnitBox->setCurrentText(unit);
        study->TargetQuantityBox->setCurrentIndex(DescriptionOf(static_cast<Figure>(figure)).studyPlace);
        study->TargetEdit->setText(text);
        QVERIFY(study->ViewOptions().target);
        QCOMPARE(*study->ViewOptions().target, target);
        // Hp/H0 is a ratio: it takes no unit.
        study->TargetQuantityBox->setCurrentIndex(DescriptionOf(Figure::HpRatio).studyPlace);
        QCOMPARE(study->ViewOptions().target.has_value(), text == "0.012");
    }

    // The choices of the map and the target are the study's figures, in
    // their order.
    void quantityChoicesAreTheStudysFigures() {
        TStudyForm* study = OpenStudy();
        for (QComboBox* box : {study->MapQuantityBox, study->TargetQuantityBox}) {
            QCOMPARE(box->count(), StudyFigureCount);
            for (int k = 0; k < StudyFigureCount; ++k) {
                QCOMPARE(box->itemText(k), QString::fromUtf8(DescriptionOf(StudyFigures[k]).studyName));
                QCOMPARE(box->itemData(k).toInt(), static_cast<int>(StudyFigures[k]));
            }
        }
    }

    // The unit switch converts each number of every length and speed field,
    // lists and ranges included, and leaves the angle and the viscosity;
    // switching back gives the numbers again.
    void unitSwitchConvertsEveryNumber() {
        TStudyForm* study = OpenStudy();
        const QStringList typed{"4;5;6", "0.02", "0.05,0.1", "30:60:10", "1000:3000:500", "0.001,0.005"};
        for (int f = 0; f < InputFieldCount; ++f) study->InputEdits[f]->setText(typed[f]);
        study->UnitBox->setCurrentIndex(1);
        QStringList texts;
        for (QLineEdit* edit : study->InputEdits) texts.append(edit->text());
        QCOMPARE(texts, QStringList({"0.4;0.5;0.6", "0.002", "0.005,0.01", "30:60:10", "100:300:50", "0.001,0.005"}));
        QCOMPARE(study->InputLabels[0]->text(), QStringLiteral("Bead width L (cm)"));
        study->UnitBox->setCurrentIndex(0);
        texts.clear();
        for (QLineEdit* edit : study->InputEdits) texts.append(edit->text());
        QCOMPARE(texts, QStringList({"4;5;6", "0.02", "0.05,0.1", "30:60:10", "1000:3000:500", "0.001,0.005"}));
    }

    // One number that is no number stops the switch before any field
    // changes: unit, labels and texts stay, and the status says why.
    void unitSwitchConvertsAllOrNothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("from");  // the unit box's item before the switch
        QTest::newRow("letters in the last length field")
            << static_cast<int>(InputField::SurfaceSpeed) << "1000:fast:500" << "Surface speed \"fast\": not a number"
            << 0;
        QTest::newRow("an empty item") << static_cast<int>(InputField::BeadWidth) << "4,,6" << "Bead width \"\"" << 0;
        QTest::newRow("overflow toward mm") << static_cast<int>(InputField::BladeThickness) << "0.1;1.1e4932"
                                            << "Blade thickness \"1.1e4932\": too large" << 1;
    }
    void unitSwitchConvertsAllOrNothing() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(int, from);
        TStudyForm* study = OpenStudy();
        study->UnitBox->setCurrentIndex(from);
        const QString label = study->InputLabels[0]->text();
        study->InputEdits[field]->setText(text);
        QStringList before;
        for (QLineEdit* edit : study->InputEdits) before.append(edit->text());
        study->UnitBox->setCurrentIndex(1 - from);
        QStringList after;
        for (QLineEdit* edit : study->InputEdits) after.append(edit->text());
        QCOMPARE(after, before);
        QCOMPARE(study->Unit(), from == 0 ? UnitMode::Millimetre : UnitMode::Centimetre);
        QCOMPARE(study->UnitBox->currentIndex(), from);
        QCOMPARE(study->InputLabels[0]->text(), label);
        QVERIFY2(study->StatusLabel->text().contains(reason), qPrintable(study->StatusLabel->text()));
    }

    // A study whose inputs no longer match the fields is marked out of
    // date on the view and in its exports; the fixed inputs stand on both.
    void changedInputsMarkTheStudyOutOfDate() {
        TStudyForm* study = OpenStudy();
        QLineEdit* angle = study->InputEdits[static_cast<int>(InputField::BladeAngle)];
        angle->setText(QStringLiteral("30,60"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        QVERIFY(!study->OutOfDate());
        QCOMPARE(study->ViewOptions().fixedInputs,
                 QStringLiteral("Fixed: Bead width L = 5.0 mm, Minimum gap H0 = 0.02 mm, Blade thickness ht = 0.1 mm, "
                                "Surface speed U = 2000.0 mm/s, Viscosity μ = 0.005 Pa·s"));

        study->InputEdits[0]->setText(QStringLiteral("4"));
        QVERIFY(study->OutOfDate());
        QVERIFY(study->ViewOptions().outOfDate);
        const QString svg = folder_->Dir().filePath(QStringLiteral("stale.svg"));
        QVERIFY(study->ExportPicture(svg));
        const QByteArray page = ReadAll(svg);
        QVERIFY(page.contains("Out of date"));
        QVERIFY(page.contains("Fixed: Bead width L = 5.0 mm"));

        // A refused study leaves the old view marked; the fields back as
        // they were take the mark away.
        angle->setText(QStringLiteral("30:60:0"));
        QVERIFY(!study->Start());
        QVERIFY(study->OutOfDate());
        angle->setText(QStringLiteral("30,60"));
        study->InputEdits[0]->setText(QStringLiteral("5.0"));
        QVERIFY(!study->OutOfDate());
        study->UnitBox->setCurrentIndex(1);
        QVERIFY(study->OutOfDate());
    }

    // With the coating colour's density and solids the study shows the
    // coat weights too: a panel each, the sweep's CSV columns to the byte,
    // the colour among the fixed inputs, and a coat weight as target,
    // refined by the design solver with the same colour.
    void theColourAddsTheCoatWeights() {
        TStudyForm* study = OpenStudy();
        study->View->resize(1200, 900);
        study->InputEdits[static_cast<int>(InputField::MinimumGap)]->setText(QStringLiteral("0.01:0.02:0.005"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        study->View->repaint();
        const std::size_t without = study->View->Layout().panels.size();
        QCOMPARE(without, std::size_t(5));
        QVERIFY(!study->Data()->Shows(Figure::CoatWeight));

        study->ColourEdits[static_cast<int>(ColourInput::Density)]->setText(QStringLiteral("1.6g/cm3"));
        study->ColourEdits[static_cast<int>(ColourInput::Solids)]->setText(QStringLiteral("65%"));
        QVERIFY(study->OutOfDate());
        QSignalSpy refined(study, &TStudyForm::TargetRefined);
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        QVERIFY(!study->OutOfDate());
        study->View->repaint();
        QCOMPARE(study->View->Layout().panels.size(), std::size_t(StudyFigureCount));
        QVERIFY(study->ViewOptions().fixedInputs.endsWith(QStringLiteral(", Solids = 0.65, Density = 1600 kg/m³")));

        const QString mine = folder_->Dir().filePath(QStringLiteral("study.csv"));
        QVERIFY(study->ExportTable(mine));
        const QString theirs = folder_->Dir().filePath(QStringLiteral("sweep.csv"));
        QProcess cli;
        cli.start(QStringLiteral(VANTREL_CLI_PATH), {"sweep", "--gap", "0.01:0.02:0.005", "--density", "1600",
                                                     "--solids", "0.65", "-o", theirs});
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(ReadAll(mine), ReadAll(theirs));
        // Read back, the CSV shows what the window shows.
        QString error;
        const std::optional<StudyData> read = StudyData::FromSweepCsv(ReadAll(theirs), error);
        QVERIFY2(read, qPrintable(error));
        QVERIFY(read->Shows(Figure::DryCoatWeight));
        for (std::size_t k = 0; k < read->points.size(); ++k) {
            for (const Figure q : {Figure::CoatWeight, Figure::DryCoatWeight}) {
                QVERIFY(QuantityValue(read->points[k], q).has_value());
                QCOMPARE(QuantityValue(read->points[k], q), QuantityValue(study->Data()->points[k], q));
                QCOMPARE(QuantityValue(read->points[k], q, true), QuantityValue(study->Data()->points[k], q, true));
            }
        }

        // 12 g/m2 wet: a film of 7.5 um, between the gaps of 0.01 and 0.015 mm.
        study->TargetQuantityBox->setCurrentIndex(DescriptionOf(Figure::CoatWeight).studyPlace);
        study->TargetEdit->setText(QStringLiteral("12 g/m2"));
        QVERIFY(refined.wait(60000));
        const std::optional<std::vector<double>> exact = study->ViewOptions().exactCrossings;
        QVERIFY(exact && exact->size() == 1);
        QVERIFY(exact->front() > 0.01 && exact->front() < 0.015);
        InputTexts texts = study->Texts();
        texts[static_cast<int>(InputField::MinimumGap)] = ShortestText(exact->front(), NumberStyle{});
        auto state = std::make_unique<RunState>();
        RunContext context;
        QCOMPARE(SolveConditions(*state, UnitMode::Millimetre, texts, NumberStyle{}, context).status,
                 ConditionsStatus::Solved);
        // The marks are found on the continuous solution by default.
        const RunFigures figures = WithCoatWeights(FiguresOf(*state), UnitMode::Millimetre, {0.65, 1600});
        QVERIFY(std::abs(figures.CoatWeightContinuous - 12) < 12 * 1e-8);
    }

    // A colour text that is no value refuses the study and says why; a map
    // of a coat weight without the density says what it lacks.
    void aColourThatIsNoValueRefusesTheStudy() {
        TStudyForm* study = OpenStudy();
        study->InputEdits[static_cast<int>(InputField::BladeAngle)]->setText(QStringLiteral("30,60"));
        study->ColourEdits[static_cast<int>(ColourInput::Density)]->setText(QStringLiteral("heavy"));
        QVERIFY(!study->Start());
        QCOMPARE(study->StatusLabel->text(), QStringLiteral("Density \"heavy\": not a number"));
        study->ColourEdits[static_cast<int>(ColourInput::Density)]->clear();
        study->ColourEdits[static_cast<int>(ColourInput::Solids)]->setText(QStringLiteral("1.5"));
        QVERIFY(!study->Start());
        QCOMPARE(study->StatusLabel->text(),
                 QStringLiteral("Solids \"1.5\": the solids fraction must be above 0 and at most 1"));

        study->ColourEdits[static_cast<int>(ColourInput::Solids)]->clear();
        study->InputEdits[static_cast<int>(InputField::SurfaceSpeed)]->setText(QStringLiteral("1000,2000"));
        study->MapQuantityBox->setCurrentIndex(DescriptionOf(Figure::DryCoatWeight).studyPlace);
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        const QString svg = folder_->Dir().filePath(QStringLiteral("map.svg"));
        QVERIFY(study->ExportPicture(svg));
        QVERIFY(ReadAll(svg).contains("No dry coat weight: the study ran without the coating colour") &&
                ReadAll(svg).contains("density"));
    }

    void keyboardOpensTheStudy() {
        // Key shortcuts reach only the active window.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(form_->StudyForm() && form_->StudyForm()->isVisible());
    }

private:
    // Opens the study as a user does, by the main window's button. Whatever a test changes in the
    // main window has to be changed before this call. Tests use the returned pointer without
    // owning it, and it must not be used after cleanup() has ended the form.
    TStudyForm* OpenStudy() {
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        if (study) study->show();
        return study;
    }

    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
    std::unique_ptr<test::PointGate> gate_;
};

// Supplies main() with the application object. The moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(StudyTest)
#include "test_ui_study.moc"

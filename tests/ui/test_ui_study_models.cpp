// The "Study" window with the flexible blade's continuous model: its CSV
// against the command line's sweep of the same inputs, and its curves of
// the model's film and coat weights.
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "StudyView.h"
#include "StudyWindow.h"
#include "UiTestSupport.h"
#include "plot/StudyData.h"
#include "plot/StudyPicture.h"

using namespace vantrel;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A CSV line's fields: a quoted field may hold commas.
QList<QByteArray> Fields(const QByteArray& line) {
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) fields.append(QByteArray());
        else fields.last() += c;
    }
    return fields;
}

QLineEdit* ModelEdit(TStudyForm* study, ModelInput input) { return study->ModelEdits[static_cast<int>(input)]; }

}  // namespace

class StudyModelsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    // The window's CSV is the sweep's to the byte, the model's columns
    // after the grid's: a free length too short for the bead (refused by
    // the model, the grid solved), curves over the free length and a map
    // over speed and free length.
    void studyEqualsTheSweep_data() {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("freeLength");
        QTest::addColumn<int>("varied");
        QTest::newRow("curves over the free length") << "25000" << "2:14:4" << 1;
        QTest::newRow("map over speed and free length") << "20000,25000" << "10,14" << 2;
    }
    void studyEqualsTheSweep() {
        QFETCH(QString, speed);
        QFETCH(QString, freeLength);
        QFETCH(int, varied);
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        QVERIFY(study);
        study->show();
        study->View->resize(1200, 900);
        QVERIFY(!ModelEdit(study, ModelInput::FreeLength)->isVisible());
        study->BladeBox->setCurrentIndex(static_cast<int>(BladeModel::Flexible));
        QVERIFY(ModelEdit(study, ModelInput::FreeLength)->isVisible());
        study->InputEdits[static_cast<int>(InputField::SurfaceSpeed)]->setText(speed);
        ModelEdit(study, ModelInput::FreeLength)->setText(freeLength);
        ModelEdit(study, ModelInput::Modulus)->setText(QStringLiteral("207"));
        ModelEdit(study, ModelInput::PlateThickness)->setText(QStringLiteral("0.381"));
        study->ColourEdits[static_cast<int>(ColourInput::Density)]->setText(QStringLiteral("1600"));
        study->ColourEdits[static_cast<int>(ColourInput::Solids)]->setText(QStringLiteral("0.65"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        const StudyData* data = study->Data();
        QVERIFY(data);
        QCOMPARE(int(data->varied.size()), varied);
        QCOMPARE(data->varied.back(), InputFieldCount);  // the free length, the model's first axis

        const QString mine = folder_->Dir().filePath(QStringLiteral("study.csv"));
        QVERIFY(study->ExportTable(mine));
        const QString theirs = folder_->Dir().filePath(QStringLiteral("sweep.csv"));
        QProcess cli;
        cli.start(QStringLiteral(VANTREL_CLI_PATH),
                  {"sweep", "--speed", speed, "--blade", "flexible", "--free-length", freeLength, "--modulus", "207",
                   "--blade-plate-thickness", "0.381", "--density", "1600", "--solids", "0.65", "-o", theirs});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(ReadAll(theirs).contains("Coating Thickness Hp, flexible blade (mm)"));
        QCOMPARE(ReadAll(mine), ReadAll(theirs));
        if (varied != 1) return;

        // The free length of 2 mm is shorter than the bead: the model says
        // why and has no values; the others have the film and its coat
        // weights, a panel each after the grid's.
        QCOMPARE(data->values[0], (std::vector<double>{2, 6, 10, 14}));
        QVERIFY(QString::fromStdString(data->points[0].modelStatus).startsWith(QStringLiteral("free-length \"2\"")));
        for (std::size_t k = 1; k < data->points.size(); ++k) {
            QCOMPARE(QString::fromStdString(data->points[k].modelStatus), QStringLiteral("ok"));
        }
        for (std::size_t q = 0; q < data->modelQuantities.size(); ++q) {
            QVERIFY(!data->points[0].modelValues[q]);
            QVERIFY(data->points[3].modelValues[q]);
        }
        study->View->repaint();
        QCOMPARE(study->View->Layout().panels.size(), std::size_t(StudyFigureCount + 3));
    }

    // A map of the model's film over speed and free length: its cells hold
    // the CSV's values of it, and a free length too short for the bead (the
    // model refused, the grid solved) leaves its cells without one.
    void mapOfTheModelsFilm_data() {
        QTest::addColumn<QString>("freeLength");
        QTest::newRow("every model solved") << "10,14";
        QTest::newRow("the model refused at 2 mm") << "2,14";
    }
    void mapOfTheModelsFilm() {
        QFETCH(QString, freeLength);
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        QVERIFY(study);
        study->show();
        study->View->resize(1200, 900);
        const int figures = study->MapQuantityBox->count();
        study->BladeBox->setCurrentIndex(static_cast<int>(BladeModel::Flexible));
        study->InputEdits[static_cast<int>(InputField::SurfaceSpeed)]->setText(QStringLiteral("20000,25000"));
        ModelEdit(study, ModelInput::FreeLength)->setText(freeLength);
        ModelEdit(study, ModelInput::Modulus)->setText(QStringLiteral("207"));
        ModelEdit(study, ModelInput::PlateThickness)->setText(QStringLiteral("0.381"));
        study->ColourEdits[static_cast<int>(ColourInput::Density)]->setText(QStringLiteral("1600"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        // The film and its wet coat weight (no solids: no dry one).
        QCOMPARE(study->MapQuantityBox->count(), figures + 2);
        const QString film = QStringLiteral("Coating Thickness Hp, flexible blade (mm)");
        const int item = study->MapQuantityBox->findText(QStringLiteral("Hp, flexible blade"), Qt::MatchStartsWith);
        QVERIFY(item >= figures);
        study->MapQuantityBox->setCurrentIndex(item);
        study->View->repaint();
        const StudyLayout& layout = study->View->Layout();
        QVERIFY(layout.map);
        QVERIFY2(layout.mapTitle.startsWith(study->MapQuantityBox->itemText(item)), qPrintable(layout.mapTitle));

        const QString csv = folder_->Dir().filePath(QStringLiteral("study.csv"));
        QVERIFY(study->ExportTable(csv));
        const QList<QByteArray> lines = ReadAll(csv).trimmed().split('\n');
        const int column = int(Fields(lines[0].trimmed()).indexOf(film.toUtf8()));
        QVERIFY(column >= 0);
        QCOMPARE(lines.size() - 1, 4);
        QCOMPARE(layout.mapValues.size(), std::size_t(4));
        for (int r = 1; r < lines.size(); ++r) {
            const QByteArray cell = Fields(lines[r].trimmed())[column];
            const std::optional<double> shown = layout.mapValues[r - 1];
            QCOMPARE(study->Data()->points[r - 1].status, StudyStatus::Solved);
            if (cell.isEmpty()) {
                QVERIFY(freeLength.startsWith('2') && (r - 1) % 2 == 0);
                QVERIFY(!shown);
                continue;
            }
            QVERIFY(shown);
            QCOMPARE(*shown, cell.toDouble());
        }
    }

    // A choice that makes no model is refused before anything runs, with
    // the reason the command line gives; then a value of its own refuses
    // each point through the model's status, not the study.
    void aFlexibleBladeWithoutItsInputsIsRefused() {
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        QVERIFY(study);
        study->show();
        study->BladeBox->setCurrentIndex(static_cast<int>(BladeModel::Flexible));
        study->InputEdits[static_cast<int>(InputField::BladeAngle)]->setText(QStringLiteral("40,50"));
        QVERIFY(!study->Start());
        QVERIFY2(study->StatusLabel->text().startsWith(QStringLiteral("free-length")),
                 qPrintable(study->StatusLabel->text()));
        ModelEdit(study, ModelInput::FreeLength)->setText(QStringLiteral("12"));
        ModelEdit(study, ModelInput::BladeStiffness)->setText(QStringLiteral("-1"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        for (const StudyPoint& p : study->Data()->points) {
            QCOMPARE(p.status, StudyStatus::Solved);
            QVERIFY2(QString::fromStdString(p.modelStatus).startsWith(QStringLiteral("blade-stiffness \"-1\"")),
                     p.modelStatus.c_str());
        }
        // The model's inputs belong to the study shown: editing one outdates it.
        QVERIFY(!study->OutOfDate());
        ModelEdit(study, ModelInput::BladeStiffness)->setText(QStringLiteral("1"));
        QVERIFY(study->OutOfDate());
    }

    // Curves whose values lie a unit in the last place apart (the same
    // Hp/H0 at two speeds) are drawn as one value, and the painting ends.
    void valuesAnUlpApartAreDrawn() {
        StudyData data;
        data.varied = {static_cast<int>(InputField::SurfaceSpeed)};
        data.values[0] = {20000, 25000};
        for (double hpRatio : {0.5239164589394354, 0.5239164589394355}) {
            StudyPoint point;
            point.status = StudyStatus::Solved;
            point.figures.HpRatio = hpRatio;
            point.figures.Hp = 0.010478329178788708;
            data.points.push_back(point);
        }
        QImage image(800, 600, QImage::Format_ARGB32);
        QPainter painter(&image);
        StudyLayout layout;
        PaintStudy(painter, QRectF(0, 0, 800, 600), data, StudyViewOptions{}, &layout);
        QVERIFY(!layout.panels.empty());
        for (const auto& panel : layout.panels) QVERIFY(panel.yHigh > panel.yLow);
    }

    // A rigid study after a flexible one is a rigid study: no model
    // columns, values or panels are left from the one before.
    void aRigidStudyAfterAFlexibleOne() {
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        QVERIFY(study);
        study->show();
        study->View->resize(1200, 900);
        study->BladeBox->setCurrentIndex(static_cast<int>(BladeModel::Flexible));
        study->InputEdits[static_cast<int>(InputField::SurfaceSpeed)]->setText(QStringLiteral("20000,25000"));
        ModelEdit(study, ModelInput::FreeLength)->setText(QStringLiteral("10,14"));
        ModelEdit(study, ModelInput::Modulus)->setText(QStringLiteral("207"));
        ModelEdit(study, ModelInput::PlateThickness)->setText(QStringLiteral("0.381"));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        study->View->repaint();
        study->BladeBox->setCurrentIndex(static_cast<int>(BladeModel::Rigid));
        QVERIFY(study->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 60000);
        study->View->repaint();
        const StudyData* data = study->Data();
        QVERIFY(data);
        QVERIFY(data->modelQuantities.empty());
        QCOMPARE(int(data->varied.size()), 1);
        const QString mine = folder_->Dir().filePath(QStringLiteral("rigid.csv"));
        QVERIFY(study->ExportTable(mine));
        QVERIFY(!ReadAll(mine).contains("flexible blade"));
    }

    // The blade's lengths switch unit with the six inputs: a plain number
    // converts, a text with a unit of its own stays, and a length that is no
    // number keeps every field in the unit it was.
    void theBladesLengthsSwitchUnitWithTheInputs() {
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        QVERIFY(study);
        study->show();
        study->BladeBox->setCurrentIndex(static_cast<int>(BladeModel::Flexible));
        ModelEdit(study, ModelInput::FreeLength)->setText(QStringLiteral("10:20:5"));
        ModelEdit(study, ModelInput::PlateThickness)->setText(QStringLiteral("381um"));
        ModelEdit(study, ModelInput::Modulus)->setText(QStringLiteral("207"));
        study->UnitBox->setCurrentIndex(1);  // cm
        QCOMPARE(ModelEdit(study, ModelInput::FreeLength)->text(), QStringLiteral("1:2:0.5"));
        QCOMPARE(ModelEdit(study, ModelInput::PlateThickness)->text(), QStringLiteral("381um"));
        QCOMPARE(ModelEdit(study, ModelInput::Modulus)->text(), QStringLiteral("207"));
        ModelEdit(study, ModelInput::FreeLength)->setText(QStringLiteral("x5"));
        study->UnitBox->setCurrentIndex(0);  // back to mm: refused
        QCOMPARE(study->UnitBox->currentIndex(), 1);
        QVERIFY2(study->StatusLabel->text().startsWith(QStringLiteral("free-length \"x5\": cannot be converted")),
                 qPrintable(study->StatusLabel->text()));
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(StudyModelsTest)
#include "test_ui_study_models.moc"

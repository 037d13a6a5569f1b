// vantrel-plot as a user runs it: no display, no Qt platform chosen, a
// picture or an exit code that says why there is none.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "plot/ProfileCharts.h"
#include "plot/ProfilePicture.h"
#include "plot/ProfileSnapshot.h"
#include "plot/StudyData.h"
#include "run/CalculationRun.h"
#include "study/ContinuousGapForLoad.h"
#include "report/CsvFields.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"
#include "study/SweepRunner.h"
#include <array>
#include <cmath>
#include <atomic>
#include "../support/RecordingHost.h"

using namespace vantrel;

namespace {

// The CSV of a sweep over the blade angle and the speed, in millimetres,
// as vantrel-cli sweep writes it.
QByteArray Sweep(const std::array<const char*, 2> angleAndSpeed) {
    std::array<SweepAxis, InputFieldCount> axes;
    // The texts stand in the order of the input fields, which gives the fourth and fifth places to
    // the angle and the speed; the other inputs hold one value. A text may be one value, a list
    // such as "30,60", or a range such as "30:60:10", which gives 30, 40, 50 and 60.
    const char* texts[] = {"5.0", "0.02", "0.1", angleAndSpeed[0], angleAndSpeed[1], "0.005"};
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::Parse("input", texts[f], NumberStyle{});
    const SweepGrid grid(axes);
    std::string csv = SweepCsvHeader(UnitMode::Millimetre);
    csv += CsvLineEnd;
    // Stays false, so the sweep is never asked to stop and runs to its end.
    const std::atomic<bool> stop{false};
    // The callback appends the rows behind the header already in csv, so header and rows together
    // form a complete file. The count passed beside them is not needed here.
    RunSweep(grid, UnitMode::Millimetre, NumberStyle{}, stop, [&csv](std::string_view rows, std::uint64_t) { csv += rows; });
    return QByteArray::fromStdString(csv);
}

// How one start of the program ended. The exit code stays -1 when the program did not start,
// crashed or ran out of time; no test expects -1, so such an end fails the comparison of the code.
struct Outcome {
    int exitCode = -1;
    QByteArray err;
};

// A sweep CSV of an earlier version, kept under tests/data.
QString EarlierSweep(const char* name) {
    return QStringLiteral(VANTREL_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so the check of the contents that follows
    // fails instead of this function.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test starts the real program through Plot() and judges it by exit code, standard error and
// the files it leaves. Where an expected result has to be calculated, the test gets it by calling
// the library in its own process.
class PlotProgramTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again for every data row, so no row sees
    // the files of another. The checks that a file does not exist depend on that. If a check fails
    // here, the test function is not run.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        scratch_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid() && scratch_->isValid());
    }
    void cleanup() {
        // Destroying a QTemporaryDir deletes the folder with its contents. This also runs after a
        // failed test, so the pictures of a failure are not kept.
        folder_.reset();
        scratch_.reset();
    }

    void writesThePicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("PNG, defaults") << "p.png" << QStringList{};
        // The same sizes and speed as the millimetre texts in Sweep(), divided by ten: 5.0 becomes
        // 0.5, 0.02 becomes 0.002, 0.1 becomes 0.01 and 2000 becomes 200.
        QTest::newRow("SVG, centimetres") << "p.svg" << QStringList{"--unit", "cm", "--bead-width", "0.5",
                                                                     "--gap", "0.002", "--thickness", "0.01",
                                                                     "--speed", "200"};
        // The format must be found whatever the case of the extension. The test's own check for
        // ".svg" is case-sensitive, which is enough because the one SVG row is in lower case.
        QTest::newRow("upper-case extension") << "P.PNG" << QStringList{"--absolute-height", "--node", "7"};
    }
    void writesThePicture() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        const QString picture = File(name);
        const Outcome outcome = Plot(QStringList{"-o", picture} + options);
        QCOMPARE(outcome.exitCode, 0);
        if (name.endsWith(QStringLiteral(".svg"))) {
            QFile svg(picture);
            QVERIFY(svg.open(QIODevice::ReadOnly));
            const QByteArray text = svg.readAll();
            QVERIFY(text.contains("<svg"));
            // The axis title is searched as plain text, so the SVG must keep its labels as text.
            // It also shows that --unit reached the drawing.
            QVERIFY(text.contains("Position x (cm)"));
            QVERIFY(QSvgRenderer(picture).isValid());
        } else {
            // An image that cannot be read has the size 0 x 0, so this one comparison covers both
            // a damaged file and a wrong size.
            QCOMPARE(QImage(picture).size(), ProfilePictureSize);
        }
        // No report is written without --report, nor anything left in the temporary folder.
        QVERIFY(!QDir(folder_->path()).exists(QStringLiteral("result.txt")));
        // Plot() hands scratch_ to the program as TMPDIR, so a working folder it forgot to remove
        // would be listed here.
        QCOMPARE(QDir(scratch_->path()).entryList({QStringLiteral("vantrel-plot-*")}, QDir::AllEntries), QStringList{});
        // Qt's own warnings are kept from the user.
        QVERIFY2(outcome.err.isEmpty(), outcome.err.constData());
    }

    // The same page as the window exports for the same run.
    void drawsWhatTheWindowExports() {
        const QString fromProgram = File(QStringLiteral("program.png"));
        QCOMPARE(Plot({"-o", fromProgram, "--angle", "45", "--node", "120"}).exitCode, 0);

        test::RecordingHost host;
        // Only the angle is set. The host's other texts must equal the program's defaults, or the
        // two pictures would show different runs.
        host.texts[static_cast<int>(InputField::BladeAngle)] = "45";
        host.fileName = File(QStringLiteral("result.txt")).toStdString();
        auto state = std::make_unique<RunState>();
        QVERIFY(host.Run(*state).status == RunStatus::Completed);
        const QString fromWindow = File(QStringLiteral("window.png"));
        // Node 120 repeats --node 120 above, and the fraction of the gap stands for the absence of
        // --absolute-height.
        QVERIFY(SaveProfilePicture(fromWindow, ProfileSnapshot(*state, NumberStyle{}), 120, HeightScale::FractionOfGap));
        // Compares decoded pixels, not file bytes, and allows no difference at all.
        QCOMPARE(QImage(fromProgram), QImage(fromWindow));
    }

    // Each curve is one path with the points that show: the largest grid
    // (6,001 nodes per curve) stays a small file that draws as the PNG does.
    void svgOfTheLargestGridIsSmall() {
        const QString picture = File(QStringLiteral("large.svg"));
        QCOMPARE(Plot({"-o", picture, "--bead-width", "60", "--angle", "5", "--thickness", "0"}).exitCode, 0);
        QFile svg(picture);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        // 153,600 bytes are about 25 for each of the 6,001 nodes, for all curves and the rest of
        // the page together. Writing a point for every node of every curve would soon pass that.
        QVERIFY2(text.size() < 150 * 1024, QByteArray::number(text.size()).constData());
        // A curve written as one element per segment would add thousands of them; the limit leaves
        // room for axes, ticks and frames.
        QVERIFY(text.count("<polyline") + text.count("<path") < 200);
        QVERIFY(text.count("<g") < 300);  // no empty groups of the SVG writer
        QSvgRenderer renderer(picture);
        QVERIFY(renderer.isValid());
        // Drawn again, it matches the program's own PNG of the same run
        // closely: a curve left out or cut short would not.
        const QString png = File(QStringLiteral("large.png"));
        // The options must stay the same as in the SVG run above, since the pixels of both are
        // compared below.
        QCOMPARE(Plot({"-o", png, "--bead-width", "60", "--angle", "5", "--thickness", "0"}).exitCode, 0);
        // Both images get the same format without transparency, so their pixels can be compared
        // channel by channel.
        const QImage direct = QImage(png).convertToFormat(QImage::Format_RGB32);
        QImage drawn(ProfilePictureSize, QImage::Format_RGB32);
        // A new QImage has undefined contents, and the SVG need not paint every pixel, so the
        // paper is laid down first.
        drawn.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&drawn);
            renderer.render(&painter);
        }
        qint64 differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = direct.pixel(x, y);
                // The sum of the three channel differences runs from 0 for equal colours to 765
                // for black against white.
                const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                // The two renderers smooth edges differently, so small differences are let
                // through. Against white, a light grey of 200 in each channel gives 3 x 55 = 165
                // and passes; a mid grey of 128 gives 3 x 127 = 381 and counts.
                if (d > 200) ++differing;
            }
        }
        // Fewer than one pixel in a hundred may differ.
        QVERIFY2(differing < drawn.width() * drawn.height() / 100, QByteArray::number(differing).constData());
    }

    void keepsTheReportWhenAsked() {
        const QString report = File(QStringLiteral("kept.txt"));
        QCOMPARE(Plot({"-o", File(QStringLiteral("p.png")), "--report", report}).exitCode, 0);
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Counting CR LF pairs checks the line ends too: a report of 518 lines ending in a bare LF
        // would count 0.
        QCOMPARE(file.readAll().count("\r\n"), 500 + 18);
    }

    // No picture unless the run completed and the name is usable.
    void failures_data() {
        // The exit codes sort the failures: 1 for input that is refused, 2 for a file that cannot
        // be created, 3 for a run that broke off in the calculation or while writing its report,
        // 64 for a command line that cannot be used.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("input refused") << QStringList{"--angle", "abc"} << "p.png" << 1
                                       << QByteArray("Input data is not proper, try again!");
        // The relative name is resolved in the test's folder, where nothing creates "missing".
        QTest::newRow("report cannot be created") << QStringList{"--report", "missing/r.txt"} << "p.png" << 2
                                                  << QByteArray("File can not open!");
        // An angle of 0 is a proper number, so it passes the reading of the inputs and fails
        // later, in the calculation: code 3, not 1. The message is compared as the bytes of this
        // source file, which must therefore stay in UTF-8.
        QTest::newRow("floating-point fault") << QStringList{"--angle", "0"} << "p.svg" << 3
                                              << QByteArray("0 による浮動小数点数除算.");
        QTest::newRow("picture folder missing") << QStringList{} << "missing/p.png" << 2
                                                << QByteArray("Cannot write the picture");
        QTest::newRow("not a picture name") << QStringList{} << "p.jpg" << 64 << QByteArray(".png or .svg");
        // The default run ends at node 500, so 501 is the first number that must be refused.
        QTest::newRow("node beyond the exit") << QStringList{"--node", "501"} << "p.png" << 64
                                              << QByteArray("beyond the exit node 500");
        QTest::newRow("unknown option") << QStringList{"--colour", "red"} << "p.png" << 64 << QByteArray("Usage:");
        // After the program's own message, the line that says what was
        // wrong, as vantrel-cli gives it.
        QTest::newRow("refusal names the option") << QStringList{"--angle", "abc"} << "p.png" << 1
                                                  << QByteArray("\n--angle \"abc\": not a number\n");
        // The expected text starts with the full stop and line end of the message before it, so it
        // also checks that the cause follows directly.
        QTest::newRow("fault names its cause") << QStringList{"--viscosity", "0"} << "p.png" << 3
                                               << QByteArray(".\nLikely cause: the viscosity is 0.\n");
        QTest::newRow("fault with a report names its cause")
            << QStringList{"--viscosity", "0", "--report", "r.txt"} << "p.png" << 3
            << QByteArray(".\nLikely cause: the viscosity is 0.\n");
        QTest::newRow("report that cannot be created says why")
            << QStringList{"--report", "missing/r.txt"} << "p.png" << 2
            << QByteArray("File can not open!\nCannot create the report \"missing/r.txt\": No such file or directory\n");
        // On Linux /dev/full can be opened, but every write fails for lack of space. The failure
        // therefore comes during the run, with code 3, while a report that cannot be opened gives
        // 2.
        QTest::newRow("report on a full device says why")
            << QStringList{"--report", "/dev/full"} << "p.png" << 3
            << QByteArray("\nCannot write the report \"/dev/full\": No space left on device;");
        // The picture is passed as an absolute path and the report as "./p.png", so the program
        // has to recognise one file under two spellings; comparing the texts would miss it.
        QTest::newRow("report named as the picture") << QStringList{"--report", "./p.png"} << "p.png" << 64
                                                     << QByteArray("--report ./p.png names the picture's own file");
        QTest::newRow("table named as the picture") << QStringList{"--table", "./p.png"} << "p.png" << 64
                                                    << QByteArray("--table ./p.png names the picture's own file");
        QTest::newRow("table named as the report") << QStringList{"--report", "r.txt", "--table", "./r.txt"}
                                                   << "p.png" << 64
                                                   << QByteArray("--table ./r.txt names the report's own file");
        QTest::newRow("unexpected words in the order typed") << QStringList{"--spead", "3", "extra"} << "p.png" << 64
            << QByteArray("not expected: --spead 3 extra (--spead: did you mean --speed?)");
        // A load makes the gap the unknown to be solved for, so a given gap would contradict it.
        QTest::newRow("load and gap together") << QStringList{"--load", "0.3", "--gap", "0.02"} << "p.png" << 64
                                               << QByteArray("--gap excludes --load");
    }
    void failures() {
        QFETCH(QStringList, options);
        QFETCH(QString, picture);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        const QString path = File(picture);
        const Outcome outcome = Plot(QStringList{"-o", path} + options);
        QCOMPARE(outcome.exitCode, exitCode);
        // Looks for the message anywhere in the output, since several rows expect just one part of
        // what the program prints.
        QVERIFY2(outcome.err.contains(message), outcome.err.constData());
        // This holds for every row: even when the fault comes late, no empty or partial picture
        // may stay behind.
        QVERIFY(!QFile::exists(path));
    }

    // The options of vantrel-cli run: a load-controlled run, read in the
    // separator asked for. On the grid its node table ends with the load it
    // was asked to carry; on the continuous solution (the default) it is the
    // table of the gap that carries the load there, typed.
    void takesTheOptionsOfARun() {
        const QStringList inputs = {"--decimal-separator", ",", "--angle", "45,5"};
        const auto table = [this](const QString& name) {
            QFile file(File(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // "0,3" is the load 0.3 in the decimal comma that inputs asks for.
        const Outcome onGrid = Plot(QStringList{"-o", File(QStringLiteral("g.png"))} + inputs +
                                    QStringList{"--load", "0,3", "--on", "grid", "--table", File("g.csv")});
        QVERIFY2(onGrid.exitCode == 0, onGrid.err.constData());
        // Trimming first removes the last line end; otherwise split() would add an empty row and
        // back() would not be the exit node.
        const QList<QByteArray> rows = table(QStringLiteral("g.csv")).trimmed().split('\n');
        QVERIFY2(rows.front().trimmed().endsWith("Load to x (N/m)"), rows.front().constData());
        // The table keeps commas between fields and points in its numbers even when the inputs use
        // a decimal comma. With "0,3" in the last field, this split would read 3.
        const double carried = rows.back().trimmed().split(',').back().toDouble();
        // The tolerance is relative: 1e-9 of the load, or 3e-10 N/m.
        QVERIFY2(std::abs(carried - 0.3) < 1e-9 * 0.3, rows.back().constData());

        GapForLoadRequest request;
        // The second text, the gap, is empty because it is what the search must find. The others
        // must match what the program uses when given only the angle.
        request.texts = {"5,0", "", "0,1", "45,5", "2000,0", "0,005"};
        request.load = 0.3;
        request.style = NumberStyle{','};
        const ContinuousGapForLoadOutcome found = FindContinuousGapForLoad(request);
        QCOMPARE(found.status, GapForLoadStatus::Found);
        // Without --on the program must take the continuous solution, the same one the direct call
        // above searches.
        const Outcome loaded = Plot(QStringList{"-o", File(QStringLiteral("c.png"))} + inputs +
                                    QStringList{"--load", "0,3", "--table", File("c.csv")});
        QVERIFY2(loaded.exitCode == 0, loaded.err.constData());
        const Outcome typed =
            Plot(QStringList{"-o", File(QStringLiteral("t.png"))} + inputs +
                 QStringList{"--gap", QString::fromStdString(found.gapText), "--table", File("t.csv")});
        QVERIFY2(typed.exitCode == 0, typed.err.constData());
        // Two files that could not be read would both be empty and compare equal, so emptiness is
        // ruled out first.
        QVERIFY(!table(QStringLiteral("c.csv")).isEmpty());
        QCOMPARE(table(QStringLiteral("c.csv")), table(QStringLiteral("t.csv")));
        // Shows that --on grid has an effect: if both runs used the same solution, the comparison
        // above would say nothing about the default.
        QVERIFY(table(QStringLiteral("c.csv")) != table(QStringLiteral("g.csv")));
    }

    void pictureIsRequired() {
        const Outcome outcome = Plot({});
        QCOMPARE(outcome.exitCode, 64);
        QVERIFY(outcome.err.contains("--output is required"));
    }

    // A target with a unit is the same target as its value in the sweep's
    // unit: the same picture; a unit of another kind says why.
    void targetWithAUnitIsTheSameTarget() {
        const QString sweep = File(QStringLiteral("sweep.csv"));
        QFile file(sweep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Sweep({"30:60:10", "2000.0"}));
        // Closing writes out what is still buffered; the program reads the file from another
        // process.
        file.close();
        const QString plain = File(QStringLiteral("plain.svg"));
        const QString suffixed = File(QStringLiteral("suffixed.svg"));
        QCOMPARE(Plot({"-o", plain, "--sweep", sweep, "--target", "pmax=1500"}).exitCode, 0);
        // 1.5 kPa is 1500 Pa, the value of the plain target. The spaces around the equals sign and
        // before the unit must be accepted as well.
        QCOMPARE(Plot({"-o", suffixed, "--sweep", sweep, "--target", "pmax = 1.5 kPa"}).exitCode, 0);
        QFile a(plain), b(suffixed);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Byte equality needs an SVG that depends on the data alone, not on the output name or on
        // how the target was typed.
        QCOMPARE(b.readAll(), a.readAll());
        const Outcome wrong = Plot({"-o", plain, "--sweep", sweep, "--target", "pmax=2N/m"});
        QCOMPARE(wrong.exitCode, 64);
        QVERIFY2(wrong.err.startsWith("--target pmax=2N/m: N/m is a load per width; pmax takes Pa, kPa, MPa or bar\n"),
                 wrong.err.constData());
    }

    // --sweep draws the study view of a sweep's CSV: curves for one input,
    // a map for two; a file that is no such sweep is refused.
    void drawsASweep_data() {
        // Here code 1 means that the CSV cannot be drawn as a study, and 64 that an option is
        // wrong although the CSV is good.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("curves with a target") << Sweep({"30:60:10", "2000.0"}) << QStringList{"--target", "hp=0.0105"} << 0;
        QTest::newRow("map of Pmax") << Sweep({"30,60", "1000,2000"}) << QStringList{"--map", "pmax"} << 0;
        QTest::newRow("not a sweep") << QByteArray("a,b\r\n1,2\r\n") << QStringList{} << 1;
        // Two single values give one point, which leaves no input to serve as an axis.
        QTest::newRow("nothing varies") << Sweep({"30", "2000.0"}) << QStringList{} << 1;
        QTest::newRow("unknown result") << Sweep({"30,60", "2000.0"}) << QStringList{"--map", "speed"} << 64;
        QTest::newRow("target without a value") << Sweep({"30,60", "2000.0"}) << QStringList{"--target", "hp"} << 64;
        QTest::newRow("infinite target") << Sweep({"30,60", "2000.0"}) << QStringList{"--target", "hp=inf"} << 64;
        // The largest double is about 1.8e308, so 1e4000 is well-formed but has no finite value.
        QTest::newRow("target beyond a double") << Sweep({"30,60", "2000.0"}) << QStringList{"--target", "hp=1e4000"}
                                                << 64;
        // 10.5 um is 0.0105 mm, the target of the first row.
        QTest::newRow("target with a unit") << Sweep({"30:60:10", "2000.0"}) << QStringList{"--target", "hp=10.5um"}
                                            << 0;
        QTest::newRow("target in kPa on a map") << Sweep({"30,60", "1000,2000"})
                                                << QStringList{"--map", "load", "--target", "pmax=1.5kPa"} << 0;
        QTest::newRow("target of another kind") << Sweep({"30,60", "2000.0"}) << QStringList{"--target", "hp=2m/s"}
                                                << 64;
        QTest::newRow("no study figure") << Sweep({"30,60", "2000.0"}) << QStringList{"--map", "x-pmax"} << 64;
        // Adds a map row for each figure a study offers, so a figure added to StudyFigures is
        // tested without a change here. The option name serves as both the row's name and the
        // argument.
        for (const Figure f : StudyFigures) {
            const char* name = DescriptionOf(f).optionName;
            QTest::newRow(name) << Sweep({"30,60", "1000,2000"}) << QStringList{"--map", name} << 0;
        }
    }
    void drawsASweep() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        const QString sweep = File(QStringLiteral("sweep.csv"));
        QFile file(sweep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        const QString picture = File(QStringLiteral("study.png"));
        const Outcome outcome = Plot(QStringList{"-o", picture, "--sweep", sweep} + options);
        QCOMPARE(outcome.exitCode, exitCode);
        // Works both ways: a success must leave the picture, and a refusal must not.
        QCOMPARE(QFile::exists(picture), exitCode == 0);
        if (exitCode == 0) QCOMPARE(QImage(picture).size(), QSize(1200, 900));
        if (exitCode != 0) QVERIFY(!outcome.err.isEmpty());
    }

    // Points whose varied input is no finite number have no place on the
    // axis: the heading counts those it draws.
    void headingCountsThePointsItDraws() {
        QByteArray csv = Sweep({"30,40,50,60,70", "2000.0"});
        // Puts a non-finite angle into a finished row. The pattern relies on the CSV writing
        // 2000.0 as 2000, directly after the angle; if it stopped matching, nothing would be
        // replaced and the check of the heading would fail.
        csv.replace(",40,2000,", ",inf,2000,");
        csv.replace(",50,2000,", ",-inf,2000,");
        const QString sweep = File(QStringLiteral("sweep.csv"));
        QFile file(sweep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        const QString picture = File(QStringLiteral("study.svg"));
        const Outcome outcome = Plot(QStringList{"-o", picture, "--sweep", sweep});
        QCOMPARE(outcome.exitCode, 0);
        QFile drawn(picture);
        QVERIFY(drawn.open(QIODevice::ReadOnly));
        const QByteArray svg = drawn.readAll();
        // Five rows less the two with inf and -inf leave three drawn; the first count still
        // includes all five.
        QVERIFY2(svg.contains("5 of 5 points, 3 drawn (2 with an input that is no finite number)"), svg.left(2000).constData());
    }

    // The CSVs of earlier versions open by their columns' names: the
    // figures they have columns of hold the file's values, the others none,
    // and the study offers no curve of them.
    void readsTheSweepOfAnEarlierVersion() {
        QString error;
        const auto first = StudyData::FromSweepCsv(ReadFile(EarlierSweep("sweep-before-continuous.csv")), error);
        QVERIFY2(first, qPrintable(error));
        QCOMPARE(first->unit, UnitMode::Millimetre);
        QCOMPARE(first->varied, std::vector<int>{static_cast<int>(InputField::BladeAngle)});
        QCOMPARE(first->points.size(), std::size_t{4});
        // A refused row is kept as a point with its status, not dropped, so the positions of the
        // points still match the rows.
        QCOMPARE(first->points[3].status, StudyStatus::Refused);
        const StudyPoint& at30 = first->points[0];
        QCOMPARE(at30.status, StudyStatus::Solved);
        // The optionals are compared with ==, without the tolerance QCOMPARE gives plain doubles,
        // so the text in the file must be read back to the exact double.
        QCOMPARE(QuantityValue(at30, Figure::Hp), std::optional<double>(0.010755230877621258));
        QCOMPARE(QuantityValue(at30, Figure::Pmax), std::optional<double>(2378.9772645148814));
        for (const Figure missing : {Figure::Load, Figure::CoatWeight}) {
            QVERIFY(!first->Shows(missing));
            QVERIFY(!QuantityValue(at30, missing));
        }
        QVERIFY(first->Shows(Figure::Hp));
        // The third argument asks for the figure of the continuous solution; the value on the grid
        // is there, but must not be passed off as the other.
        QVERIFY(!QuantityValue(at30, Figure::Hp, true));  // no continuous column yet

        const auto map = StudyData::FromSweepCsv(ReadFile(EarlierSweep("sweep-before-coat-weights.csv")), error);
        QVERIFY2(map, qPrintable(error));
        QCOMPARE(map->unit, UnitMode::Centimetre);
        QCOMPARE(map->varied.size(), std::size_t{2});
        QCOMPARE(map->values[1], (std::vector<double>{100, 200}));
        // Two values on each axis make four points, so Index(1, 1) is the last of them.
        const StudyPoint& last = map->points[map->Index(1, 1)];
        QCOMPARE(QuantityValue(last, Figure::Load), std::optional<double>(0.13825988718165252));
        // The grid gives 0.13826 and the continuous solution 0.13801, far enough apart that a swap
        // of the two columns would be noticed.
        QCOMPARE(QuantityValue(last, Figure::Load, true), std::optional<double>(0.13801254879288272));
        QVERIFY(map->Shows(Figure::Load));
        QVERIFY(!map->Shows(Figure::CoatWeight));
    }

    // vantrel-plot draws them; a map or target of a figure the file has no
    // column of says so on the picture.
    void drawsTheSweepOfAnEarlierVersion_data() {
        // The column "says" holds text that must appear in the picture itself, either the
        // heading's count or the reason why nothing is shown.
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("says");
        QTest::newRow("first version, curves") << "sweep-before-continuous.csv" << QStringList{} << "4 of 4 points";
        QTest::newRow("first version, a target of the load")
            << "sweep-before-continuous.csv" << QStringList{"--target", "load=1"}
            << "No load: the sweep's CSV, of an earlier version, has no column of it";
        QTest::newRow("before the coat weights, a map of the load")
            << "sweep-before-coat-weights.csv" << QStringList{"--map", "load"} << "4 of 4 points";
        QTest::newRow("before the coat weights, a map of a coat weight")
            << "sweep-before-coat-weights.csv" << QStringList{"--map", "coat-weight"}
            << "No coat weight: the sweep's CSV, of an earlier version, has no column of it";
    }
    void drawsTheSweepOfAnEarlierVersion() {
        QFETCH(QString, csv);
        QFETCH(QStringList, options);
        QFETCH(QString, says);
        const QString picture = File(QStringLiteral("study.svg"));
        // qPrintable() points into a temporary that lives until the end of this statement, so the
        // pointer must not be kept in a variable first.
        const Outcome outcome = Plot(QStringList{"-o", picture, "--sweep", EarlierSweep(qPrintable(csv))} + options);
        // A figure the file lacks is no failure: the program still writes a picture and ends with
        // 0.
        QCOMPARE(outcome.exitCode, 0);
        const QByteArray svg = ReadFile(picture);
        QVERIFY2(svg.contains(says.toUtf8()), svg.left(2000).constData());
    }

    // A file whose first line is no sweep's header is refused with the
    // column at fault.
    void refusesAHeaderThatIsNoSweeps() {
        const QString sweep = File(QStringLiteral("sweep.csv"));
        QFile file(sweep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Changes one column name of a good file, so the refusal can come from that name alone.
        file.write(ReadFile(EarlierSweep("sweep-before-continuous.csv")).replace("Hp (mm)", "Hq (mm)"));
        file.close();
        const Outcome outcome = Plot(QStringList{"-o", File(QStringLiteral("study.png")), "--sweep", sweep});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("The first line is not the header of a sweep: column 8, \"Hq (mm)\", is none "
                                      "of a sweep's columns in mm"),
                 outcome.err.constData());
    }

    void missingSweepCannotBeRead() {
        const Outcome outcome = Plot(QStringList{"-o", File(QStringLiteral("s.png")), "--sweep", File(QStringLiteral("none.csv"))});
        // A file that cannot be read gives 2, unlike one that is read but is no sweep, which gives
        // 1.
        QCOMPARE(outcome.exitCode, 2);
    }

private:
    QString File(const QString& name) const { return QDir(folder_->path()).filePath(name); }

    // Without a display or a chosen platform, in the test's folder, with
    // temporary files in a folder of the test's own.
    Outcome Plot(const QStringList& args) {
        // Starts from the test's own environment, so whatever else the program needs to start
        // stays in place.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("TMPDIR"), scratch_->path());
        QProcess process;
        process.setProcessEnvironment(environment);
        // Relative names among the arguments, such as "r.txt", then land in the folder that File()
        // names.
        process.setWorkingDirectory(folder_->path());
        // The arguments go to the program without a shell, so "pmax = 1.5 kPa" arrives as one
        // argument with its spaces.
        process.start(QStringLiteral(VANTREL_PLOT_PATH), args);
        Outcome outcome;
        // A program that has not ended after 60 seconds is killed when the QProcess is destroyed
        // on return, so a hang cannot stall the tests.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return outcome;
        outcome.exitCode = process.exitCode();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

    // Held by pointer so that init() can replace the folder for every row.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QTemporaryDir> scratch_;
};

// The macro also creates the application object, which this process needs because it draws
// pictures itself in drawsWhatTheWindowExports().
QTEST_MAIN(PlotProgramTest)
#include "test_plot_program.moc"

// The "Graph" window: what it shows before and after runs, the chosen
// velocity profile, and its exports.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSlider>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QSet>
#include <cmath>
#include <QValueAxis>

#include "LayoutScale.h"
#include "PlotWindow.h"
#include "RadioGroup.h"
#include "ProgramRun.h"
#include "UiTestSupport.h"
#include "model/RunState.h"
#include "plot/ProfileCharts.h"
#include "numbertext/NumberText.h"
#include "report/NodeTable.h"

using namespace vantrel;

namespace {

QXYSeries* Series(QChartView* view, const char* name) {
    for (QAbstractSeries* s : view->chart()->series()) {
        if (s->objectName() == QLatin1String(name)) return qobject_cast<QXYSeries*>(s);
    }
    return nullptr;
}

QStringList AxisTitles(QChartView* view) {
    QStringList titles;
    for (QAbstractAxis* axis : view->chart()->axes()) titles.append(axis->titleText());
    return titles;
}

// The points a velocity series should hold for node i of the program's
// run state, heights as tenths of the gap.
QList<QPointF> ExpectedProfile(int i, long double scale) {
    const NodeProfiles& n = ProgramRunState().Nodes;
    QList<QPointF> points;
    for (int k = 0; k < VelocityPoints; ++k) points.append(QPointF(static_cast<double>(n.V[i][k] * scale), k / 10.0));
    return points;
}

// Height point k of node i in the display unit: k tenths of the gap, stored
// as the profiles store it, then scaled.
double ExpectedHeight(int i, int k, long double scale) {
    const double y = static_cast<double>((static_cast<long double>(ProgramRunState().Nodes.H[i]) / 10) * k);
    return static_cast<double>(y * scale);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PlotTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        QVERIFY(folder_->Valid());
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    // The button stands in free space: it covers no other control of the
    // panel, and like the other buttons it is no tab stop.
    void graphButtonLeavesTheLayoutAlone() {
        QCOMPARE(form_->BitBtn2->text(), QStringLiteral("Graph"));
        QCOMPARE(form_->BitBtn2->parentWidget(), form_->findChild<QWidget*>(QStringLiteral("Panel1")));
        QCOMPARE(form_->BitBtn2->focusPolicy(), Qt::ClickFocus);
        for (QObject* child : form_->BitBtn2->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling == form_->BitBtn2) continue;
            QVERIFY2(!sibling->geometry().intersects(form_->BitBtn2->geometry()), qPrintable(sibling->objectName()));
        }
        QCOMPARE(form_->BitBtn2->geometry(), LayoutScale::OfScreen().Rect(302, 179, 46, 26));
    }

    void beforeAnyRunThereIsNothingToShow() {
        QVERIFY(!form_->PlotForm());
        Graph();
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(plot->isVisible());
        QVERIFY(!plot->isModal());
        QVERIFY(plot->EmptyLabel->isVisible());
        QVERIFY(plot->EmptyLabel->text().startsWith(QStringLiteral("Nothing to show")));
        QVERIFY(!plot->PressureView->isVisible());
        for (QPushButton* b : {plot->ExportPngButton, plot->ExportSvgButton, plot->ExportCsvButton}) {
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(!plot->ExportPicture(folder_->Dir().filePath(QStringLiteral("none.png"))));
        QVERIFY(!folder_->Dir().exists(QStringLiteral("none.png")));
    }

    // One window, shown again by every click; the main window stays usable.
    void graphReusesItsWindow() {
        Graph();
        TPlotForm* first = form_->PlotForm();
        first->close();
        QVERIFY(!first->isVisible());
        Graph();
        QCOMPARE(form_->PlotForm(), first);
        QVERIFY(first->isVisible());
        QVERIFY(form_->isEnabled());
    }

    // The default run in millimetres: every node, in the display unit.
    void defaultRunShowsItsProfiles() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(plot->PressureView->isVisible());
        const RunState& state = ProgramRunState();
        const int n = state.Nodes.N;
        QCOMPARE(n, 500);

        QXYSeries* p = Series(plot->PressureView, "P");
        QXYSeries* g = Series(plot->PressureView, "dPdx");
        QXYSeries* h = Series(plot->GapView, "H");
        for (QXYSeries* s : {p, g, h}) {
            QVERIFY(s);
            QCOMPARE(s->count(), n + 1);
        }
        for (int i : {0, 250, 488, n}) {
            const double x = static_cast<double>(state.Nodes.x[i] * 10.0L);
            QCOMPARE(p->at(i), QPointF(x, state.Nodes.P[i]));
            QCOMPARE(g->at(i), QPointF(x, static_cast<double>(state.Nodes.dPdx[i] * 0.1L)));
            QCOMPARE(h->at(i), QPointF(x, static_cast<double>(state.Nodes.H[i] * 10.0L)));
        }

        QXYSeries* maximum = Series(plot->PressureView, "Pmax");
        QVERIFY(maximum);
        QCOMPARE(maximum->count(), 1);
        QCOMPARE(maximum->at(0).y(), state.Results.Pmax);
        QVERIFY(qAbs(maximum->at(0).x() - 4.88) < 1e-12);
        QCOMPARE(maximum->name(), QStringLiteral("Pmax = 860.99 Pa at x = 4.880 mm"));

        QCOMPARE(Series(plot->VelocityView, "exit")->points(), ExpectedProfile(n, 10));
        QCOMPARE(Series(plot->VelocityView, "maximum")->points(), ExpectedProfile(488, 10));
        QCOMPARE(Series(plot->VelocityView, "upstream")->points(), ExpectedProfile(0, 10));
        QCOMPARE(Series(plot->VelocityView, "chosen")->points(), ExpectedProfile(plot->ChosenNode(), 10));
        QCOMPARE(plot->NodeSlider->maximum(), n);
        QVERIFY(plot->HeadingLabel->text().contains(QStringLiteral("Hp = 0.01048 mm")));
    }

    // Axis names carry the run's unit; pressures stay in Pa.
    void axesNameTheRunsUnit_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("pressure");
        QTest::addColumn<QStringList>("gap");
        QTest::addColumn<QStringList>("velocity");
        QTest::addColumn<double>("gradientScale");
        QTest::newRow("mm") << 0
                            << QStringList{"Position x (mm)", "Pressure P (Pa)", "dP/dx (Pa/mm)"}
                            << QStringList{"Position x (mm)", "Gap H (mm)"}
                            << QStringList{"Velocity V (mm/s)", "Height y (mm)"} << 0.1;
        QTest::newRow("cm") << 1
                            << QStringList{"Position x (cm)", "Pressure P (Pa)", "dP/dx (Pa/cm)"}
                            << QStringList{"Position x (cm)", "Gap H (cm)"}
                            << QStringList{"Velocity V (cm/s)", "Height y (cm)"} << 1.0;
    }
    void axesNameTheRunsUnit() {
        QFETCH(int, unit);
        QFETCH(QStringList, pressure);
        QFETCH(QStringList, gap);
        QFETCH(QStringList, velocity);
        QFETCH(double, gradientScale);
        form_->RadioGroup1->SetItemIndex(unit);
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        plot->GapFractionCheckBox->setChecked(false);
        QCOMPARE(AxisTitles(plot->PressureView), pressure);
        QCOMPARE(AxisTitles(plot->GapView), gap);
        QCOMPARE(AxisTitles(plot->VelocityView), velocity);
        const NodeProfiles& n = ProgramRunState().Nodes;
        const long double lengthScale = unit == 0 ? 10 : 1;
        const long double gradient = gradientScale == 1.0 ? 1.0L : 0.1L;
        QCOMPARE(Series(plot->PressureView, "dPdx")->at(n.N).y(), static_cast<double>(n.dPdx[n.N] * gradient));
        // Heights in the unit: k tenths of the gap, as the profiles take them.
        QXYSeries* exit = Series(plot->VelocityView, "exit");
        for (int k = 0; k < VelocityPoints; ++k) {
            QCOMPARE(exit->at(k), QPointF(static_cast<double>(n.V[n.N][k] * lengthScale),
                                          ExpectedHeight(n.N, k, lengthScale)));
        }
    }

    // The slider chooses the fourth profile; the others stay.
    void sliderMovesTheChosenProfile() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        const QList<QPointF> exit = Series(plot->VelocityView, "exit")->points();
        for (int node : {0, 100, 499, 500}) {
            plot->NodeSlider->setValue(node);
            QCOMPARE(plot->ChosenNode(), node);
            QCOMPARE(Series(plot->VelocityView, "chosen")->points(), ExpectedProfile(node, 10));
            QCOMPARE(Series(plot->VelocityView, "chosen")->name(), QStringLiteral("node %1").arg(node));
        }
        plot->NodeSlider->setValue(100);
        QCOMPARE(plot->NodeLabel->text(), QStringLiteral("node 100, x = 1.000 mm, H = 6.748 mm"));
        QCOMPARE(Series(plot->VelocityView, "exit")->points(), exit);

        // The keyboard moves it node by node.
        plot->NodeSlider->setFocus();
        QTest::keyClick(plot->NodeSlider, Qt::Key_Right);
        QCOMPARE(Series(plot->VelocityView, "chosen")->points(), ExpectedProfile(101, 10));

        // Switching the height scale keeps the chosen node.
        plot->GapFractionCheckBox->setChecked(false);
        QCOMPARE(plot->ChosenNode(), 101);
        QCOMPARE(Series(plot->VelocityView, "chosen")->at(10).y(), ExpectedHeight(101, 10, 10));
    }

    // An open window follows every completed run, and only those.
    void onlyCompletedRunsReplaceThePlot() {
        Graph();
        TPlotForm* plot = form_->PlotForm();
        Run();
        QVERIFY(!plot->EmptyLabel->isVisible());
        QVERIFY(plot->PressureView->isVisible());
        const QList<QPointF> pressure = Series(plot->PressureView, "P")->points();
        const QList<QPointF> chosen = Series(plot->VelocityView, "chosen")->points();

        // Refused input, a report that cannot be created, a fault.
        form_->Edit1->setText(QStringLiteral("abc"));
        Run(false);
        form_->Edit1->setText(QStringLiteral("4.0"));
        form_->Edit17->setText(QStringLiteral("missing/result.txt"));
        Run(false);
        form_->Edit17->setText(QStringLiteral("result.txt"));
        form_->Edit6->setText(QStringLiteral("0"));
        Run(false);
        QCOMPARE(form_->messages.size(), 2);
        QCOMPARE(form_->errors.size(), 1);
        QCOMPARE(Series(plot->PressureView, "P")->points(), pressure);
        QCOMPARE(Series(plot->VelocityView, "chosen")->points(), chosen);
        QCOMPARE(plot->Run()->N(), 500);

        // A completed run with a narrower bead: its nodes, the chosen node
        // kept where it was.
        form_->Edit6->setText(QStringLiteral("60.0"));
        plot->NodeSlider->setValue(300);
        Run();
        QCOMPARE(Series(plot->PressureView, "P")->count(), 401);
        QCOMPARE(plot->NodeSlider->maximum(), 400);
        QCOMPARE(plot->ChosenNode(), 300);
        QCOMPARE(Series(plot->VelocityView, "chosen")->points(), ExpectedProfile(300, 10));
    }

    // A run before the window is opened is shown when it opens.
    void graphOpenedAfterTheRunShowsIt() {
        form_->RadioGroup1->SetItemIndex(1);
        Run();
        Graph();
        QVERIFY(form_->PlotForm()->HeadingLabel->text().startsWith(QStringLiteral("L = 0.5 cm")));
        QCOMPARE(Series(form_->PlotForm()->PressureView, "Pmax")->name(),
                 QStringLiteral("Pmax = 860.99 Pa at x = 0.4880 cm"));
    }

    // The page of charts as PNG and SVG, the node table as the command
    // line writes it.
    void exportsWriteThePictureAndTheTable() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        const QString png = folder_->Dir().filePath(QStringLiteral("p.png"));
        const QString svg = folder_->Dir().filePath(QStringLiteral("p.svg"));
        const QString csv = folder_->Dir().filePath(QStringLiteral("p.csv"));
        QVERIFY(plot->ExportPicture(png));
        QVERIFY(plot->ExportPicture(svg));
        QVERIFY(plot->ExportTable(csv));

        QImage image(png);
        QCOMPARE(image.size(), QSize(1200, 900));
        // The curves are drawn: the pressure's blue, the maximum's red and
        // the gap's green stand on the white page.
        int pressure = 0, maximum = 0, gap = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                pressure += c == 0x0046C8;
                maximum += c == 0xC80000;
                gap += c == 0x008C5A;
            }
        }
        QVERIFY2(pressure > 200 && maximum > 20 && gap > 200,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(pressure).arg(maximum).arg(gap)));

        const QByteArray svgText = ReadAll(svg);
        QVERIFY(svgText.contains("<svg"));
        QVERIFY(svgText.contains("Pressure along the bead"));
        QVERIFY(QSvgRenderer(svg).isValid());

        QCOMPARE(ReadAll(csv), QByteArray::fromStdString(NodeTableText(ProgramRunState())));
    }

    // The buttons ask for a name; the extension is added when missing, a
    // cancelled question writes nothing, a failure is told.
    void exportButtons() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        QStringList suggested;
        QString answer;
        QStringList failures;
        plot->askSaveFileName = [&](const QString&, const QString& path, const QString&) {
            suggested.append(path);
            return answer;
        };
        plot->showFailure = [&](const QString& text) { failures.append(text); };

        answer = folder_->Dir().filePath(QStringLiteral("graphs"));
        QTest::mouseClick(plot->ExportPngButton, Qt::LeftButton);
        QVERIFY(!QImage(answer + QStringLiteral(".png")).isNull());
        QTest::mouseClick(plot->ExportSvgButton, Qt::LeftButton);
        QVERIFY(ReadAll(answer + QStringLiteral(".svg")).contains("<svg"));
        answer = folder_->Dir().filePath(QStringLiteral("nodes.CSV"));
        QTest::mouseClick(plot->ExportCsvButton, Qt::LeftButton);
        QCOMPARE(ReadAll(answer), QByteArray::fromStdString(NodeTableText(ProgramRunState())));
        QCOMPARE(suggested.first(), folder_->Dir().filePath(QStringLiteral("profiles.png")));
        QCOMPARE(suggested.last(), folder_->Dir().filePath(QStringLiteral("profiles.csv")));

        answer.clear();
        const QStringList before = folder_->Dir().entryList(QDir::Files);
        QTest::mouseClick(plot->ExportPngButton, Qt::LeftButton);
        QCOMPARE(folder_->Dir().entryList(QDir::Files), before);
        QVERIFY(failures.isEmpty());

        answer = folder_->Dir().filePath(QStringLiteral("missing/graphs.png"));
        QTest::mouseClick(plot->ExportPngButton, Qt::LeftButton);
        answer = folder_->Dir().filePath(QStringLiteral("missing/nodes.csv"));
        QTest::mouseClick(plot->ExportCsvButton, Qt::LeftButton);
        QCOMPARE(failures, (QStringList{QStringLiteral("Cannot write %1/missing/graphs.png.").arg(folder_->Path()),
                                        QStringLiteral("Cannot write %1/missing/nodes.csv.").arg(folder_->Path())}));
    }

    // Under a decimal comma the numbers of the charts follow the run's
    // separator, as the report's do.
    void numbersUseTheRunsSeparator() {
        Run();
        const ProfileSnapshot run(ProgramRunState(), NumberStyle{','});
        std::unique_ptr<QChart> pressure(NewPressureChart(run));
        QCOMPARE(pressure->locale().decimalPoint(), QStringLiteral(","));
        QVERIFY(pressure->localizeNumbers());
        QAbstractSeries* maximum = nullptr;
        for (QAbstractSeries* s : pressure->series()) {
            if (s->objectName() == QLatin1String("Pmax")) maximum = s;
        }
        QVERIFY2(maximum, "the pressure chart has no Pmax series");
        QCOMPARE(maximum->name(), QStringLiteral("Pmax = 860,99 Pa at x = 4,880 mm"));
    }

    // Closing the main window still ends the program with the graph open.
    void closingTheMainWindowEndsTheProgram() {
        Run();
        Graph();
        QTimer::singleShot(0, form_->BitBtn4, [this] { QTest::mouseClick(form_->BitBtn4, Qt::LeftButton); });
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        stuck.start(60000);  // a program that does not end, not a slow machine
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form_->PlotForm()->isVisible());
    }

    // The profile shown before the user picks one is not any of the three
    // always drawn, and each curve has a dash style of its own.
    void defaultProfileStandsApart() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        const QList<QPointF> chosen = Series(plot->VelocityView, "chosen")->points();
        double range = 0;
        for (const QPointF& p : Series(plot->VelocityView, "exit")->points()) range = std::max(range, std::abs(p.x()));
        for (const char* fixed : {"exit", "maximum", "upstream"}) {
            const QList<QPointF> other = Series(plot->VelocityView, fixed)->points();
            double distance = 0;
            for (int k = 0; k < VelocityPoints; ++k) distance = std::max(distance, std::abs(chosen[k].x() - other[k].x()));
            QVERIFY2(distance > 0.05 * range, fixed);
        }
        QSet<int> styles;
        for (const char* name : {"exit", "maximum", "upstream", "chosen"}) {
            styles.insert(static_cast<int>(Series(plot->VelocityView, name)->pen().style()));
        }
        QCOMPARE(styles.size(), 4);
    }

    // Zooming: round ticks, the gap's height axis fitted to what is shown,
    // zooming out stops at the bead's ends, the fit returns exactly to the
    // bead, and a closed window forgets its zoom.
    void zoomStaysWithinTheBead() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(QTest::qWaitForWindowExposed(plot));
        const PositionRange bead = BeadRange(*plot->Run());
        VerifyShows(plot, bead);
        QVERIFY(!plot->Zoomed());
        const double wholeGap = HeightAxis(plot)->max();

        plot->ShowPositions({4.49497, 4.9});
        QVERIFY(plot->Zoomed());
        QCOMPARE(PositionAxis(plot->GapView)->min(), 4.49497);
        for (QChartView* view : {plot->PressureView, plot->GapView}) {
            QValueAxis* x = PositionAxis(view);
            QCOMPARE(x->tickType(), QValueAxis::TicksDynamic);
            QCOMPARE(x->tickAnchor(), 0.0);
            const double mantissa = x->tickInterval() / std::pow(10.0, std::floor(std::log10(x->tickInterval())));
            QVERIFY2(QList<double>({1, 2, 2.5, 5}).contains(std::round(mantissa * 10) / 10), qPrintable(QString::number(mantissa)));
        }
        // Near the exit the gap is a small part of what it is upstream.
        QVERIFY(HeightAxis(plot)->max() < wholeGap / 4);
        QVERIFY(HeightAxis(plot)->max() >= plot->Run()->H(449));

        // Right clicks zoom out by two each, and no further than the bead.
        const QPoint middle = plot->PressureView->viewport()->rect().center();
        for (int i = 0; i < 8; ++i) QTest::mouseClick(plot->PressureView->viewport(), Qt::RightButton, {}, middle);
        QVERIFY(!plot->Zoomed());
        VerifyShows(plot, bead);
        QCOMPARE(HeightAxis(plot)->max(), wholeGap);

        // A drag zooms in within the bead.
        const QRectF area = plot->PressureView->chart()->plotArea();
        const QPoint from = plot->PressureView->mapFromScene(area.center() - QPointF(area.width() / 8, 0));
        const QPoint to = plot->PressureView->mapFromScene(area.center() + QPointF(area.width() / 8, 0));
        QTest::mousePress(plot->PressureView->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(plot->PressureView->viewport(), to);
        QTest::mouseRelease(plot->PressureView->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(plot->Zoomed());
        QVERIFY(plot->Positions().low > bead.low && plot->Positions().high < bead.high);
        QCOMPARE(PositionAxis(plot->GapView)->min(), plot->Positions().low);

        // The whole bead again: the button, a double click.
        plot->FitButton->click();
        VerifyShows(plot, bead);
        plot->ShowPositions({1, 2});
        QTest::mouseDClick(plot->GapView->viewport(), Qt::LeftButton, {}, middle);
        VerifyShows(plot, bead);

        plot->ShowPositions({1, 2});
        plot->close();
        Graph();
        QVERIFY(!plot->Zoomed());
        VerifyShows(plot, bead);
    }

    // Pictures show the zoomed part or the whole bead, as the box says.
    void exportShowsTheViewOrTheBead() {
        Run();
        Graph();
        TPlotForm* plot = form_->PlotForm();
        const QString whole = folder_->Dir().filePath(QStringLiteral("whole.png"));
        const QString zoomed = folder_->Dir().filePath(QStringLiteral("zoomed.png"));
        const QString wholeAgain = folder_->Dir().filePath(QStringLiteral("whole-again.png"));
        QVERIFY(plot->ExportPicture(whole));
        plot->ShowPositions({4, 5});
        QVERIFY(plot->ExportPicture(zoomed));
        plot->ExportShownCheckBox->setChecked(false);
        QVERIFY(plot->ExportPicture(wholeAgain));
        QCOMPARE(QImage(wholeAgain), QImage(whole));
        QVERIFY(QImage(zoomed) != QImage(whole));
    }

    void keyboardOpensAndEscapeCloses() {
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_G, Qt::AltModifier);
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(plot && plot->isVisible());
        QTest::keyClick(plot, Qt::Key_Escape);
        QVERIFY(!plot->isVisible());
    }

private:
    static QValueAxis* PositionAxis(QChartView* view) {
        return qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    }
    static QValueAxis* HeightAxis(TPlotForm* plot) {
        return qobject_cast<QValueAxis*>(plot->GapView->chart()->axes(Qt::Vertical).value(0));
    }
    static void VerifyShows(TPlotForm* plot, PositionRange range) {
        for (QChartView* view : {plot->PressureView, plot->GapView}) {
            QCOMPARE(PositionAxis(view)->min(), range.low);
            QCOMPARE(PositionAxis(view)->max(), range.high);
        }
    }

    void Graph() { QTest::mouseClick(form_->BitBtn2, Qt::LeftButton); }

    void Run(bool completes = true) {
        const int before = form_->completions;
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->completions, before + (completes ? 1 : 0));
    }

    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(PlotTest)
#include "test_ui_plot.moc"

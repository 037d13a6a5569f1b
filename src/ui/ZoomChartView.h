#pragma once
#include <QChartView>

namespace vantrel {

// A chart view zoomed along its position axis by the user, through its
// owner: a drag across it asks for the dragged positions, a right click for
// twice the positions shown, a double click for the whole bead. The owner
// keeps the zoom within the bead and fits the other axes.
class ZoomChartView : public QChartView {
    Q_OBJECT
public:
    explicit ZoomChartView(QWidget* parent = nullptr);

signals:
    void PositionsWanted(double low, double high);
    void FitWanted();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The range of the position axis: the horizontal one.
    bool PositionRangeShown(double& low, double& high) const;
};

}  // namespace vantrel

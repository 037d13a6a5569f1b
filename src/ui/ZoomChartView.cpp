#include "ZoomChartView.h"

#include <QMouseEvent>
#include <QValueAxis>

namespace vantrel {

ZoomChartView::ZoomChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::HorizontalRubberBand);
}

bool ZoomChartView::PositionRangeShown(double& low, double& high) const {
    if (!chart()) return false;
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal)) {
        if (auto* value = qobject_cast<QValueAxis*>(axis)) {
            low = value->min();
            high = value->max();
            return true;
        }
    }
    return false;
}

void ZoomChartView::mouseReleaseEvent(QMouseEvent* event) {
    double low = 0, high = 0;
    if (event->button() == Qt::RightButton) {
        // Out by a factor of two about the middle; the owner stops at the
        // ends of the bead.
        if (PositionRangeShown(low, high)) {
            const double middle = (low + high) / 2, width = high - low;
            emit PositionsWanted(middle - width, middle + width);
        }
        event->accept();
        return;
    }
    const bool known = PositionRangeShown(low, high);
    // The drag itself: the chart zooms into the dragged span.
    QChartView::mouseReleaseEvent(event);
    double newLow = 0, newHigh = 0;
    if (known && PositionRangeShown(newLow, newHigh) && (newLow != low || newHigh != high)) {
        emit PositionsWanted(newLow, newHigh);
    }
}

void ZoomChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit FitWanted();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

}  // namespace vantrel

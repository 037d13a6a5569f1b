/*
 * Paints study data that belongs to its caller, or a hint while there is none, and reports clicks
 * on points. paintEvent() stores the layout of what it painted, and mouseReleaseEvent() looks
 * clicks up in it, so a click is judged by the picture last painted.
 */
#include "StudyView.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

StudyView::StudyView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 220);
    // Qt then clears no background, so paintEvent() must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void StudyView::Show(const StudyData* data, const StudyViewOptions& options) {
    data_ = data;
    options_ = options;
    update();
}

void StudyView::SetHint(const QString& hint) {
    hint_ = hint;
    update();
}

void StudyView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!data_) {
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, hint_);
        layout_ = StudyLayout{};
        return;
    }
    PaintStudy(painter, QRectF(rect()), *data_, options_, &layout_);
}

void StudyView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && data_) {
        if (const auto point = PointAt(layout_, *data_, event->position())) emit PointClicked(*point);
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace vantrel

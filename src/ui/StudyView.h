#pragma once
#include <QWidget>
#include <functional>

#include "plot/StudyPicture.h"

namespace vantrel {

// The study as it fills in: paints the curves or the map of the data it is
// given, and tells which point the user clicked.
class StudyView : public QWidget {
    Q_OBJECT
public:
    explicit StudyView(QWidget* parent = nullptr);

    // The data stays its owner's; the view repaints from it on update().
    void Show(const StudyData* data, const StudyViewOptions& options);
    const StudyLayout& Layout() const { return layout_; }
    // What the view says while it has no study.
    void SetHint(const QString& hint);
    QString Hint() const { return hint_; }

signals:
    void PointClicked(std::size_t point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const StudyData* data_ = nullptr;
    StudyViewOptions options_;
    StudyLayout layout_;
    QString hint_;
};

}  // namespace vantrel

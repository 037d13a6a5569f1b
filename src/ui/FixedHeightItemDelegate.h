#pragma once
#include <QStyledItemDelegate>

namespace vantrel {

// Rows of one fixed height, as the platform's list boxes draw them, but
// never lower than the font's glyphs; a row
// may be indented by its level (Qt::UserRole + 1) times a step.
class FixedHeightItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    FixedHeightItemDelegate(int rowHeight, int indentStep, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int rowHeight_;
    int indentStep_;
};

}  // namespace vantrel

#include "FixedHeightItemDelegate.h"

namespace vantrel {

FixedHeightItemDelegate::FixedHeightItemDelegate(int rowHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight), indentStep_(indentStep) {}

QSize FixedHeightItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + index.data(LevelRole).toInt() * indentStep_);
    size.setHeight(rowHeight_);
    return size;
}

void FixedHeightItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + index.data(LevelRole).toInt() * indentStep_);
    QStyledItemDelegate::paint(painter, indented, index);
}

}  // namespace vantrel

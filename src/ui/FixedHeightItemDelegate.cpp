#include "FixedHeightItemDelegate.h"

#include <QFontMetrics>
#include <algorithm>

namespace vantrel {

FixedHeightItemDelegate::FixedHeightItemDelegate(int rowHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight), indentStep_(indentStep) {}

QSize FixedHeightItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + index.data(LevelRole).toInt() * indentStep_);
    // At least the font's full height: a row cut to the nominal 12 pixels
    // loses underscores and descenders ("coater_run" read "coater run").
    size.setHeight(std::max(rowHeight_, QFontMetrics(option.font).height()));
    return size;
}

void FixedHeightItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + index.data(LevelRole).toInt() * indentStep_);
    QStyledItemDelegate::paint(painter, indented, index);
}

}  // namespace vantrel

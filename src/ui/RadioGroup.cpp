#include "RadioGroup.h"

#include <QFontMetrics>
#include <QRadioButton>

namespace vantrel {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : FramedGroupBox(title, parent) {
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        items_.append(button);
        // Toggling reports both the item that loses the selection and the
        // one that gains it; only the gain is a click.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            UpdateTabStops();
            if (checked) emit Click();
        });
    }
    UpdateTabStops();
}

int RadioGroup::ItemIndex() const {
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i]->isChecked()) return i;
    }
    return -1;
}

void RadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= items_.size()) return;
    items_[index]->setChecked(true);
}

QRadioButton* RadioGroup::Item(int index) const { return items_.value(index); }

void RadioGroup::resizeEvent(QResizeEvent* event) {
    FramedGroupBox::resizeEvent(event);
    PlaceItems();
}

void RadioGroup::PlaceItems() {
    if (items_.isEmpty()) return;
    // The items share the height below the title evenly, as the platform's
    // radio group spaces them.
    const int top = QFontMetrics(font()).height();
    const int bottom = 4;
    const int left = 8;
    const int share = (height() - top - bottom) / static_cast<int>(items_.size());
    for (int i = 0; i < items_.size(); ++i) {
        items_[i]->setGeometry(left, top + i * share, width() - left - 2, share);
    }
}

void RadioGroup::UpdateTabStops() {
    for (QRadioButton* button : items_) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace vantrel

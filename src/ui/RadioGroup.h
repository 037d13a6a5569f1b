#pragma once
#include "FramedGroupBox.h"
#include <QList>
#include <QStringList>

class QRadioButton;

namespace vantrel {

// A titled box of radio buttons in one column with the index of the
// selected one. Click() comes only when the selection changes to another
// item, after it has changed; selecting the selected item again is silent.
class RadioGroup : public FramedGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceItems();
    // Only the selected item is a tab stop; the arrow keys move between
    // the items.
    void UpdateTabStops();

    QList<QRadioButton*> items_;
};

}  // namespace vantrel

#pragma once
#include <QWidget>

namespace vantrel {

// A panel framed by one or two one-pixel bevels: an outer one and,
// optionally, an inner one just inside it.
class BevelPanel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    BevelPanel(Bevel outer, Bevel inner, QWidget* parent);

    // The width of the frame, so that children can fill the inside.
    int BorderWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
};

}  // namespace vantrel

#pragma once
#include <QWidget>

namespace vantrel {

// The schematic of the blade coater with the symbols of the operating
// conditions, painted as vector drawing on a 275 x 188 picture from the top
// left corner of the image area.
class CoaterSchematic : public QWidget {
    Q_OBJECT
public:
    static constexpr int PictureWidth = 275;
    static constexpr int PictureHeight = 188;

    CoaterSchematic(double scale, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double scale_;
};

}  // namespace vantrel

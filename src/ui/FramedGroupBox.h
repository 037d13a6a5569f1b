#pragma once
#include <QGroupBox>

namespace vantrel {

// A group box drawn as the platform's: an etched frame whose top line runs
// through the middle of the title, the title standing on a gap in it. The
// controls of the main window sit at fixed places just below the title; a
// frame line drawn under the whole title (as some styles do) would cross
// them.
class FramedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    FramedGroupBox(const QString& title, QWidget* parent);

    // The outer rectangle of the frame's lines, which are two pixels wide
    // (a dark line and a light one inside it), and the title's place.
    QRect FrameRect() const;
    QRect TitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantrel

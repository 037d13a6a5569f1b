/*
 * Builds a fixed-size notice with an OK button from layout coordinates scaled for the screen, and
 * centres its text lines by their measured widths. OK accepts the dialog, while Escape is
 * swallowed before QDialog can act on it. The first showing centres the window and sets placed_,
 * so later showings leave the position alone.
 */
#include "CompletionDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "BevelPanel.h"
#include "Glyphs.h"
#include "GothicFont.h"
#include "LayoutScale.h"

namespace vantrel {

namespace {

const QColor Blue(0, 0, 255);

}  // namespace

TFinishForm::TFinishForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const LayoutScale px = LayoutScale::OfScreen();
    setObjectName(QStringLiteral("FinishForm"));
    setWindowTitle(QStringLiteral("Finsh"));
    SetGothicFont(this, px(12));
    setFixedSize(px.Size(308, 197));

    Panel1 = new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::None, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(px.Rect(16, 16, 273, 49));

    // A child of Panel1, so its position counts from the panel's corner: 16 layout units down here
    // is 32 down in the dialog.
    Label1 = new QLabel(QStringLiteral("Calculation is successfully finished !"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetGothicFont(Label1, px(16), Blue);
    Label1->adjustSize();
    // The lines stand centred in one column: with the layout's font that is
    // where its positions put them, and a wider face still fits.
    Label1->move((Panel1->width() - Label1->width()) / 2, px(16));

    Label4 = new QLabel(QStringLiteral("Vantrel Version 1.2"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    SetGothicFont(Label4, px(15), Blue);
    // The font must be set before this call and the centring must follow it, since the label's
    // width comes from its text in that font.
    Label4->adjustSize();
    Label4->move((width() - Label4->width()) / 2, px(80));

    Label2 = new QLabel(QStringLiteral("2008.8.10"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    SetGothicFont(Label2, px(15));
    Label2->adjustSize();
    Label2->move((width() - Label2->width()) / 2, px(133));

    BitBtn1 = new QPushButton(CheckMarkGlyph(), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(px.Rect(112, 159, 73, 25));
    BitBtn1->setIconSize(px.Size(16, 16));
    // Makes Enter press OK, which leaves a keyboard way to close the dialog although Escape is
    // ignored.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFinishForm::BitBtn1Click);
}

void TFinishForm::BitBtn1Click() { accept(); }

void TFinishForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event stops it from passing on to the parent, and returning skips the base
        // class, which would reject the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFinishForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    // Centred on the screen once; the position set here also keeps Qt from
    // re-centring it over the main window on later showings.
    placed_ = true;
    // Without a primary screen the window stays where Qt puts it. The frame, title bar included,
    // is centred in the area free of taskbars, and move() takes the frame's corner too.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace vantrel

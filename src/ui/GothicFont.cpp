#include "GothicFont.h"

#include <QPalette>
#include <QWidget>

namespace vantrel {

QFont GothicFont(int pixelHeight) {
    QFont font;
    // Listed in order of preference; the IPA P Gothic has the same
    // proportional design and metrics close to those of MS P Gothic.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

void SetGothicFont(QWidget* widget, int pixelHeight) {
    widget->setFont(GothicFont(pixelHeight));
}

void SetGothicFont(QWidget* widget, int pixelHeight, const QColor& color) {
    SetGothicFont(widget, pixelHeight);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace vantrel

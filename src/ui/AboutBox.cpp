/*
 * Builds the program's About box: the text is filled with version strings, then set in a message
 * box that is returned unshown, for the caller to display.
 */
#include "AboutBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "MessageBoxes.h"

namespace vantrel {

QString AboutText() {
    // %2 is the Qt version compiled against and %3 the one loaded at run time; the two can differ
    // when Qt is a shared library.
    return QStringLiteral(
               "<p><b>Vantrel %1</b><br>Blade coater lubrication analysis: the flow under the blade, the "
               "coating thickness and the pressure on the blade from six operating conditions.</p>"
               "<p>Copyright © the Vantrel developers. All rights reserved; used under the licence agreed "
               "with them.</p>"
               "<p>Built with Qt %2, running on Qt %3. Qt is used under the GNU Lesser General Public "
               "License version 3 (LGPL-3.0); its source and licence texts are at "
               "<a href=\"https://www.qt.io/licensing/\">qt.io/licensing</a>. \"About Qt\" gives Qt's own "
               "notice.</p>")
        .arg(QStringLiteral(VANTREL_VERSION), QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
}

// The caller owns the box, but a non-null parent would delete it too, so release it before the
// parent goes.
std::unique_ptr<QMessageBox> CreateAboutBox(QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setWindowTitle(QStringLiteral("About %1").arg(ProgramTitle()));
    box->setTextFormat(Qt::RichText);
    box->setText(AboutText());
    box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    QPushButton* aboutQt = box->addButton(QStringLiteral("About Qt"), QMessageBox::ActionRole);
    aboutQt->setObjectName(QStringLiteral("AboutQtButton"));
    // Qt's box opens over this one, which stays open.
    aboutQt->disconnect();
    // Connected after disconnect(), which drops the box's own closing handler and would drop this
    // one too.
    QObject::connect(aboutQt, &QPushButton::clicked, box.get(), [b = box.get()] { QMessageBox::aboutQt(b); });
    // OK must be added before setEscapeButton, which looks it up among the box's buttons.
    box->setDefaultButton(box->addButton(QMessageBox::Ok));
    // Escape closes it as OK does.
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

}  // namespace vantrel

/*
 * Builds the user guide from the README embedded as a Qt resource and shows it in a window of its
 * own. UserGuideMarkdown cuts the listed sections out of the README text, and the form's
 * constructor renders the outcome once. A README that cannot be opened and one without a listed
 * section both yield an empty string, which the form turns into a plain message.
 */
#include "UserGuide.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vantrel {

QStringList UserGuideSections() {
    return {QStringLiteral("What the model assumes, and what the report is"),
            QStringLiteral("The window"),
            QStringLiteral("Plots"),
            QStringLiteral("The command line"),
            QStringLiteral("Sweeps and the node table"),
            QStringLiteral("Blade load, load-controlled runs and design for a target"),
            QStringLiteral("Coat weight")};
}

QString UserGuideMarkdown(const QString& readme) {
    // The README's sections by their "## " headings; a code block's lines
    // never start with them.
    const QStringList lines = readme.split(QLatin1Char('\n'));
    QString guide;
    for (const QString& title : UserGuideSections()) {
        const QString heading = QStringLiteral("## ") + title;
        // Matches a whole line exactly, so a title in UserGuideSections must equal its README
        // heading to the letter; otherwise the section is left out without a message.
        const qsizetype start = lines.indexOf(heading);
        if (start < 0) continue;
        qsizetype end = start + 1;
        bool inCode = false;
        for (; end < lines.size(); ++end) {
            if (lines[end].startsWith(QStringLiteral("```"))) inCode = !inCode;
            // A "### " line does not match, its third character being '#', so subsections stay
            // with their section. Within a fenced block a "## " line does not end it either.
            if (!inCode && lines[end].startsWith(QStringLiteral("## "))) break;
        }
        guide += lines.mid(start, end - start).join(QLatin1Char('\n')).trimmed() + QStringLiteral("\n\n");
    }
    // Tested before the title is added, since the constructor recognises a missing guide by the
    // empty string.
    if (guide.isEmpty()) return QString();
    return QStringLiteral("# Vantrel user guide\n\n") + guide;
}

QString BuiltInReadme() {
    QFile file(QStringLiteral(":/guide/README.md"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Qt::Window keeps the form a separate window even with a parent, which still owns and deletes it.
TGuideForm::TGuideForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("GuideForm"));
    setWindowTitle(QStringLiteral("Vantrel user guide"));
    GuideText = new QTextBrowser;
    GuideText->setObjectName(QStringLiteral("GuideText"));
    GuideText->setOpenExternalLinks(true);
    const QString guide = UserGuideMarkdown(BuiltInReadme());
    if (guide.isEmpty()) {
        GuideText->setPlainText(QStringLiteral("The user guide is missing from this build."));
    } else {
        GuideText->setMarkdown(guide);
    }
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    // The browser and the button are created without a parent; the layouts installed on this form
    // make it their owner.
    layout->addWidget(GuideText, 1);
    layout->addLayout(buttons);
    resize(PreferredSize());
}

QSize TGuideForm::PreferredSize() { return QSize(820, 760); }

void TGuideForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vantrel

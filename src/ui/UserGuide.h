#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

namespace vantrel {

// The titles of the README's sections that make the user guide, in order:
// what the model assumes, the window, its plots, the command line and its
// sweeps and designs.
QStringList UserGuideSections();

// The guide as Markdown: those sections of `readme`, each with its heading,
// under the guide's own title. Empty when `readme` has none of them.
QString UserGuideMarkdown(const QString& readme);

// The README built into the program.
QString BuiltInReadme();

// The user guide inside the program: the sections above, rendered, read
// only. F1 opens it from any of the program's windows; Escape closes it.
class TGuideForm : public QWidget {
    Q_OBJECT
public:
    explicit TGuideForm(QWidget* parent = nullptr);
    static QSize PreferredSize();

    QTextBrowser* GuideText = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vantrel

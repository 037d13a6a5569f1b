// The controls of the main window: kinds, texts, fonts, colours and places
// at 96 pixels per inch.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "BevelPanel.h"
#include "CoaterSchematic.h"
#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "FramedGroupBox.h"
#include "FileListBox.h"
#include "Glyphs.h"
#include "GothicFont.h"
#include "LayoutScale.h"
#include "MainWindow.h"
#include "RadioGroup.h"
#include "WindowNumberStyle.h"

namespace vantrel {

namespace {

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// Returns the pointer with its own type, so a control can be created, named and stored in its
// member in one expression. The object name is the string by which QObject::findChild finds it.
template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Takes a number written with a full stop and puts in the separator of the window's number style:
// "5.0" becomes "5,0" where that is a comma. The style must be set before this runs, which is why
// the constructor calls TakeNumberStyleFromSystem before CreateControls.
QString DefaultText(const char* textWithFullStop) {
    return QString::fromStdString(WithSeparator(textWithFullStop, WindowNumberStyle()));
}

}  // namespace

// Runs once, from the constructor, before the signals are connected and before the first resize,
// because LinkFolderBrowser and resizeEvent use these pointers unchecked. Each control gets a
// parent here, which deletes it; the members only refer to it. Positions are relative to that
// parent, not to the window.
void TForm1::CreateControls() {
    // Scales each number below. At 120 pixels per inch the factor is 1.25, so a field 60 wide
    // becomes 75.
    const LayoutScale px = LayoutScale::OfScreen();
    SetGothicFont(this, px(12));

    Panel1 = Named(new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::Lowered, this), "Panel1");
    Panel1->setGeometry(px.Rect(0, 0, 613, 374));

    GroupBox1 = Named(new FramedGroupBox(QStringLiteral("Operating Condition"), Panel1), "GroupBox1");
    GroupBox1->setGeometry(px.Rect(13, 218, 328, 145));
    SetGothicFont(GroupBox1, px(13));

    // Each label sizes itself to its text.
    auto label = [&](const char* name, const QString& text, int left, int top) {
        // The font has to be set before adjustSize, which measures the text in the current font.
        QLabel* l = Named(new QLabel(text, GroupBox1), name);
        SetGothicFont(l, px(13), Blue);
        l->move(px(left), px(top));
        l->adjustSize();
        return l;
    };
    // Label4 to Label7 name a length unit, so RadioGroup1Click rewrites them at a switch; Label9
    // and Label1 keep their texts. The units here must match the mm item selected at the start.
    Label4 = label("Label4", QStringLiteral("Bead Width L (mm) "), 12, 16);
    Label5 = label("Label5", QStringLiteral("Minimum Gap H0 (mm) "), 12, 34);
    Label6 = label("Label6", QStringLiteral("Surface Speed U (mm/s) "), 12, 97);
    Label7 = label("Label7", QStringLiteral("Blade Thickness ht (mm) "), 12, 55);
    Label9 = label("Label9", QStringLiteral("Viscosity μ(Pa.s) "), 12, 116);
    Label1 = label("Label1", QStringLiteral("Blade Angle θ (deg) "), 13, 75);

    // Sets no font of its own: Qt passes GroupBox1's font down to the field.
    auto edit = [&](const char* name, const char* text, int left, int top) {
        QLineEdit* e = Named(new QLineEdit(DefaultText(text), GroupBox1), name);
        e->setGeometry(px.Rect(left, top, 60, 21));
        return e;
    };
    // The defaults are in millimetres, to match the initial unit. From top to bottom the fields
    // run Edit1, Edit2, Edit3, Edit6, Edit4, Edit5, so the numbers do not follow the rows.
    Edit1 = edit("Edit1", "5.0", 252, 16);
    Edit2 = edit("Edit2", "0.02", 252, 34);
    Edit4 = edit("Edit4", "2000.0", 252, 94);
    Edit3 = edit("Edit3", "0.1", 252, 52);
    Edit5 = edit("Edit5", "0.005", 252, 112);
    Edit6 = edit("Edit6", "60.0", 253, 73);
    // The minimum gap and the viscosity keep their defaults.
    Edit2->setEnabled(false);
    // Disabling only stops typing. CurrentRequest still reads both fields, and a unit switch still
    // rewrites Edit2, from 0.02 mm to 0.002 cm.
    Edit5->setEnabled(false);

    Panel2 = Named(new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::Lowered, Panel1), "Panel2");
    Panel2->setGeometry(px.Rect(21, 13, 277, 192));
    Image1 = Named(new CoaterSchematic(px.Factor(), Panel2), "Image1");
    // Inset by 2 pixels on every side of Panel2, 277 - 4 = 273 by 192 - 4 = 188, which leaves the
    // panel's bevel uncovered.
    Image1->setGeometry(px.Rect(2, 2, 273, 188));

    BitBtn4 = Named(new QPushButton(DoorGlyph(), QStringLiteral("Close(&C)"), Panel1), "BitBtn4");
    BitBtn4->setGeometry(px.Rect(490, 305, 100, 40));
    SetGothicFont(BitBtn4, px(16));

    DriveComboBox1 = Named(new DriveComboBox(Panel1), "DriveComboBox1");
    DriveComboBox1->setGeometry(px.Rect(353, 21, 117, 18));
    FileListBox1 = Named(new FileListBox(px(12), Panel1), "FileListBox1");
    FileListBox1->setGeometry(px.Rect(481, 20, 124, 190));
    DirectoryListBox1 = Named(new DirectoryListBox(px(16), Panel1), "DirectoryListBox1");
    DirectoryListBox1->setGeometry(px.Rect(351, 54, 117, 156));

    GroupBox5 = Named(new FramedGroupBox(QStringLiteral("Save File Name"), Panel1), "GroupBox5");
    GroupBox5->setGeometry(px.Rect(467, 238, 141, 49));
    SetGothicFont(GroupBox5, px(13), Red);
    Edit17 = Named(new QLineEdit(QStringLiteral("result.txt"), GroupBox5), "Edit17");
    Edit17->setGeometry(px.Rect(20, 18, 101, 20));
    SetGothicFont(Edit17, px(12));
    // Starts from the field's present palette so that only the text colour changes. MarkField and
    // ClearOutcome later alter the Base colour alone, so the black text survives them.
    QPalette black = Edit17->palette();
    black.setColor(QPalette::Text, Qt::black);
    Edit17->setPalette(black);

    BitBtn1 = Named(new QPushButton(CheckMarkGlyph(), QStringLiteral("OK"), Panel1), "BitBtn1");
    BitBtn1->setGeometry(px.Rect(368, 307, 100, 40));
    SetGothicFont(BitBtn1, px(16));
    // In Qt a default button answers Enter by itself only in a dialog. This window is a plain
    // QWidget, so keyPressEvent does the clicking.
    BitBtn1->setDefault(true);

    // The order of the items matters: RadioGroup1Click and CurrentRequest take index 0 as
    // millimetres and index 1 as centimetres.
    RadioGroup1 = Named(new RadioGroup(QStringLiteral("Unit"), {QStringLiteral("  mm"), QStringLiteral("  cm")},
                                       Panel1),
                        "RadioGroup1");
    SetGothicFont(RadioGroup1, px(13));
    RadioGroup1->setGeometry(px.Rect(361, 236, 81, 53));
    // Click is not connected yet, so this selection cannot start a conversion of the default
    // texts.
    RadioGroup1->SetItemIndex(0);

    for (QPushButton* button : {BitBtn1, BitBtn4}) button->setIconSize(px.Size(18, 18));

    // In the free column between the schematic and the folder controls,
    // level with the schematic's foot, so that no other control moves.
    BitBtn2 = Named(new QPushButton(QStringLiteral("Graph"), Panel1), "BitBtn2");
    // The column runs from the schematic's right edge, 21 + 277 = 298, to the folder list at 351;
    // the button takes 302 to 348. Its foot, 179 + 26 = 205, equals the schematic's, 13 + 192.
    BitBtn2->setGeometry(px.Rect(302, 179, 46, 26));
    SetGothicFont(BitBtn2, px(13));
    BitBtn2->setToolTip(QStringLiteral("The profiles of the last calculation (Alt+G)"));
    // Above it in the same free column.
    BitBtn3 = Named(new QPushButton(QStringLiteral("Study"), Panel1), "BitBtn3");
    BitBtn3->setGeometry(px.Rect(302, 150, 46, 26));
    SetGothicFont(BitBtn3, px(13));
    BitBtn3->setToolTip(QStringLiteral("Results over a range of one input, or a map over two (Alt+S)"));

    // At the top of the same free column: the user guide (F1) and the
    // About box.
    HelpButton = Named(new QPushButton(QStringLiteral("Help"), Panel1), "HelpButton");
    HelpButton->setGeometry(px.Rect(302, 13, 46, 26));
    SetGothicFont(HelpButton, px(13));
    HelpButton->setToolTip(QStringLiteral("The user guide (F1)"));
    AboutButton = Named(new QPushButton(QStringLiteral("About"), Panel1), "AboutButton");
    AboutButton->setGeometry(px.Rect(302, 42, 46, 26));
    SetGothicFont(AboutButton, px(13));
    AboutButton->setToolTip(QStringLiteral("Version and licences"));

    // Below the original layout, across the window's width: nothing above
    // it moves. The text can be selected and copied; the button copies it
    // all.
    OutcomePanel = Named(new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::Lowered, this), "OutcomePanel");
    // Starts where Panel1 ends, at 374. resizeEvent later keeps the strip at the window's bottom
    // edge and gives Panel1 the rest.
    OutcomePanel->setGeometry(px.Rect(0, 374, 613, OutcomeStripHeight));
    OutcomeLabel = Named(new QLabel(OutcomePanel), "OutcomeLabel");
    OutcomeLabel->setGeometry(px.Rect(8, 4, 520, OutcomeStripHeight - 8));
    OutcomeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    OutcomeLabel->setWordWrap(true);
    // Otherwise QLabel guesses the format, and a text that looks like markup would lose its
    // characters and its line breaks.
    OutcomeLabel->setTextFormat(Qt::PlainText);
    OutcomeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    SetGothicFont(OutcomeLabel, px(12));
    CopyResultsButton = Named(new QPushButton(QStringLiteral("Copy"), OutcomePanel), "CopyResultsButton");
    CopyResultsButton->setGeometry(px.Rect(535, 8, 70, 24));
    SetGothicFont(CopyResultsButton, px(13));
    CopyResultsButton->setToolTip(QStringLiteral("Copies the results as text"));
    // Stays disabled until ShowResults has text to copy; ClearOutcome disables it again.
    CopyResultsButton->setEnabled(false);

    // Tab visits the four open fields and the selected unit; everything else
    // is reached with the mouse.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn4, BitBtn2, BitBtn3, DriveComboBox1, FileListBox1,
                                                      DirectoryListBox1, Edit17, OutcomeLabel,
                                                      CopyResultsButton, HelpButton, AboutButton}) {
        // ClickFocus takes a control out of the Tab chain but leaves its Alt shortcuts working.
        w->setFocusPolicy(Qt::ClickFocus);
    }
    // Each call places its second widget right after its first, so the calls must run in chain
    // order. Edit2 and Edit5 are left out: being disabled, they cannot take the focus.
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Edit6);
    setTabOrder(Edit6, Edit4);
    setTabOrder(Edit4, RadioGroup1->Item(0));
    setTabOrder(RadioGroup1->Item(0), RadioGroup1->Item(1));
}

}  // namespace vantrel

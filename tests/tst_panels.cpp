// Panels: which flags each panel routine sets and which it leaves, and the
// close of the welcome panel.
#include "TestSupport.h"

#include <QtTest>

namespace {

// What a routine does to one control: show or hide it, turn it on or off,
// or leave a flag as it was ('-').
struct Effect {
    char visible;  // 's' show, 'h' hide, '-'
    char enabled;  // '1' on, '0' off, '-'
};

// One row per control, matched by object name; the four Effect fields are what routines 0 to 3 do
// to it, in the column order that effectIn reads.
struct PanelRow {
    const char* name;
    Effect hideAll, importPanel, projectPanel, dressingPanel;
};

// kShowOff shows a control but leaves it turned off; kHide and kShow change only visibility, and
// kNone touches neither flag.
constexpr Effect kHideOff{'h', '0'}, kShowOn{'s', '1'}, kShowOff{'s', '0'}, kHide{'h', '-'}, kShow{'s', '-'},
    kNone{'-', '-'};

// The panel table of the window's design.
const PanelRow kPanels[] = {
    {"NameOfBody", kShow, kNone, kNone, kNone},
    {"ShadowText", kShow, kNone, kNone, kNone},
    {"Harddrive", kHideOff, kShowOn, kNone, kNone},
    {"SkirtFiles", kHideOff, kShowOn, kNone, kNone},
    {"Clothes", kHideOff, kShowOn, kNone, kNone},
    {"SkirtUp", kHideOff, kShowOn, kNone, kNone},
    {"SkirtDown", kHideOff, kShowOn, kNone, kNone},
    {"SkirtLeft", kHideOff, kShowOn, kNone, kNone},
    {"SkirtRight", kHideOff, kShowOn, kNone, kNone},
    {"NameSkirt", kHideOff, kShowOn, kNone, kNone},
    {"AddToWardrobe", kHideOff, kShowOn, kNone, kNone},
    {"Option1", kHideOff, kShowOn, kNone, kNone},
    {"Option2", kHideOff, kShowOn, kNone, kNone},
    {"Option3", kHideOff, kShowOn, kNone, kNone},
    {"PinkButton", kHideOff, kShowOn, kNone, kNone},
    {"WhiteButton", kHideOff, kShowOn, kNone, kNone},
    {"AutoButton", kHideOff, kShowOn, kNone, kNone},
    {"MoveDownList", kHideOff, kNone, kNone, kShowOn},
    {"MoveUpList", kHideOff, kNone, kNone, kShowOn},
    {"TransColorInfo", kHide, kShow, kNone, kNone},
    {"EnterProjectName", kHideOff, kNone, kShowOn, kNone},
    {"ProjectInfos", kHide, kNone, kShowOn, kNone},
    {"EnterLadyName", kHideOff, kNone, kShowOn, kNone},
    {"CreatProject", kHideOff, kNone, kShowOn, kNone},
    {"DeleteProject", kHideOff, kNone, kShowOff, kNone},
    {"DressItem", kHideOff, kNone, kNone, kShowOn},
    {"Wardrobe", kHideOff, kNone, kNone, kShowOn},
    {"Dressed", kHideOff, kNone, kNone, kShowOn},
    {"MoveLayerUp", kHideOff, kNone, kNone, kShowOn},
    {"MoveLayerDown", kHideOff, kNone, kNone, kShowOn},
    {"RemoveItem", kHideOff, kNone, kNone, kShowOn},
    {"RemoveAllItems", kHideOff, kNone, kNone, kShowOn},
    {"GetBodyPic", kHideOff, kNone, kShowOn, kNone},
    {"DeleteSkirt", kHide, kNone, kNone, kShowOff},
    {"ProjectFileList", kHideOff, kNone, kNone, kShowOn},
    {"OutfitList", kHideOff, kNone, kNone, kShowOn},
    {"NameOfOutfit", kHideOff, kNone, kNone, kShowOn},
    // On only while an outfit is chosen, and none is here (tst_outfits).
    {"DeleteOutfit", kHideOff, kNone, kNone, kShowOff},
    {"SaveOutfit", kHideOff, kNone, kNone, kShowOn},
    {"Picture1", kHideOff, kNone, kNone, kShowOn},
    {"Picture2", kHideOff, kNone, kNone, kShowOn},
    {"Picture3", kHideOff, kNone, kNone, kShowOn},
    {"Picture4", kHideOff, kNone, kNone, kShowOn},
    {"UpdateItem", kHideOff, kNone, kNone, kShowOff},
    {"ProjectLabel", kHide, kNone, kShow, kNone},
    {"DollyLabel", kHide, kNone, kShow, kNone},
    {"BasePic", kHide, kNone, kShow, kNone},
};

// Gives every control the same known flags before a routine runs, so that a '-' in the table can
// be checked as "unchanged from this preset".
void setAll(Form1& window, bool visible, bool enabled)
{
    for (QWidget* control : window.controls()) {
        control->setVisible(visible);
        control->setEnabled(enabled);
    }
}

// Any routine number past 2 falls to the dressing column; the numbering must match the switch in
// routineSetsExactlyItsColumn and the names in its data.
Effect effectIn(const PanelRow& row, int routine)
{
    switch (routine) {
    case 0: return row.hideAll;
    case 1: return row.importPanel;
    case 2: return row.projectPanel;
    default: return row.dressingPanel;
    }
}

// A linear search where the first matching row wins; nullptr means the control is not in the
// table, which the test treats as kNone, so no routine may change it.
const PanelRow* rowFor(const QString& name)
{
    for (const PanelRow& row : kPanels)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT
private slots:
    void routineSetsExactlyItsColumn_data();
    void routineSetsExactlyItsColumn();
    void hideAllAfterHandlersHidBodyNames();
    void letsGo_data();
    void letsGo();
    void messageGoesWithItsTask_data();
    void messageGoesWithItsTask();
    void messageNeverLiesOverTheFlags_data();
    void messageNeverLiesOverTheFlags();

private:
    // Used by the tests that call start(); the help, message and flag tests build their own
    // DataFolderFixture instead.
    DataFolderFixture fixture_;
};

void PanelsTest::routineSetsExactlyItsColumn_data()
{
    QTest::addColumn<int>("routine");
    QTest::addColumn<bool>("presetVisible");
    QTest::addColumn<bool>("presetEnabled");
    const char* names[] = {"HideAllPanels", "ShowImportPanel", "ShowProjectPanel", "ShowDressingPanel"};
    // Four routines times two visibility presets times two enabled presets give 16 rows, tagged
    // for example "ShowImportPanel, before: hidden on".
    for (int routine = 0; routine < 4; ++routine)
        for (bool preset : {false, true})
            for (bool enabled : {false, true})
                QTest::addRow("%s, before: %s %s", names[routine], preset ? "shown" : "hidden",
                              enabled ? "on" : "off")
                    << routine << preset << enabled;
}

void PanelsTest::routineSetsExactlyItsColumn()
{
    QFETCH(int, routine);
    QFETCH(bool, presetVisible);
    QFETCH(bool, presetEnabled);
    auto window = fixture_.start();
    // The window is already up when the preset runs, so anything the start-up itself sets is
    // overwritten before the routine is called.
    setAll(*window, presetVisible, presetEnabled);
    switch (routine) {
    case 0: window->HideAllPanels(); break;
    case 1: window->ShowImportPanel(); break;
    case 2: window->ShowProjectPanel(); break;
    default: window->ShowDressingPanel(); break;
    }
    for (QWidget* control : window->controls()) {
        const PanelRow* row = rowFor(control->objectName());
        const Effect effect = row ? effectIn(*row, routine) : kNone;
        // With routine 1, "Harddrive" (kShowOn) and a preset of hidden and off, the test expects
        // shown and on; with routine 2 (kNone) it expects the preset back.
        const bool visible = effect.visible == '-' ? presetVisible : effect.visible == 's';
        const bool enabled = effect.enabled == '-' ? presetEnabled : effect.enabled == '1';
        QWidget* parent = control->parentWidget();
        // isVisibleTo(parent) checks the control's own hidden flag, so the check holds even when
        // the window itself has not been shown.
        QVERIFY2(control->isVisibleTo(parent) == visible, qPrintable(control->objectName() + " visible"));
        QVERIFY2(control->isEnabledTo(parent) == enabled, qPrintable(control->objectName() + " enabled"));
    }
}

// HideAllPanels shows the two body-name labels again after handlers hid them, and hides
// DeleteSkirt without touching its enabled flag; ShowDressingPanel then shows it and turns it off.
void PanelsTest::hideAllAfterHandlersHidBodyNames()
{
    auto window = fixture_.start();
    window->NameOfBody->setVisible(false);
    window->ShadowText->setVisible(false);
    window->DeleteSkirt->setEnabled(true);
    window->HideAllPanels();
    QVERIFY(window->NameOfBody->Visible());
    QVERIFY(window->ShadowText->Visible());
    QVERIFY(!window->DeleteSkirt->Visible());
    QVERIFY(window->DeleteSkirt->Enabled());
    window->ShowDressingPanel();
    QVERIFY(window->DeleteSkirt->Visible());
    QVERIFY(!window->DeleteSkirt->Enabled());
}

void PanelsTest::letsGo_data()
{
    QTest::addColumn<QString>("helpMode");
    QTest::addColumn<bool>("helpShown");
    QTest::newRow("help on") << "TRUE" << true;
    QTest::newRow("help off") << "FALSE" << false;
    // An empty mode writes no #HELPMODE# entry at all, and the help then stays off.
    QTest::newRow("no help setting") << "" << false;
}

void PanelsTest::letsGo()
{
    QFETCH(QString, helpMode);
    QFETCH(bool, helpShown);
    // A folder of its own, because each row writes a different Tavolin.ini.
    DataFolderFixture folder;
    QStringList settings = {"#TRANSCOLOR#", "PURPLE", "#CURRENT_PROJECT#", "Default.Project", "#LANGUAGE#",
                            "Tavolin_ENG.txt", "#EOF#"};
    // The help entry goes first, ahead of the other settings and the #EOF# marker.
    if (!helpMode.isEmpty())
        settings = QStringList{"#HELPMODE#", helpMode} + settings;
    folder.write("Tavolin.ini", crlfLines(settings));
    auto window = folder.startShown();
    QVERIFY(window);
    click(window->LetsGo);

    for (Label* welcome : {window->WelcomeText, window->WelcomeShadow, window->Welcome_Shadow2,
                           window->WelcomeRealShadow})
        QVERIFY(!welcome->Visible());
    QVERIFY(!window->LetsGo->Visible());
    QVERIFY(!window->LetsGo->Enabled());
    QVERIFY(window->Wardrobe->Visible() && window->Wardrobe->Enabled());
    // Shown but off, as in the dressing column of the table.
    QVERIFY(window->DeleteSkirt->Visible() && !window->DeleteSkirt->Enabled());
    for (Button* mode : {window->PlaygroundOnOff, window->NewProject, window->AddBMPItem})
        QVERIFY(mode->Enabled());
    QVERIFY(window->ShowHelp->Enabled());

    // Value 1 or 0 follows the stored mode; a missing entry counts as off.
    QCOMPARE(window->ShowHelp->Value(), helpShown ? 1 : 0);
    QCOMPARE(window->HelpMe->Visible(), helpShown);
    // The help label is placed and filled for dressing either way.
    QCOMPARE(window->HelpMe->Left(), 500);
    QCOMPARE(window->HelpMe->Top(), 130);
    // The two help texts are joined with CRLF.
    QCOMPARE(window->HelpMe->Caption(), window->State.Texts[60] + "\r\n" + window->State.Texts[61]);
    QCOMPARE(window->State.WorkMode, 1);
    // The stored help setting is as it was.
    QCOMPARE(folder.read("Tavolin.ini"), crlfLines(settings));
}

// QTEST_MAIN only defines main, so the member definitions that follow still belong to PanelsTest.
QTEST_MAIN(PanelsTest)
// A message goes when its task does: another panel, another project.
void PanelsTest::messageGoesWithItsTask_data()
{
    // Either the name of a control to click, or a project file name ending in ".Project" to pick
    // from the project list.
    QTest::addColumn<QString>("action");
    QTest::newRow("to the projects") << "NewProject";
    QTest::newRow("to the import") << "AddBMPItem";
    QTest::newRow("to the dressing") << "PlaygroundOnOff";
    QTest::newRow("another project") << "Default.Project";
}

void PanelsTest::messageGoesWithItsTask()
{
    QFETCH(QString, action);
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    Form1& w = *window;
    click(w.LetsGo);
    // The project list only shows on the project panel, so that panel is opened before the message
    // appears.
    if (action.endsWith(".Project"))
        click(w.NewProject);
    w.messages().showMessage(Form1::MsgFigureCopied, QStringLiteral("detail"));
    // The message must be there before the action, or the empty caption checked later would prove
    // nothing.
    QVERIFY(!w.Warnings->Caption().isEmpty());
    if (action.endsWith(".Project"))
        QVERIFY(clickEntry(w.ProjectFileList, action));
    else
        click(w.control(action));
    QCOMPARE(w.Warnings->Caption(), QString());
    // The tooltip must be cleared as well as the caption.
    QCOMPARE(w.Warnings->ToolTipText(), QString());
}

// Wherever the message line stands and however long the message, the
// flags stay in sight and take their clicks.
void PanelsTest::messageNeverLiesOverTheFlags_data()
{
    QTest::addColumn<int>("left");
    // Two positions of the message line; the caption below is long enough to overflow it at either
    // one.
    QTest::newRow("at 230") << 230;
    QTest::newRow("at 300") << 300;
}

void PanelsTest::messageNeverLiesOverTheFlags()
{
    QFETCH(int, left);
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    Form1& w = *window;
    click(w.LetsGo);
    w.Warnings->setLeft(left);
    w.Warnings->setCaption(QStringLiteral("A message long enough to fill every line of the message line, "
                                          "down to its last one, and on beyond what it can show"));
    QVERIFY(w.Warnings->isVisible());
    for (PictureBox* flag : {w.English, w.German}) {
        const QRect room = flag->geometry();
        // Without this overlap the checks below would pass even if the flags were stacked under
        // the line.
        QVERIFY(room.intersects(w.Warnings->geometry()));  // the line does reach them
        for (const QPoint& at : {room.topLeft(), room.center(), room.bottomRight()})
            QCOMPARE(w.childAt(at), static_cast<QWidget*>(flag));
    }
    click(w.German);
    // The click reaches the German flag through the overlapping line and switches the language
    // file.
    QCOMPARE(w.State.Language, QStringLiteral("Tavolin_GER.txt"));
}

#include "tst_panels.moc"

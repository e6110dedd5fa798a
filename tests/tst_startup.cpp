// Start-up: the load sequence, the editor state it leaves, the project file
// it reads, and what it does with missing or damaged files.
#include "TestSupport.h"
#include "formats/picture/Colour.h"
#include "window/localisation/ControlTips.h"

#include <QDirIterator>
#include <QtTest>

namespace {

// Builds a settings file in marker-then-value form: each #NAME# line is followed by its value
// line, #HELPMODE# is fixed to TRUE and #EOF# closes the list. For example, settingsWith("PURPLE",
// "Default.Project", "Tavolin_ENG.txt") yields nine lines passed to crlfLines.
QByteArray settingsWith(const QString& transColor, const QString& project, const QString& language)
{
    return crlfLines({"#HELPMODE#", "TRUE", "#TRANSCOLOR#", transColor, "#CURRENT_PROJECT#", project, "#LANGUAGE#",
                      language, "#EOF#"});
}

}  // namespace

// Each private slot is one Qt test. A slot with a _data twin runs once for every row that twin
// adds with QTest::newRow, and reads that row's columns by name through QFETCH or QTEST.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void defaultFolderReachesTheWelcomeScreen();
    void settingsFileIsNotWrittenByStarting();
    void keyColourFromSettings_data();
    void keyColourFromSettings();
    void stepOptionsSetTheNudgeStep_data();
    void stepOptionsSetTheNudgeStep();
    void loadProjectFile_data();
    void loadProjectFile();
    void loadProjectFileKeepsFieldsTheFileLacks();
    void germanTextsKeepTheirUmlauts();
    void badInputStartsWithAMessage_data();
    void badInputStartsWithAMessage();
};

// Starts from the fixture's unchanged data folder and checks what start-up leaves behind: the
// version text, the fixed offsets and sizes, the default project's files and figure, and the
// controls that stay hidden until LetsGo.
void StartupTest::defaultFolderReachesTheWelcomeScreen()
{
    DataFolderFixture folder;
    auto window = folder.start();
    const EditorState& s = window->State;

    QCOMPARE(s.AppVersion, QStringLiteral("0.98 (Beta)"));
    QVERIFY(window->VersionText->Caption().endsWith(QLatin1String(" / Version 0.98 (Beta)")));
    // The title must equal the version caption exactly, so both are expected to carry the same
    // text.
    QCOMPARE(window->windowTitle(), window->VersionText->Caption());
    QCOMPARE(s.LineBreak, QStringLiteral("\r\n"));
    QCOMPARE(s.BaseDir, QString());
    QCOMPARE(s.WorkMode, 1);
    QCOMPARE(s.OffsetX, 10);
    QCOMPARE(s.OffsetY, 50);
    QCOMPARE(s.ItemReserved, 1);
    QCOMPARE(s.StepSize, 1);
    // Rebuilding the item table last counted the lines of the data file.
    QCOMPARE(s.ItemLineNumber, int(folder.read("Projects/Default.Data").count("\r\n")));
    QCOMPARE(s.HelpMode, QStringLiteral("TRUE"));
    QCOMPARE(s.CurrentProject, QStringLiteral("Default.Project"));
    QCOMPARE(s.ProjectBaseName, QStringLiteral("Default"));
    QCOMPARE(s.WardrobeFile, QStringLiteral("Default.Data"));
    QCOMPARE(s.BodyPicFile, QStringLiteral("Default.bmp"));
    QCOMPARE(s.Language, QStringLiteral("Tavolin_ENG.txt"));

    // The figure and its name.
    QCOMPARE(window->NameOfBody->Caption(), QStringLiteral("Lina"));
    QCOMPARE(window->ShadowText->Caption(), QStringLiteral("Lina"));
    QCOMPARE(window->BodyPic->ToolTipText(), QStringLiteral("Lina"));
    QCOMPARE(window->BodyPic->Picture().size(), QSize(200, 450));
    QCOMPARE(window->BodyPic->Point(0, 0), Colour::White);
    QVERIFY(window->BodyPic->Point(100, 200) != Colour::White);  // she stands in the middle

    // Both file lists show the project folder.
    QCOMPARE(window->ProjectFileList->ListCount(), 1);
    QCOMPARE(window->ProjectFileList->List(0), QStringLiteral("Default.Project"));
    QCOMPARE(window->GetBodyPic->List(0), QStringLiteral("Default.bmp"));

    // Help is off until the welcome panel closes.
    QVERIFY(!window->HelpMe->Visible());
    QCOMPARE(window->ShowHelp->Value(), 0);
    QVERIFY(!window->ShowHelp->Enabled());

    // The texts are on the window and the welcome panel is up.
    QCOMPARE(s.Texts[0], QString());
    // Index 0 and index 100 are expected empty while 45 is filled. The welcome caption must begin
    // with text 45, a blank line made of two CRLFs, and then text 46.
    QCOMPARE(s.Texts[100], QString());
    QVERIFY(!s.Texts[45].isEmpty());
    QVERIFY(window->WelcomeText->Caption().startsWith(s.Texts[45] + "\r\n\r\n" + s.Texts[46]));
    QCOMPARE(window->ShowHelpLabel->Caption(), s.Texts[15]);
    QCOMPARE(window->ProjectLabel->Caption(), s.Texts[81]);
    QVERIFY(window->WelcomeText->Visible());
    QVERIFY(window->LetsGo->Visible() && window->LetsGo->Enabled());
    // With no message the warnings label rests at left 430. badInputStartsWithAMessage expects it
    // at 230 while a message shows, and back at 430 after LetsGo.
    QCOMPARE(window->Warnings->Left(), 430);
    QCOMPARE(window->Warnings->Caption(), QString());

    // Working controls are hidden and off; the mode buttons wait for LetsGo.
    for (QWidget* control : std::initializer_list<QWidget*>{window->Wardrobe, window->Dressed, window->SkirtFiles,
                                                            window->CreatProject, window->UpdateItem})
        QVERIFY2(!control->isVisibleTo(window.get()) && !control->isEnabledTo(window.get()),
                 qPrintable(control->objectName()));
    QVERIFY(!window->PlaygroundOnOff->Enabled());
    QVERIFY(!window->AddBMPItem->Enabled());
}

// Takes a snapshot of the data folder before and after start-up. Any file that starting adds,
// removes or rewrites makes the two differ and fails the test.
void StartupTest::settingsFileIsNotWrittenByStarting()
{
    DataFolderFixture folder;
    const auto before = snapshot(folder.path());
    auto window = folder.start();
    QCOMPARE(snapshot(folder.path()), before);
}

// Each row pairs a settings file with the key colour and caption it must produce. Only upper-case
// WHITE and PURPLE map to named colours. AUTO, lower-case white and a missing #TRANSCOLOR# marker
// all give grey rgb(100, 100, 100). The caption shows the value as read, and is empty when the
// marker is absent.
void StartupTest::keyColourFromSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("caption");
    const int grey = Colour::rgb(100, 100, 100);
    QTest::newRow("WHITE") << settingsWith("WHITE", "Default.Project", "Tavolin_ENG.txt") << Colour::White << "WHITE";
    QTest::newRow("PURPLE") << settingsWith("PURPLE", "Default.Project", "Tavolin_ENG.txt") << Colour::Purple
                            << "PURPLE";
    QTest::newRow("AUTO gives the grey") << settingsWith("AUTO", "Default.Project", "Tavolin_ENG.txt") << grey
                                         << "AUTO";
    QTest::newRow("white in small letters") << settingsWith("white", "Default.Project", "Tavolin_ENG.txt") << grey
                                            << "white";
    QTest::newRow("no marker") << crlfLines({"#CURRENT_PROJECT#", "Default.Project", "#LANGUAGE#",
                                             "Tavolin_ENG.txt", "#EOF#"})
                               << grey << "";
}

void StartupTest::keyColourFromSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, colour);
    QFETCH(QString, caption);
    DataFolderFixture folder;
    folder.write("Tavolin.ini", settings);
    auto window = folder.start();
    // The colour read from Tavolin.ini must reach three places: State.TransColor, the info
    // caption, and the background of all three step buttons.
    QCOMPARE(window->State.TransColor, colour);
    QCOMPARE(window->TransColorInfo->Caption(), caption);
    for (OptionButton* option : {window->Option1, window->Option2, window->Option3})
        QCOMPARE(option->BackColor(), colour);
    // The frame keeps its design colour at start-up.
    QCOMPARE(window->TransColorInfo->BackColor(), Colour::rgb(224, 224, 224));
}

// Every row clicks Option2 first and then the row's option. Option2 is therefore clicked twice and
// must give 5, and the "1 Pixel after 5" row proves Option1 sets the step back to 1 instead of
// only matching the start-up default of 1.
void StartupTest::stepOptionsSetTheNudgeStep_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("step");
    QTest::newRow("10 Pixel") << "Option3" << 10;
    QTest::newRow("5 Pixel") << "Option2" << 5;
    QTest::newRow("1 Pixel after 5") << "Option1" << 1;
}

void StartupTest::stepOptionsSetTheNudgeStep()
{
    QFETCH(QString, option);
    QFETCH(int, step);
    DataFolderFixture folder;
    auto window = folder.start();
    // The import panel is shown and the window exposed before clicking, so the option buttons are
    // on screen when click() reaches them.
    window->ShowImportPanel();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    click(window->Option2);
    click(window->control(option));
    QCOMPARE(window->State.StepSize, step);
    // The clicked button must also end up checked, not just change StepSize.
    QVERIFY(qobject_cast<OptionButton*>(window->control(option))->Value());
}

// Each row gives a project file name, its contents and the fields LoadProjectFile must leave.
// baseName is the file name without ".Project". Markers may come in any order, with unrelated or
// empty lines between them. A marker counts only in exact capitals and with nothing after it, and
// the value is the next line even when that line looks like a marker.
void StartupTest::loadProjectFile_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("bodyPic");
    QTest::addColumn<QString>("wardrobe");
    QTest::addColumn<QString>("bodyName");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("as written")
        << "Anna.Project"
        << crlfLines({"#BODYPIC#", "Anna.bmp", "#WARDROBE#", "Anna.Data", "#BODYNAME#", "Anna", "#VERSION#",
                      "0.98 (Beta)"})
        << "Anna.bmp" << "Anna.Data" << "Anna" << "Anna";
    QTest::newRow("other order, other lines between, no version")
        << "Mix.Project"
        << crlfLines({"#BODYNAME#", "Mia", "comment", "#WARDROBE#", "Mix.Data", "", "#BODYPIC#", "Mia.bmp"})
        << "Mia.bmp" << "Mix.Data" << "Mia" << "Mix";
    QTest::newRow("small-letter marker and marker with a blank are skipped")
        << "Case.Project"
        << crlfLines({"#bodypic#", "wrong.bmp", "#BODYPIC# ", "wrong2.bmp", "#BODYPIC#", "Right.bmp", "#WARDROBE#",
                      "Case.Data", "#BODYNAME#", "Eve"})
        << "Right.bmp" << "Case.Data" << "Eve" << "Case";
    // The name line "#WARDROBE#" is taken as the body name, not as a marker. The wardrobe still
    // comes from the later marker pair.
    QTest::newRow("a figure named #WARDROBE#")
        << "Odd.Project"
        << crlfLines({"#BODYPIC#", "Odd.bmp", "#BODYNAME#", "#WARDROBE#", "Odd.Data", "#WARDROBE#", "Odd.Data"})
        << "Odd.bmp" << "Odd.Data" << "#WARDROBE#" << "Odd";
    // When a marker appears twice, the second value replaces the first. The wardrobe stays empty
    // because the test clears it and this file has no #WARDROBE#.
    QTest::newRow("later marker wins")
        << "Two.Project" << crlfLines({"#BODYNAME#", "First", "#BODYNAME#", "Second", "#BODYPIC#", "a.bmp"})
        << "a.bmp" << "" << "Second" << "Two";
    // A name with spaces and a comma still gives its base name, and the body name keeps its ö.
    QTest::newRow("any characters in the name")
        << "My Doll, 2.Project" << crlfLines({"#BODYPIC#", "x.bmp", "#BODYNAME#", QStringLiteral("D\u00f6rte")}) << "x.bmp" << ""
        << "D\u00f6rte" << "My Doll, 2";
}

// Start-up loads the default project first. The test then points CurrentProject at the written
// file and clears WardrobeFile, so rows without #WARDROBE# expect an empty value instead of
// Default.Data. QTEST compares each value with the row column of the given name.
void StartupTest::loadProjectFile()
{
    QFETCH(QString, project);
    QFETCH(QByteArray, file);
    DataFolderFixture folder;
    folder.write("Projects/" + project, file);
    auto window = folder.start();
    window->State.CurrentProject = project;
    window->State.WardrobeFile.clear();
    window->LoadProjectFile();
    QTEST(window->State.BodyPicFile, "bodyPic");
    QTEST(window->State.WardrobeFile, "wardrobe");
    QTEST(window->State.BodyName, "bodyName");
    QTEST(window->NameOfBody->Caption(), "bodyName");
    QTEST(window->ShadowText->Caption(), "bodyName");
    QTEST(window->State.ProjectBaseName, "baseName");
}

// A project file holding only #BODYPIC# changes only the picture. The wardrobe and name keep the
// values the default project gave at start, while the base name follows the new file name.
void StartupTest::loadProjectFileKeepsFieldsTheFileLacks()
{
    DataFolderFixture folder;
    folder.write("Projects/Bare.Project", crlfLines({"#BODYPIC#", "Bare.bmp"}));
    auto window = folder.start();
    window->State.CurrentProject = "Bare.Project";
    window->LoadProjectFile();
    QCOMPARE(window->State.BodyPicFile, QStringLiteral("Bare.bmp"));
    QCOMPARE(window->State.WardrobeFile, QStringLiteral("Default.Data"));
    QCOMPARE(window->State.BodyName, QStringLiteral("Lina"));
    QCOMPARE(window->NameOfBody->Caption(), QStringLiteral("Lina"));
    QCOMPARE(window->ShadowText->Caption(), QStringLiteral("Lina"));
    QCOMPARE(window->State.ProjectBaseName, QStringLiteral("Bare"));
    // The file is opened whatever the letter case of its name.
    window->State.CurrentProject = "DEFAULT.project";
    window->LoadProjectFile();
    // "DEFAULT.project" must open Projects/Default.Project, which is why the default picture name
    // comes back.
    QCOMPARE(window->State.BodyPicFile, QStringLiteral("Default.bmp"));
}

// Chooses the German text file through the settings. Text 19 must keep its ö, BasePic must show
// text 85, and the tooltip from ControlTips::figureName must still contain the figure's name.
void StartupTest::germanTextsKeepTheirUmlauts()
{
    DataFolderFixture folder;
    folder.write("Tavolin.ini", settingsWith("PURPLE", "Default.Project", "Tavolin_GER.txt"));
    auto window = folder.start();
    QCOMPARE(window->State.Texts[19], QStringLiteral("Das Standardprojekt kann nicht gel\u00f6scht werden."));
    QCOMPARE(window->BasePic->Caption(), window->State.Texts[85]);
    QVERIFY(ControlTips::figureName(window->State.Texts, window->NameOfBody->Caption()).contains(QLatin1String("Lina")));
}

// Each row damages or removes one file and gives the expected results. The message is an index
// into State.Texts shown in Warnings, or 0 for none. The project is the one that must be current,
// and figure says whether a body picture loads. Every row expects Default.Project to end up
// current.
void StartupTest::badInputStartsWithAMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // a null array removes the file
    QTest::addColumn<int>("message");         // 0: no message
    QTest::addColumn<QString>("project");     // the project shown
    QTest::addColumn<bool>("figure");         // the body picture is shown

    // A default-constructed QByteArray is null, and badInputStartsWithAMessage treats null content
    // as removing the file.
    const QByteArray removed;
    QTest::newRow("settings file missing")
        << "Tavolin.ini" << removed << int(Form1::MsgSettingsUnreadable) << "Default.Project" << true;
    // A settings file that lacks #EOF# but is otherwise complete starts without any message.
    QTest::newRow("settings file without #EOF#")
        << "Tavolin.ini" << crlfLines({"#HELPMODE#", "TRUE", "#CURRENT_PROJECT#", "Default.Project", "#LANGUAGE#",
                                       "Tavolin_ENG.txt"})
        << 0 << "Default.Project" << true;
    // A marker with no line after it has no value, and start-up reports the project as unreadable.
    QTest::newRow("marker on the last line")
        << "Tavolin.ini" << crlfLines({"#LANGUAGE#", "Tavolin_ENG.txt", "#CURRENT_PROJECT#"})
        << int(Form1::MsgProjectUnreadable) << "Default.Project" << true;
    // The three-letter project name "abc" is rejected with the unreadable-project message, and
    // start-up falls back to Default.Project.
    QTest::newRow("current project shorter than 8 characters")
        << "Tavolin.ini" << settingsWith("PURPLE", "abc", "Tavolin_ENG.txt") << int(Form1::MsgProjectUnreadable)
        << "Default.Project" << true;
    QTest::newRow("current project file missing")
        << "Tavolin.ini" << settingsWith("PURPLE", "Gone.Project", "Tavolin_ENG.txt")
        << int(Form1::MsgProjectUnreadable) << "Default.Project" << true;
    // Unreadable bytes in the settings file give the unreadable-project message, not
    // MsgSettingsUnreadable, which this table expects only for a missing file.
    QTest::newRow("settings file of binary junk")
        << "Tavolin.ini" << QByteArray("\x00\xff\x13\x10#EOF\x00\r\n\x81\x8d", 12) << int(Form1::MsgProjectUnreadable)
        << "Default.Project" << true;
    // When the default project file itself is damaged, the figure is not loaded, so figure is
    // false.
    QTest::newRow("project file of binary junk")
        << "Projects/Default.Project" << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10)
        << int(Form1::MsgDefaultProjectMissing) << "Default.Project" << false;
    QTest::newRow("default project missing")
        << "Projects/Default.Project" << removed << int(Form1::MsgDefaultProjectMissing) << "Default.Project"
        << false;
    QTest::newRow("marker on the project file's last line")
        << "Projects/Default.Project" << crlfLines({"#BODYNAME#", "Lina", "#BODYPIC#"})
        << int(Form1::MsgBodyPictureUnreadable) << "Default.Project" << false;
    QTest::newRow("body picture missing")
        << "Projects/Default.bmp" << removed << int(Form1::MsgBodyPictureUnreadable) << "Default.Project" << false;
    QTest::newRow("body picture is not a picture")
        << "Projects/Default.bmp" << QByteArray("BM this is text") << int(Form1::MsgBodyPictureUnreadable)
        << "Default.Project" << false;
    // A bitmap header whose stated size is too large gets its own message, separate from an
    // unreadable picture.
    QTest::newRow("body picture claims 60000 x 60000 pixels")
        << "Projects/Default.bmp" << hugeBitmapHeader(60000, 60000) << int(Form1::MsgPictureTooLarge) << "Default.Project"
        << false;
    QTest::newRow("language file missing")
        << "Tavolin_ENG.txt" << removed << int(Form1::MsgLanguageUnreadable) << "Default.Project" << true;
    // A short language file, even one with a line lacking text, starts without any message.
    QTest::newRow("language file of three lines") << "Tavolin_ENG.txt" << crlfLines({"01 One", "02", "03 Three"})
                                                  << 0 << "Default.Project" << true;
}

// Applies the row's damage, then starts the program. When a message is expected, it checks the
// text is shown and the label has moved clear of LetsGo. When the figure is missing, it checks the
// picture is blank white. After that it closes the welcome panel and checks nothing was written.
void StartupTest::badInputStartsWithAMessage()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, message);
    QFETCH(QString, project);
    QFETCH(bool, figure);

    DataFolderFixture folder;
    if (content.isNull())
        folder.remove(file);
    else
        folder.write(file, content);
    // The snapshot is taken after the damage, so only changes made by start-up itself are
    // compared.
    const auto before = snapshot(folder.path());

    auto window = folder.start();
    QCOMPARE(window->State.CurrentProject, project);
    if (message == 0) {
        QCOMPARE(window->Warnings->Caption(), QString());
    } else {
        // The message text must be non-empty, so two empty strings cannot pass the next comparison
        // by accident.
        QVERIFY(!window->State.Texts[message].isEmpty());
        QCOMPARE(window->Warnings->Caption(), window->State.Texts[message]);
        QCOMPARE(window->Warnings->Left(), 230);
        QVERIFY(!window->Warnings->geometry().intersects(window->LetsGo->geometry()));
    }
    QCOMPARE(!window->BodyPic->Picture().isNull(), figure);
    if (!figure) {
        QCOMPARE(window->BodyPic->Point(0, 0), Colour::White);
        QCOMPARE(window->BodyPic->Point(100, 200), Colour::White);
    }
    // The window works on: the welcome panel closes onto the dressing panel.
    window->LetsGo->click();
    QVERIFY(window->Wardrobe->isVisibleTo(window.get()));
    // Once LetsGo closes the welcome panel, the warnings label returns to left 430 at a fixed
    // size, even after a message was shown.
    QCOMPARE(window->Warnings->geometry(), QRect(430, 448, 297, 65));
    // Starting and closing the welcome panel wrote no file the user did not change.
    const auto after = snapshot(folder.path());
    // Contents may differ only when Tavolin.ini was removed. Even then the snapshot keys must
    // match, so no entry appears or disappears.
    if (file != QLatin1String("Tavolin.ini") || !content.isNull())
        QCOMPARE(after, before);
    else
        QCOMPARE(after.keys(), before.keys());
}

// QTEST_MAIN supplies main() and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

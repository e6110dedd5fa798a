// Projects: choosing a project or a body picture in the project panel,
// creating a new project's four files, every refusal and a failed write
// (what the name boxes keep of the typing: tst_toolkit). Everything is
// driven through the real widgets.
#include "TestSupport.h"
#include "formats/picture/Colour.h"
#include "formats/files/NameRule.h"

#include <QDirIterator>
#include <QtTest>

namespace {

// Colour value a refused control's background takes; compared with BackColor() in
// choosingABodyPicture and refusedProjects.
constexpr int kRefused = 255;  // RGB(255, 0, 0)
constexpr int kBlue = 16711680;

// Anna's body: every pixel differs from its neighbours, and red and blue differ.
QImage annaBody()
{
    // 200 by 450 is also the only surface size shows() accepts, so this picture fills the whole
    // box with no white margin. Each pixel is (x, y % 256, 255 - x / 2); at (10, 300), for
    // example, it is (10, 44, 250).
    QImage image(200, 450, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y % 256, 255 - x / 2));
    return image;
}

// The settings file the tests start with; a line that is no marker stands
// among the pairs and must be kept.
QByteArray settingsWith(const QString& project)
{
    // The argument lands in the #CURRENT_PROJECT# slot. Comparing Tavolin.ini with settingsWith(p)
    // therefore checks that only the current project changed and that the other pairs and the
    // comment line survived the rewrite.
    return crlfLines({"#HELPMODE#", "FALSE", "#TRANSCOLOR#", "PURPLE", "; kept as it stands", "#CURRENT_PROJECT#",
                      project, "#LANGUAGE#", "Tavolin_ENG.txt", "#EOF#"});
}

// Lays a project file out as marker, value, marker, value, each line ending in CRLF. For example,
// projectFile("Anna.bmp", "Anna.Data", "Anna Lisa") gives the body picture, the item data file and
// the figure's name, then a fixed version line.
QByteArray projectFile(const QByteArray& body, const QByteArray& data, const QByteArray& figure)
{
    return "#BODYPIC#\r\n" + body + "\r\n#WARDROBE#\r\n" + data + "\r\n#BODYNAME#\r\n" + figure +
           "\r\n#VERSION#\r\n0.98 (Beta)\r\n";
}

// The wardrobe the default project is expected to list, in list order; compared whole, so order
// and count both matter.
const QStringList kDefaultItems = {"Denim jacket", "Pleated skirt", "Red shoes",   "Striped scarf",
                                   "Striped top",  "Summer dress",  "Sun hat"};

// Whether the picture box shows image at its top left corner, and white
// around it.
bool shows(const PictureBox* box, const QImage& image)
{
    // A surface of any other size fails at once, before any pixel is read.
    const QImage& surface = box->surface();
    if (surface.size() != QSize(200, 450))
        return false;
    // Stops at the first differing pixel and logs its coordinates, so a failure names one place to
    // look.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            // Outside the image's rectangle the box must be white. A null QImage has an empty
            // rectangle, so shows(box, QImage()) asks for an all-white box.
            const QRgb expected = image.rect().contains(x, y) ? image.pixel(x, y) : qRgb(255, 255, 255);
            // Only red, green and blue are compared: each pixel is rebuilt with qRgb, so an alpha
            // difference between the surface and the file's image never counts.
            if (qRgb(qRed(surface.pixel(x, y)), qGreen(surface.pixel(x, y)), qBlue(surface.pixel(x, y))) !=
                qRgb(qRed(expected), qGreen(expected), qBlue(expected))) {
                qWarning("pixel (%d, %d) differs", x, y);
                return false;
            }
        }
    return true;
}

}  // namespace

// Each test slot gets a fresh data folder from init() and loses it, window first, in cleanup().
// The private helpers return false instead of failing, so a slot wraps them in QVERIFY.
class ProjectsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Choosing a project or a body picture
    void choosingAProject_data();
    void choosingAProject();
    void removeAllItemsTooltip_data();
    void removeAllItemsTooltip();
    void choosingTheCurrentProjectAgainReloadsIt();
    void projectWithoutItsBodyPicture();
    void choosingABodyPicture();
    void aBodyPictureThatFailsLeavesNothingToCreate();
    void panelsListTheirFolderAsItIsNow_data();
    void panelsListTheirFolderAsItIsNow();
    void aBodyPictureCopiedInMakesAProject();

    // Making a new project
    void openingTheProjectPanel();
    void creatingAProject_data();
    void creatingAProject();
    void refusedProjects_data();
    void refusedProjects();
    void failedWriteLeavesNoFileBehind_data();
    void failedWriteLeavesNoFileBehind();
    void safeProjectNames_data();
    void safeProjectNames();

private:
    // Starts the window on the folder and opens the dressing panel.
    bool start();
    // Puts the first wardrobe entry on the figure.
    bool dressFirstItem();
    // Opens the project panel and fills it in; an empty body is not chosen.
    bool fillIn(const QString& project, const QString& figure, const QString& body);
    // Loads a picture from the fixture's Projects folder; a missing file gives a null image, which
    // shows() reads as all white.
    QImage bitmap(const QString& name) const { return QImage(folder_->path("Projects/" + name)); }

    // Owned by the test object so it outlives the helpers that use it; rebuilt by init() for every
    // slot and data row.
    std::unique_ptr<DataFolderFixture> folder_;
    // Set by start(); stays null in a slot that never starts the window.
    std::unique_ptr<Form1> window_;
};

void ProjectsTest::init()
{
    // A new fixture for every slot and row, so files written by one test never reach the next.
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
    // The default project is current at start. Tests that never choose a project expect
    // Default.Project to still be current after a refusal.
    folder_->write("Tavolin.ini", settingsWith("Default.Project"));
    // A second project with one item and one outfit, and a body of its own.
    folder_->write("Projects/Anna.Project", projectFile("Anna.bmp", "Anna.Data", "Anna Lisa"));
    // One item, Hat. choosingTheCurrentProjectAgainReloadsIt expects clicking it to paint kBlue at
    // (10, 20) and (11, 20), which rests on this record.
    folder_->write("Projects/Anna.Data", itemRecord("Hat", 10, 20, {{kBlue, 0, 0}, {kBlue, 1, 0}}));
    folder_->write("Projects/Anna.Table", "ITEM: Hat\r\n 1 \r\n");
    folder_->write("Projects/Anna.Outfit", "OUTFIT: Sunday\r\nHat\r\n");
    // Two body pictures of the same pixels sit side by side, as a BMP and as a PNG.
    QVERIFY(annaBody().save(folder_->path("Projects/Anna.bmp"), "BMP"));
    QVERIFY(annaBody().save(folder_->path("Projects/Anna.png"), "PNG"));
}

void ProjectsTest::cleanup()
{
    // The window goes before the folder it was started on is removed.
    window_.reset();
    folder_.reset();
}

bool ProjectsTest::start()
{
    // A startShown failure leaves window_ null, and the next check returns false.
    window_ = folder_->startShown();
    HELPER_VERIFY(window_);
    window_->LetsGo->click();
    // WorkMode 1 is the mode LetsGo leads to; the panel tests compare against it and against 2 for
    // the project panel.
    HELPER_COMPARE(window_->State.WorkMode, 1);
    // From here on, beeps() counts only what the test's own clicks cause; refusal tests expect
    // exactly one.
    folder_->resetBeeps();
    return true;
}

bool ProjectsTest::dressFirstItem()
{
    // Needs a non-empty wardrobe, so it must run after a project with items is current.
    HELPER_VERIFY(window_->Wardrobe->ListCount() > 0);
    HELPER_VERIFY(clickEntry(window_->Wardrobe, window_->Wardrobe->List(0)));
    click(window_->DressItem);
    // Exactly one worn item: a later count of 0 then proves that choosing or creating a project
    // emptied the list.
    HELPER_COMPARE(window_->Dressed->ListCount(), 1);
    return true;
}

bool ProjectsTest::fillIn(const QString& project, const QString& figure, const QString& body)
{
    // Opening the project panel comes first, because the body list and the name boxes belong to
    // it.
    click(window_->NewProject);
    HELPER_COMPARE(window_->State.WorkMode, 2);
    // The body is chosen before the names are typed. An empty body skips choosing, which the
    // refusal rows use to leave the body list unpicked.
    if (!body.isEmpty())
        HELPER_VERIFY(clickEntry(window_->GetBodyPic, body));
    typeOrPaste(window_->EnterProjectName, project);
    typeOrPaste(window_->EnterLadyName, figure);
    // Checks that the boxes hold exactly what was typed, so a later refusal is judged against
    // known text.
    HELPER_COMPARE(window_->EnterProjectName->Text(), project);
    HELPER_COMPARE(window_->EnterLadyName->Text(), figure);
    return true;
}

// ---- Choosing a project

void ProjectsTest::choosingAProject_data()
{
    QTest::addColumn<QString>("before");  // a project chosen first, or none
    QTest::addColumn<bool>("inProjectPanel");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("outfits");

    // Anna's files from init() give one item and one outfit, so the summary counts read 1 and 1.
    QTest::newRow("Anna in the project panel")
        << "" << true << "Anna.Project" << "Anna" << "Anna Lisa" << "Anna.bmp" << QStringList{"Hat"}
        << QStringList{"Sunday"};
    QTest::newRow("Anna in the dressing panel: the summary stays hidden")
        << "" << false << "Anna.Project" << "Anna" << "Anna Lisa" << "Anna.bmp" << QStringList{"Hat"}
        << QStringList{"Sunday"};
    // The Empty project points at Anna's body but has empty data, table and outfit files, so both
    // counts come out 0.
    QTest::newRow("an empty project counts 0") << "" << true << "Empty.Project" << "Empty" << "Emma"
                                               << "Anna.bmp" << QStringList{} << QStringList{};
    // Chooses Anna first so that going back has to replace a whole loaded project, not keep the
    // start-up one.
    QTest::newRow("back to the default project") << "Anna.Project" << true << "Default.Project" << "Default"
                                                 << "Lina" << "Default.bmp" << kDefaultItems << QStringList{};
}

void ProjectsTest::choosingAProject()
{
    QFETCH(QString, before);
    QFETCH(bool, inProjectPanel);
    QFETCH(QString, project);
    QFETCH(QString, baseName);
    QFETCH(QString, figure);
    QFETCH(QString, body);
    QFETCH(QStringList, items);
    QFETCH(QStringList, outfits);
    // Written in every row, before start(), so the project list already holds Empty.Project when
    // the window starts.
    folder_->write("Projects/Empty.Project", projectFile("Anna.bmp", "Empty.Data", "Emma"));
    for (const char* file : {"Projects/Empty.Data", "Projects/Empty.Table", "Projects/Empty.Outfit"})
        folder_->write(file, "");
    QVERIFY(start());
    Form1& w = *window_;
    if (!before.isEmpty())
        QVERIFY(clickEntry(w.ProjectFileList, before));
    QVERIFY(dressFirstItem());
    // Create enabled and Delete disabled here, then the opposite after the click, proves that
    // choosing a project flips both buttons.
    if (inProjectPanel) {
        click(w.NewProject);
        QVERIFY(w.CreatProject->Enabled());
        QVERIFY(!w.DeleteProject->Enabled());
    }

    // Choosing must also empty the worn list filled by dressFirstItem, as checked below.
    QVERIFY(clickEntry(w.ProjectFileList, project));

    QCOMPARE(w.State.CurrentProject, project);
    QCOMPARE(w.State.ProjectBaseName, baseName);
    QCOMPARE(w.NameOfBody->Caption(), figure);
    QCOMPARE(w.ShadowText->Caption(), figure);
    QVERIFY(shows(w.BodyPic, bitmap(body)));
    QCOMPARE(entries(w.Wardrobe), items);
    QCOMPARE(entries(w.OutfitList), outfits);
    QCOMPARE(w.Dressed->ListCount(), 0);
    QVERIFY(!w.CreatProject->Enabled());
    QVERIFY(w.DeleteProject->Enabled());
    QCOMPARE(folder_->read("Tavolin.ini"), settingsWith(project));

    const TextTable& t = w.State.Texts;
    // Rebuilt from text entries 12, 13, 14 and 16 with CRLF breaks. For the first row it reads the
    // heading, Anna, the figure heading, Anna Lisa, then counts 1 and 1.
    const QString summary = "----- " + t[12] + " ----- \r\n" + baseName + "\r\n\r\n- " + t[13] + " - \r\n" + figure +
                            "\r\n\r\n- " + t[14] + " - \r\n" + QString::number(items.size()) + "\r\n\r\n- " + t[16] +
                            " - \r\n" + QString::number(outfits.size());
    QCOMPARE(w.ProjectInfos->Caption(), summary);
    // The summary is built even in the dressing panel but is shown only in the project panel.
    QCOMPARE(w.ProjectInfos->Visible(), inProjectPanel);
    QCOMPARE(w.BodyPic->ToolTipText(), figure);
    QCOMPARE(folder_->beeps(), 0);
}

void ProjectsTest::removeAllItemsTooltip_data()
{
    QTest::addColumn<QString>("text10");
    QTest::addColumn<QString>("text11");
    QTest::addColumn<QString>("forLina");  // the default project's figure, at start
    QTest::addColumn<QString>("forAnna");

    QTest::newRow("placeholder in the middle: what follows it is not used")
        << "Undress #NAME# now" << "and show her bare" << "Undress Lina and show her bare"
        << "Undress Anna Lisa and show her bare";
    QTest::newRow("placeholder first") << "#NAME#!" << "off" << "Lina off" << "Anna Lisa off";
    QTest::newRow("two placeholders: the first counts")
        << "Off, #NAME# and #NAME#" << "too" << "Off, Lina too" << "Off, Anna Lisa too";
    QTest::newRow("no placeholder: the whole text") << "Undress" << "now" << "UndressLina now"
                                                    << "UndressAnna Lisa now";
    QTest::newRow("a placeholder in small letters is none")
        << "Undress #name#" << "now" << "Undress #name#Lina now" << "Undress #name#Anna Lisa now";
}

void ProjectsTest::removeAllItemsTooltip()
{
    QFETCH(QString, text10);
    QFETCH(QString, text11);
    // Splitting on LF leaves each CR at the end of its line, so the replacements put the CR back
    // and joining with LF restores CRLF endings.
    QList<QByteArray> lines = folder_->read("Tavolin_ENG.txt").split('\n');
    QVERIFY(lines.size() > 99);
    // The tenth line holds text 10, as its "10 " prefix shows. toLatin1 keeps the file at one byte
    // per character.
    lines[9] = "10 " + text10.toLatin1() + "\r";
    lines[10] = "11 " + text11.toLatin1() + "\r";
    folder_->write("Tavolin_ENG.txt", lines.join('\n'));
    QVERIFY(start());
    // Per the rows, the tooltip is text 10 up to its first #NAME#, or the whole of it without one,
    // then the figure's name, a blank and text 11. With "Undress #NAME# now", that gives "Undress
    // Lina and show her bare".
    QTEST(window_->RemoveAllItems->ToolTipText(), "forLina");
    QVERIFY(clickEntry(window_->ProjectFileList, "Anna.Project"));
    QTEST(window_->RemoveAllItems->ToolTipText(), "forAnna");
}

void ProjectsTest::choosingTheCurrentProjectAgainReloadsIt()
{
    QVERIFY(start());
    Form1& w = *window_;
    QVERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    QVERIFY(dressFirstItem());
    // The project's files change behind the window's back, and so does the
    // settings file.
    folder_->write("Projects/Anna.Data", folder_->read("Projects/Anna.Data") + itemRecord("Scarf", 0, 0, {{kBlue, 0, 0}}));
    folder_->write("Projects/Anna.Outfit", folder_->read("Projects/Anna.Outfit") + "OUTFIT: Monday\r\n");
    // The settings file is turned back to the default project, so only a real rewrite on choosing
    // brings Anna back into it.
    folder_->write("Tavolin.ini", settingsWith("Default.Project"));

    QVERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    QCOMPARE(entries(w.Wardrobe), QStringList({"Hat", "Scarf"}));
    QCOMPARE(entries(w.OutfitList), QStringList({"Sunday", "Monday"}));
    QCOMPARE(w.Dressed->ListCount(), 0);
    QCOMPARE(folder_->read("Tavolin.ini"), settingsWith("Anna.Project"));
    // Checks only the tail of the summary: two items, then two outfits.
    QVERIFY(w.ProjectInfos->Caption().endsWith(w.State.Texts[14] + " - \r\n2\r\n\r\n- " + w.State.Texts[16] + " - \r\n2"));
    // The wardrobe is Anna's: her item is found through her item table.
    QVERIFY(clickEntry(w.Wardrobe, "Hat"));
    // A point of the Hat's record, which lies in Anna.Data as written in init(); painting it there
    // shows Anna's table was used.
    QCOMPARE(w.BodyPic->Point(10, 20), kBlue);
    QCOMPARE(w.BodyPic->Point(11, 20), kBlue);
}

void ProjectsTest::projectWithoutItsBodyPicture()
{
    // Ghost points at a body picture that is not in the folder, but borrows Anna's data file so
    // its wardrobe still loads.
    folder_->write("Projects/Ghost.Project", projectFile("Gone.bmp", "Anna.Data", "Ghost"));
    QVERIFY(start());
    Form1& w = *window_;
    click(w.NewProject);
    QVERIFY(clickEntry(w.ProjectFileList, "Ghost.Project"));
    // A missing body picture leaves the box all white.
    QVERIFY(shows(w.BodyPic, QImage()));
    QCOMPARE(w.Warnings->Caption(), w.State.Texts[Form1::MsgBodyPictureUnreadable]);
    // Guards the comparison above: an empty caption would equal an empty text entry and pass
    // unnoticed.
    QVERIFY(!w.Warnings->Caption().isEmpty());
    QCOMPARE(w.State.CurrentProject, QStringLiteral("Ghost.Project"));
    QCOMPARE(w.NameOfBody->Caption(), QStringLiteral("Ghost"));
    QCOMPARE(entries(w.Wardrobe), QStringList({"Hat"}));
    // The project is still taken as current and written to the settings despite the missing
    // picture.
    QCOMPARE(folder_->read("Tavolin.ini"), settingsWith("Ghost.Project"));
    // The import panel clears the message line as it opens, and then tells
    // again that there is no figure to place the picture on.
    click(w.PlaygroundOnOff);
    click(w.AddBMPItem);
    QCOMPARE(w.Warnings->Caption(), w.State.Texts[Form1::MsgBodyPictureUnreadable]);
    // The tooltip begins with the missing file's name.
    QVERIFY(w.Warnings->ToolTipText().startsWith("Gone.bmp"));
    click(w.NewProject);
    QVERIFY(w.ProjectInfos->Visible());
    QVERIFY(w.ProjectInfos->Caption().contains("\r\nGhost\r\n"));
    // The window works on: another project brings its figure back.
    QVERIFY(clickEntry(w.ProjectFileList, "Default.Project"));
    // The box is no longer stuck blank after the failed load.
    QVERIFY(shows(w.BodyPic, bitmap("Default.bmp")));
    QCOMPARE(w.NameOfBody->Caption(), QStringLiteral("Lina"));
    QCOMPARE(entries(w.Wardrobe), kDefaultItems);
}

// ---- Choosing a body picture

void ProjectsTest::choosingABodyPicture()
{
    QVERIFY(start());
    Form1& w = *window_;
    QVERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    QVERIFY(dressFirstItem());
    // A first try without a body picture turns the list red.
    QVERIFY(fillIn("Mia", "Mia", ""));
    click(w.CreatProject);
    QCOMPARE(w.GetBodyPic->BackColor(), kRefused);
    // A refusal leaves the worn items and outfits as they were.
    QCOMPARE(w.Dressed->ListCount(), 1);
    QCOMPARE(w.OutfitList->ListCount(), 1);
    QVERIFY(!w.ProjectInfos->Caption().isEmpty());
    // The two buttons as a project chosen here leaves them, so that both must change.
    w.DeleteProject->setEnabled(true);
    w.CreatProject->setEnabled(false);

    QVERIFY(clickEntry(w.GetBodyPic, "Default.bmp"));
    QCOMPARE(w.GetBodyPic->BackColor(), Colour::White);
    QVERIFY(shows(w.BodyPic, bitmap("Default.bmp")));
    QVERIFY(w.CreatProject->Enabled());
    QVERIFY(!w.DeleteProject->Enabled());
    QCOMPARE(w.Dressed->ListCount(), 0);
    QCOMPARE(w.OutfitList->ListCount(), 0);
    // Picking a new body clears the old project's summary along with the worn items and outfits.
    QCOMPARE(w.ProjectInfos->Caption(), QString());
    // Only the figure shown changed.
    QCOMPARE(entries(w.Wardrobe), QStringList({"Hat"}));
    // Only the shown figure changes: the current project, its body file and the settings stay
    // Anna's.
    QCOMPARE(w.State.CurrentProject, QStringLiteral("Anna.Project"));
    QCOMPARE(w.State.BodyPicFile, QStringLiteral("Anna.bmp"));
    QCOMPARE(folder_->read("Tavolin.ini"), settingsWith("Anna.Project"));
}

// A damaged picture chosen after a good one: the good one must not become
// the new project's body under the damaged one's name.
void ProjectsTest::aBodyPictureThatFailsLeavesNothingToCreate()
{
    // Starts with the bitmap signature but holds no picture the loader can read.
    folder_->write("Projects/Damaged.bmp", QByteArray("BM") + QByteArray(20, 'x'));
    QVERIFY(start());
    Form1& w = *window_;
    QVERIFY(fillIn("Mia", "Mia", "Default.bmp"));
    QVERIFY(w.CreatProject->Enabled());
    QVERIFY(clickEntry(w.GetBodyPic, "Damaged.bmp"));
    QCOMPARE(w.Warnings->Caption(), w.State.Texts[Form1::MsgPictureUnreadable]);
    // After the failure the box is white, not the Default picture chosen before.
    QVERIFY(shows(w.BodyPic, QImage()));
    QVERIFY(!w.CreatProject->Enabled());
    const Snapshot before = snapshot(folder_->path());
    w.EnterLadyName->setFocus();
    // Return in the figure box must not create either: the snapshot and the mode stay unchanged.
    QTest::keyClick(w.EnterLadyName, Qt::Key_Return);
    QCOMPARE(snapshot(folder_->path()), before);
    QCOMPARE(w.State.WorkMode, 2);
    // A picture that loads makes the project.
    QVERIFY(clickEntry(w.GetBodyPic, "Anna.bmp"));
    QVERIFY(w.CreatProject->Enabled());
    click(w.CreatProject);
    // The project file names the picture that last loaded.
    QVERIFY(folder_->read("Projects/Mia.Project").startsWith("#BODYPIC#\r\nAnna.bmp\r\n"));
}

// Files copied into or taken out of a list's folder while the window runs
// show when the list's panel opens again; the entry chosen before stays
// chosen while its file is there.
void ProjectsTest::panelsListTheirFolderAsItIsNow_data()
{
    QTest::addColumn<QString>("list");
    // An empty value means no entry is chosen, and the click is skipped.
    QTest::addColumn<QString>("chosen");   // before leaving the panel; empty: none
    QTest::addColumn<QString>("added");    // into the list's folder meanwhile
    QTest::addColumn<QString>("removed");  // from it meanwhile
    QTest::addColumn<QString>("chosenAfter");

    // The ending is in capitals; listing is checked case-insensitively below.
    QTest::newRow("body picture copied in") << "GetBodyPic" << "" << "Lina.BMP" << "" << "";
    QTest::newRow("body picture copied in, the choice kept")
        << "GetBodyPic" << "Default.bmp" << "Lina.bmp" << "" << "Default.bmp";
    // Taking out the chosen file leaves nothing chosen, so chosenAfter is empty.
    QTest::newRow("chosen body picture taken out") << "GetBodyPic" << "Anna.bmp" << "" << "Anna.bmp" << "";
    QTest::newRow("project copied in, the choice kept")
        << "ProjectFileList" << "Anna.Project" << "Zoe.Project" << "" << "Anna.Project";
    QTest::newRow("another project taken out, the choice kept")
        << "ProjectFileList" << "Default.Project" << "" << "Anna.Project" << "Default.Project";
    QTest::newRow("picture to import copied in, the choice kept")
        << "SkirtFiles" << "One.bmp" << "Three.bmp" << "" << "One.bmp";
    QTest::newRow("chosen picture to import taken out") << "SkirtFiles" << "One.bmp" << "" << "One.bmp" << "";
}

void ProjectsTest::panelsListTheirFolderAsItIsNow()
{
    QFETCH(QString, list);
    QFETCH(QString, chosen);
    QFETCH(QString, added);
    QFETCH(QString, removed);
    QFETCH(QString, chosenAfter);
    // Two pictures for the import list; "One.bmp" is the one the import rows choose.
    for (const char* picture : {"Pictures/One.bmp", "Pictures/Two.bmp"})
        folder_->writeBitmap(picture, QSize(4, 3), qRgb(200, 30, 90));
    QVERIFY(start());
    Form1& w = *window_;
    // The list is found by its object name, the value of the list column.
    auto* files = qobject_cast<FileListBox*>(w.control(list));
    // The cast gives both branches of ?: the one type QWidget*.
    QWidget* panelButton = list == "SkirtFiles" ? static_cast<QWidget*>(w.AddBMPItem) : w.NewProject;
    const QString folder = list == "SkirtFiles" ? "Pictures/" : "Projects/";
    click(panelButton);
    if (list == "SkirtFiles")
        w.Harddrive->setPath(folder_->path("Pictures"));
    if (!chosen.isEmpty())
        QVERIFY(clickEntry(files, chosen));
    // The listing as it stood before leaving the panel; the expected listing is derived from it.
    QStringList expected = entries(files);
    // Leaves the panel, so the reopening click below has to list the folder again.
    click(w.PlaygroundOnOff);

    if (!added.isEmpty())
        folder_->writeBitmap(folder + added, QSize(4, 3), qRgb(10, 20, 30));
    if (!removed.isEmpty())
        folder_->remove(folder + removed);
    click(panelButton);

    if (!added.isEmpty())
        expected.append(added);
    // Removes at most one entry equal to removed.
    expected.removeOne(removed);
    QStringList listed = entries(files);
    // Both sides are sorted, so where a new file lands in the list does not matter.
    listed.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(listed, expected);
    // The entry at the list's index must be the old choice, or empty where the chosen file was
    // taken out.
    QCOMPARE(files->List(files->ListIndex()), chosenAfter);
}

// A body picture copied into the project folder while the window runs
// makes a new project without a restart.
void ProjectsTest::aBodyPictureCopiedInMakesAProject()
{
    QVERIFY(start());
    Form1& w = *window_;
    // The project panel is opened and left before the picture exists, so its listing is stale
    // until fillIn reopens it.
    click(w.NewProject);
    click(w.PlaygroundOnOff);
    QVERIFY(annaBody().save(folder_->path("Projects/Lina.bmp"), "BMP"));
    QVERIFY(fillIn("Mia", "Mia", "Lina.bmp"));
    QVERIFY(shows(w.BodyPic, annaBody()));
    QVERIFY(w.CreatProject->Enabled());
    click(w.CreatProject);
    // The whole file is compared: the body is the picture copied in, and the data name comes from
    // the project's name.
    QCOMPARE(folder_->read("Projects/Mia.Project"), projectFile("Lina.bmp", "Mia.Data", "Mia"));
    QCOMPARE(w.State.CurrentProject, QStringLiteral("Mia.Project"));
}

// ---- Making a new project

void ProjectsTest::openingTheProjectPanel()
{
    QVERIFY(start());
    Form1& w = *window_;
    // HelpMe starts at 500 in the dressing panel; opening the project panel must move it.
    QCOMPARE(w.HelpMe->Left(), 500);
    // Stale state set before opening, so each assert below proves that opening the panel resets
    // it.
    w.AskMe->setVisible(true);
    w.LabelTMP->setCaption("old");
    w.LabelTMP->setVisible(false);
    w.Warnings->setLeft(430);
    w.Warnings->setCaption("old");

    click(w.NewProject);
    QCOMPARE(w.State.WorkMode, 2);
    QCOMPARE(w.HelpMe->Left(), 220);
    QCOMPARE(w.HelpMe->Top(), 60);
    QCOMPARE(w.HelpMe->Caption(), w.State.Texts[62] + "\r\n" + w.State.Texts[63]);
    QVERIFY(!w.AskMe->Visible());
    QCOMPARE(w.LabelTMP->Caption(), QString());
    QVERIFY(w.LabelTMP->Visible());
    QCOMPARE(w.Warnings->Left(), 230);
    QCOMPARE(w.Warnings->Caption(), QString());
    for (QWidget* on : {static_cast<QWidget*>(w.EnterProjectName), static_cast<QWidget*>(w.EnterLadyName),
                        static_cast<QWidget*>(w.CreatProject), static_cast<QWidget*>(w.GetBodyPic),
                        static_cast<QWidget*>(w.ProjectFileList)}) {
        // isVisibleTo(&w) checks visibility against the window even if the window itself is not on
        // screen.
        QVERIFY2(on->isVisibleTo(&w) && on->isEnabled(), qPrintable(on->objectName()));
    }
    // Delete is shown but disabled until a project is chosen in the panel.
    QVERIFY(w.DeleteProject->Visible() && !w.DeleteProject->Enabled());
    QVERIFY(w.ProjectInfos->Visible());
    QVERIFY(!w.Wardrobe->Visible());
    QVERIFY(!w.Dressed->Visible());
}

void ProjectsTest::creatingAProject_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("body");
    // The bytes the project file must hold, in Windows-1252, one byte per character.
    QTest::addColumn<QByteArray>("projectBytes");  // the name and the figure's name as the file holds them
    QTest::addColumn<QByteArray>("figureBytes");

    QTest::newRow("plain names") << "Mia" << "Mia Rose" << "Anna.bmp" << QByteArray("Mia") << QByteArray("Mia Rose");
    QTest::newRow("blanks kept in the figure's name") << "Mia" << " Mia " << "Default.bmp" << QByteArray("Mia") << QByteArray(" Mia ");
    QTest::newRow("a figure's name of blanks") << "Mia" << "  " << "Default.bmp" << QByteArray("Mia") << QByteArray("  ");
    QTest::newRow("fifteen characters") << "ABCDEFGHIJKLMNO" << "abcdefghijklmno" << "Anna.bmp"
                                        << QByteArray("ABCDEFGHIJKLMNO") << QByteArray("abcdefghijklmno");
    QTest::newRow("Windows-1252 letters, one byte each")
        << QStringLiteral("Zo\u00eb") << QStringLiteral("Zo\u00eb \u20ac") << "Default.bmp" << QByteArray("Zo\xeb")
        << QByteArray("Zo\xeb \x80");
    // Written as it stands: a figure's name that looks like a marker still takes the value line.
    QTest::newRow("a figure named like a marker") << "Mark" << "#WARDROBE#" << "Anna.bmp" << QByteArray("Mark")
                                                  << QByteArray("#WARDROBE#");
}

void ProjectsTest::creatingAProject()
{
    QFETCH(QString, project);
    QFETCH(QString, figure);
    QFETCH(QString, body);
    QFETCH(QByteArray, projectBytes);
    QFETCH(QByteArray, figureBytes);
    QVERIFY(start());
    Form1& w = *window_;
    // Lists to be emptied: Anna's wardrobe and outfit, an item worn.
    QVERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    QVERIFY(dressFirstItem());
    QVERIFY(fillIn(project, figure, body));
    // Taken after the names are typed; only the files the click should make are then added.
    Snapshot expected = snapshot(folder_->path());

    click(w.CreatProject);

    QCOMPARE(folder_->beeps(), 0);
    QCOMPARE(w.Warnings->Caption(), QString());
    // The data line uses the encoded project name plus ".Data", and the body's name as Latin-1
    // bytes.
    expected.insert("Projects/" + project + ".Project", projectFile(body.toLatin1(), projectBytes + ".Data", figureBytes));
    for (const char* extension : {".Data", ".Table", ".Outfit"})
        expected.insert("Projects/" + project + extension, QByteArray());
    expected.insert("Tavolin.ini", settingsWith(project + ".Project"));
    QVERIFY(sameFiles(snapshot(folder_->path()), expected));

    QCOMPARE(w.State.CurrentProject, project + ".Project");
    QCOMPARE(w.State.ProjectBaseName, project);
    QCOMPARE(w.State.BodyPicFile, body);
    QCOMPARE(w.State.WardrobeFile, project + ".Data");
    QCOMPARE(w.State.BodyName, figure);
    QCOMPARE(w.State.WorkMode, 1);
    QCOMPARE(w.HelpMe->Left(), 500);
    // Back in the dressing panel the help text is entries 60 and 61, and the box returns to 500.
    QCOMPARE(w.HelpMe->Caption(), w.State.Texts[60] + "\r\n" + w.State.Texts[61]);
    QVERIFY(w.Wardrobe->Visible() && w.Dressed->Visible() && w.OutfitList->Visible());
    QVERIFY(!w.EnterProjectName->Visible() && !w.GetBodyPic->Visible() && !w.CreatProject->Visible());
    QCOMPARE(w.Wardrobe->ListCount(), 0);
    QCOMPARE(w.Dressed->ListCount(), 0);
    QCOMPARE(w.OutfitList->ListCount(), 0);
    // Both name boxes are emptied and lose any red left by an earlier refusal.
    for (TextBox* box : {w.EnterProjectName, w.EnterLadyName}) {
        QCOMPARE(box->Text(), QString());
        QCOMPARE(box->BackColor(), Colour::White);
    }
    QCOMPARE(w.LabelTMP->Caption(), QString());
    QCOMPARE(w.NameOfBody->Caption(), figure);
    QCOMPARE(w.ShadowText->Caption(), figure);
    QVERIFY(w.NameOfBody->Visible() && w.ShadowText->Visible());
    QVERIFY(entries(w.ProjectFileList).contains(project + ".Project"));
    // The new project's figure is the body picture chosen for it.
    QVERIFY(shows(w.BodyPic, bitmap(body)));
}

void ProjectsTest::refusedProjects_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("body");   // empty: none chosen
    QTest::addColumn<QString>("stray");  // a file put in the project folder first
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("red");    // the control that turns red, if any

    const int unsafe = Form1::MsgUnsafeProjectName;
    // The empty figure and body would also be refused, but only the project box turns red, so the
    // project name is checked first.
    QTest::newRow("no project name: only its box turns red") << "" << "" << "" << "" << 20 << "EnterProjectName";
    QTest::newRow("no figure name") << "Mia" << "" << "Anna.bmp" << "" << 21 << "EnterLadyName";
    QTest::newRow("no body picture") << "Mia" << "Mia" << "" << "" << 21 << "GetBodyPic";
    // A figure name the files cannot hold never reaches its box: tst_toolkit.
    QTest::newRow("an existing project in capitals") << "ANNA" << "Mia" << "Anna.bmp" << "" << 34 << "";
    // Any case of an existing project's name counts as a clash.
    QTest::newRow("the default project in small letters") << "default" << "Mia" << "Anna.bmp" << "" << 34 << "";
    // A stray file with any project ending, in any case, blocks the name as well.
    QTest::newRow("a stray item data file in other case") << "x" << "Mia" << "Anna.bmp" << "X.DATA" << 34 << "";
    QTest::newRow("a stray item table") << "Mia" << "Mia" << "Anna.bmp" << "mia.table" << 34 << "";
    QTest::newRow("a stray outfit file") << "Mia" << "Mia" << "Anna.bmp" << "Mia.Outfit" << 34 << "";
    QTest::newRow("a stray side file of marks") << "Mia" << "Mia" << "Anna.bmp" << "MIA.Extras" << 34 << "";
    // Each name holds a path separator, a dot name or a character Windows refuses in file names.
    const QStringList names = {"a/b", "a\\b", ".", "..", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"};
    for (const QString& name : names)
        QTest::addRow("unsafe name %s", qPrintable(name)) << name << "Mia" << "Anna.bmp" << "" << unsafe
                                                         << "EnterProjectName";
    // A project name beyond Windows-1252 or with a control character never
    // reaches its box: tst_toolkit; the rule itself: safeProjectNames.
}

void ProjectsTest::refusedProjects()
{
    QFETCH(QString, project);
    QFETCH(QString, figure);
    QFETCH(QString, body);
    QFETCH(QString, stray);
    QFETCH(int, message);
    QFETCH(QString, red);
    if (!stray.isEmpty())
        folder_->write("Projects/" + stray, "stray");
    QVERIFY(start());
    Form1& w = *window_;
    QVERIFY(fillIn(project, figure, body));
    const Snapshot before = snapshot(folder_->path());

    click(w.CreatProject);

    QCOMPARE(w.Warnings->Caption(), w.State.Texts[message]);
    QVERIFY(!w.Warnings->Caption().isEmpty());
    // Exactly one beep, thanks to resetBeeps() in start().
    QCOMPARE(folder_->beeps(), 1);
    for (const char* name : {"EnterProjectName", "EnterLadyName", "GetBodyPic"}) {
        // name == red compares the C string with the QString; a row with an empty red leaves all
        // three white.
        const int colour = name == red ? kRefused : Colour::White;
        // GetBodyPic is no TextBox, so it takes the ListBox branch.
        if (auto* box = qobject_cast<TextBox*>(w.control(name))) {
            QCOMPARE(box->BackColor(), colour);
        } else {
            QCOMPARE(qobject_cast<ListBox*>(w.control(name))->BackColor(), colour);
        }
    }
    // A refusal writes nothing, not even the settings file.
    QVERIFY(sameFiles(snapshot(folder_->path()), before));
    QCOMPARE(w.State.CurrentProject, QStringLiteral("Default.Project"));
    QCOMPARE(w.State.WorkMode, 2);
    QVERIFY(w.EnterProjectName->Visible() && w.CreatProject->Visible());
    QCOMPARE(w.LabelTMP->Caption(), QString());
    QCOMPARE(w.EnterLadyName->Text(), figure);
    QCOMPARE(w.EnterProjectName->Text(), project);

    // Editing the red box makes it white and takes the message away; the
    // red list stays red until it is clicked.
    if (red == QLatin1String("EnterProjectName")) {
        // Typing into the red project box whitens it and clears the message.
        type(w.EnterProjectName, "z");
        QCOMPARE(w.EnterProjectName->BackColor(), Colour::White);
        QCOMPARE(w.Warnings->Caption(), QString());
    }
    type(w.EnterLadyName, "z");
    QCOMPARE(w.EnterLadyName->BackColor(), Colour::White);
    QCOMPARE(w.Warnings->Caption(), QString());
    // LabelTMP mirrors the figure box's text.
    QCOMPARE(w.LabelTMP->Caption(), figure + "z");
    // Only the red body list stays red, since typing does not touch it.
    QCOMPARE(w.GetBodyPic->BackColor(), red == QLatin1String("GetBodyPic") ? kRefused : Colour::White);
}

void ProjectsTest::failedWriteLeavesNoFileBehind_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::newRow("the project file cannot be written: its temporary name is a folder") << "folder";
    QTest::newRow("the item data file, the last one, cannot be made") << "link";
}

void ProjectsTest::failedWriteLeavesNoFileBehind()
{
    QFETCH(QString, blocker);
    // A folder at the project file's temporary name makes that write fail.
    if (blocker == QLatin1String("folder"))
        QVERIFY(QDir(folder_->path()).mkpath("Projects/Mia.Project.new"));
    else  // a link into a folder that does not exist
        QVERIFY(QFile::link("Missing/Mia.Data", folder_->path("Projects/Mia.Data")));
    QVERIFY(start());
    Form1& w = *window_;
    QVERIFY(fillIn("Mia", "Mia Rose", "Anna.bmp"));
    // Taken after the blocker is in place, so the blocker counts as part of "before".
    const Snapshot before = snapshot(folder_->path());

    click(w.CreatProject);

    QCOMPARE(w.Warnings->Caption(), w.State.Texts[Form1::MsgProjectNotCreated]);
    QVERIFY(!w.Warnings->Caption().isEmpty());
    QCOMPARE(folder_->beeps(), 1);
    // No file of the project is left: the ones made before the failure are gone.
    QVERIFY(sameFiles(snapshot(folder_->path()), before));
    QCOMPARE(w.State.CurrentProject, QStringLiteral("Default.Project"));
    QCOMPARE(w.State.WorkMode, 2);
    QVERIFY(w.EnterProjectName->Visible() && w.CreatProject->Visible() && w.GetBodyPic->Visible());
    QVERIFY(!entries(w.ProjectFileList).contains("Mia.Project"));
    QCOMPARE(w.LabelTMP->Caption(), QString());
    // The figure shown is still the default project's.
    QCOMPARE(w.NameOfBody->Caption(), QStringLiteral("Lina"));
}

// The rule CreatProject checks a new project's name by, also for a name
// that no text box would hold.
void ProjectsTest::safeProjectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("letters, digits, blanks") << "Anna 2" << true;
    QTest::newRow("Windows-1252 letters") << QStringLiteral("Caf\u00e9 \u20ac") << true;
    QTest::newRow("a tab") << "a\tb" << false;
    QTest::newRow("a line feed") << "a\nb" << false;
    // QChar(0) is appended, because a NUL inside a string literal would end the C string there.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false;
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    QTest::newRow("DEL") << "a\x7f" "b" << false;
    QTest::newRow("a C1 control character with a byte") << QStringLiteral("a\u0081b") << false;
    QTest::newRow("the last C1 control character") << QStringLiteral("a\u009fb") << false;
    QTest::newRow("a colon") << "a:b" << false;
    QTest::newRow("two dots") << ".." << false;
    QTest::newRow("beyond Windows-1252") << QStringLiteral("\u0391nna") << false;
    QTest::newRow("a blank last") << "Anna " << false;
    QTest::newRow("a leading dot") << ".Anna" << false;
    // A device name with an ending is refused, while the next row allows a longer name that only
    // begins with those letters.
    QTest::newRow("a Windows device with an ending") << "prn.2" << false;
    QTest::newRow("a device's letters leading a longer name") << "Printer" << true;
}

void ProjectsTest::safeProjectNames()
{
    QFETCH(QString, name);
    // A name counts as safe only when NameRule reports no problem at all.
    QTEST(NameRule::fileName(name) == NameRule::Problem::None, "safe");
}

// Makes the application object and runs every slot, each data row between init() and cleanup().
QTEST_MAIN(ProjectsTest)
#include "tst_projects.moc"

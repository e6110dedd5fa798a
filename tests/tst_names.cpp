// Names the user gives, the files they become and the messages about them.
// A name the lists could not tell apart, or Windows could not hold, is
// refused on every road a name comes in by: an item captured, an item
// renamed in place, an outfit saved, a project created, a body picture
// dropped on its list or added from the list's menu. Each refusal says why
// and leaves every file of the data folder, and a folder beside it, as it
// was. Beside that: the record "Copy to project" writes, a body picture
// made from a PNG, and messages that tell what really happened.
#include "TestSupport.h"
#include "formats/localisation/LanguageFile.h"
#include "formats/text/Cp1252.h"
#include "window/controls/Platform.h"
#include "window/wardrobe/ItemCopy.h"

#include <QMenu>
#include <QtTest>

namespace {

enum class Road { Capture, Rename, Outfit, Project, BodyPictureDropped, BodyPictureFromMenu };

// One kind of bad name: as an item, outfit or project is named, and as a
// picture file is named.
struct BadName {
    const char* what;
    QString name;
    QString file;
    int message;
};

const QList<BadName> kBadNames = {
    {"a blank first", " Sun hat", " Anna.bmp", Form1::MsgNameBlanks},
    {"a blank last", "Sun hat ", "Anna.bmp ", Form1::MsgNameBlanks},
    {"a leading dot", ".Sun hat", ".bmp", Form1::MsgNameHidden},
    {"a leading dot, a PNG", ".hat", ".Anna.png", Form1::MsgNameHidden},
    {"a Windows device", "CON", "CON.bmp", Form1::MsgNameWindowsDevice},
    {"a device in small letters, with an ending", "lpt1.old", "com3.PNG", Form1::MsgNameWindowsDevice},
    {"a device with a blank before its ending", "Nul .x", "aux .bmp", Form1::MsgNameWindowsDevice},
    {"a device numbered in superscript", QStringLiteral("COM\u00b9"), QStringLiteral("Lpt\u00b2.bmp"),
     Form1::MsgNameWindowsDevice},
};

const QByteArray kEndLine = "-------------- END ------------------";

// The record of item name with its lines ended by end.
QByteArray record(const QByteArray& name, const QByteArray& end)
{
    return "ITEM: " + name + end + QByteArray(38, '-') + end + " 20 " + end + " 40 " + end + " 1 " + end +
           QByteArray(38, '-') + end + " 255  0  0 " + end + " 16711680  1  0 " + end + kEndLine + end;
}

QByteArray projectFile(const QByteArray& body, const QByteArray& wardrobe, const QByteArray& figure)
{
    return crlfLines({"#BODYPIC#", body, "#WARDROBE#", wardrobe, "#BODYNAME#", figure, "#VERSION#", "0.98 (Beta)"});
}

QString textOf(const Form1& w, int number)
{
    return LanguageFile::isProgramText(number) ? w.messages().addedText(number) : w.State.Texts[number];
}

}  // namespace

Q_DECLARE_METATYPE(Road)

class NamesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aNameNoListCanTellApartIsRefused_data();
    void aNameNoListCanTellApartIsRefused();
    void theSameNamesAreTakenWhereTheyStandApart_data();
    void theSameNamesAreTakenWhereTheyStandApart();
    void aFolderInPlaceOfTheWorkingFileIsTold();

    void aPngBodyPictureBecomesA24BitBitmap_data();
    void aPngBodyPictureBecomesA24BitBitmap();
    void theBodyPictureListShowsBitmapsOnly();
    void aCopiedRecordEndsEachLineWithCrLf_data();
    void aCopiedRecordEndsEachLineWithCrLf();

    void blankProgramLinesShowTheBuiltInWording_data();
    void blankProgramLinesShowTheBuiltInWording();
    void deleteAfterAnUpdateAsksAboutNoEmptyName();
    void aProjectFileWithoutMarkersIsToldAsItIs_data();
    void aProjectFileWithoutMarkersIsToldAsItIs();
    void choosingAPictureKeepsAMessageItDidNotCause();

private:
    bool start();
    bool takeName(Road road, const QString& name);
    QString beside(const QString& name) const { return beside_->filePath(name); }
    bool putPicture(const QString& name) const;

    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<QTemporaryDir> beside_;  // a folder beside the data folder
    std::unique_ptr<Form1> window_;
};

void NamesTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
    beside_ = std::make_unique<QTemporaryDir>();
    QVERIFY(beside_->isValid());
    folder_->write("Projects/Bea.Project", projectFile("Default.bmp", "Bea.Data", "Bea"));
    Platform::setOpenFileHook({});
}

void NamesTest::cleanup()
{
    Platform::setOpenFileHook({});
    window_.reset();
    beside_.reset();
    folder_.reset();
}

// The window shown on the dressing panel, as after the welcome.
bool NamesTest::start()
{
    window_ = folder_->startShown();
    HELPER_VERIFY(window_);
    window_->activateWindow();
    HELPER_VERIFY(QTest::qWaitForWindowActive(window_.get()));
    click(window_->LetsGo);
    folder_->resetBeeps();
    return true;
}

// Brings name in on road, as a user does, up to the click that stores it.
// For a body picture, name is the picture file's, in the folder beside.
bool NamesTest::takeName(Road road, const QString& name)
{
    Form1& w = *window_;
    switch (road) {
    case Road::Capture:
        click(w.AddBMPItem);
        w.Harddrive->setPath(QDir::current().filePath("Samples"));
        HELPER_VERIFY(clickEntry(w.SkirtFiles, "Sunglasses_on_purple.bmp"));
        folder_->resetBeeps();
        typeOrPaste(w.NameSkirt, name);
        click(w.AddToWardrobe);
        return true;
    case Road::Rename:
        HELPER_VERIFY(clickEntry(w.Wardrobe, "Red shoes"));
        w.Wardrobe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.Wardrobe, Qt::Key_F2);
        HELPER_VERIFY(QTest::qWaitFor([&w] { return w.ItemRename->hasFocus(); }));
        typeOrPaste(w.ItemRename, name);
        folder_->resetBeeps();
        QTest::keyClick(w.ItemRename, Qt::Key_Return);
        return true;
    case Road::Outfit:
        HELPER_VERIFY(dress(w, {"Sun hat"}));
        typeOrPaste(w.NameOfOutfit, name);
        folder_->resetBeeps();
        click(w.SaveOutfit);
        return true;
    case Road::Project:
        click(w.NewProject);
        HELPER_VERIFY(clickEntry(w.GetBodyPic, "Default.bmp"));
        typeOrPaste(w.EnterProjectName, name);
        type(w.EnterLadyName, "Mia");
        folder_->resetBeeps();
        click(w.CreatProject);
        return true;
    case Road::BodyPictureDropped:
        click(w.NewProject);
        HELPER_VERIFY(dragOnto(w.GetBodyPic->viewport(), filesAt({beside(name)})));
        return true;
    case Road::BodyPictureFromMenu:
        click(w.NewProject);
        Platform::setOpenFileHook([this, name](const QString&) { return beside(name); });
        HELPER_COMPARE(useMenu(w.GetBodyPic->viewport(), w.messages().addedText(Form1::TextAddBodyPicture)).size(), 1);
        return true;
    }
    return false;
}

// A small picture in the folder beside, a PNG where the name says so.
bool NamesTest::putPicture(const QString& name) const
{
    QImage body(20, 45, QImage::Format_RGB32);
    body.fill(qRgb(10, 200, 90));
    return body.save(beside(name), name.endsWith("png", Qt::CaseInsensitive) ? "PNG" : "BMP");
}

// ---- Names that no list can tell apart, nor both systems hold

void NamesTest::aNameNoListCanTellApartIsRefused_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    const QList<std::pair<const char*, Road>> roads = {
        {"item captured", Road::Capture},           {"item renamed", Road::Rename},
        {"outfit saved", Road::Outfit},             {"project created", Road::Project},
        {"body picture dropped", Road::BodyPictureDropped}, {"body picture from the menu", Road::BodyPictureFromMenu},
    };
    for (const auto& [roadName, road] : roads) {
        const bool file = road == Road::BodyPictureDropped || road == Road::BodyPictureFromMenu;
        for (const BadName& bad : kBadNames)
            QTest::addRow("%s: %s", roadName, bad.what) << road << (file ? bad.file : bad.name) << bad.message;
    }
}

// The refusal beeps and says why; no file of the data folder, and nothing
// in the folder beside it (where the pictures come from), changes.
void NamesTest::aNameNoListCanTellApartIsRefused()
{
    QFETCH(Road, road);
    QFETCH(QString, name);
    QFETCH(int, message);
    QVERIFY(putPicture(name));
    QVERIFY(start());
    Form1& w = *window_;
    const Snapshot data = snapshot(folder_->path());
    const Snapshot outside = snapshot(beside_->path());
    const QStringList wardrobe = entries(w.Wardrobe);

    QVERIFY(takeName(road, name));

    QVERIFY(sameFiles(snapshot(folder_->path()), data));
    QVERIFY(sameFiles(snapshot(beside_->path()), outside));
    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(message));
    QVERIFY(!w.Warnings->Caption().isEmpty());
    QCOMPARE(folder_->beeps(), 1);
    QCOMPARE(entries(w.Wardrobe), wardrobe);
    if (road == Road::Rename)
        QVERIFY(w.ItemRename->isVisible());  // open, for the name to be mended
}

void NamesTest::theSameNamesAreTakenWhereTheyStandApart_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");  // what appears in the data folder
    QTest::newRow("an item with blanks and dots inside") << Road::Capture << "Sun hat. 2" << "";
    QTest::newRow("an item beginning like a device") << Road::Rename << "Console" << "";
    QTest::newRow("an outfit named like a device with more") << Road::Outfit << "COM10" << "";
    QTest::newRow("a project with a dot inside") << Road::Project << "Mia.2" << "Projects/Mia.2.Project";
    QTest::newRow("a project beginning like a device") << Road::Project << "Auxiliary" << "Projects/Auxiliary.Project";
    QTest::newRow("a body picture beginning like a device") << Road::BodyPictureDropped << "CONTRA.bmp"
                                                            << "Projects/CONTRA.bmp";
}

// The rule refuses only what it must: names like these are stored.
void NamesTest::theSameNamesAreTakenWhereTheyStandApart()
{
    QFETCH(Road, road);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QVERIFY(putPicture(name));
    QVERIFY(start());
    Form1& w = *window_;

    QVERIFY(takeName(road, name));

    QCOMPARE(folder_->beeps(), 0);
    if (!file.isEmpty())
        QVERIFY2(folder_->exists(file), qPrintable(file));
    if (road == Road::Capture || road == Road::Rename)
        QVERIFY(itemNames(folder_->read("Projects/Default.Data")).contains(name));
    if (road == Road::Outfit)
        QVERIFY(entries(w.OutfitList).contains(name));
}

// The working copy of a body picture cannot be made where a folder has
// its name: the message says so, and the folder stays.
void NamesTest::aFolderInPlaceOfTheWorkingFileIsTold()
{
    QVERIFY(QDir().mkpath(folder_->path("Projects/NewBodyPicture.tmp")));
    QVERIFY(putPicture("Anna.bmp"));
    QVERIFY(start());
    Form1& w = *window_;
    const Snapshot data = snapshot(folder_->path());

    QVERIFY(takeName(Road::BodyPictureDropped, "Anna.bmp"));

    QVERIFY(sameFiles(snapshot(folder_->path()), data));
    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(Form1::MsgWorkingFileBlocked).replace("#NAME#", "Anna.bmp"));
    QVERIFY(w.Warnings->ToolTipText().endsWith("NewBodyPicture.tmp"));
    QCOMPARE(folder_->beeps(), 1);
}

// ---- Files as the format writes them

void NamesTest::aPngBodyPictureBecomesA24BitBitmap_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("format");
    QTest::newRow("an opaque PNG") << "Mia.png" << "Mia.bmp" << int(QImage::Format_RGB32);
    QTest::newRow("a see-through PNG: white where it is see-through")
        << "Mia.png" << "Mia.bmp" << int(QImage::Format_ARGB32);
    QTest::newRow("a PNG of a palette, named in capitals") << "MIA.PNG" << "MIA.bmp" << int(QImage::Format_Indexed8);
    QTest::newRow("a PNG with dots in its name") << "Mia.v2.png" << "Mia.v2.bmp" << int(QImage::Format_RGB32);
}

// The bitmap's header says 24 bits a pixel, and it shows the picture: a
// project on it opens wherever only bitmaps are read.
void NamesTest::aPngBodyPictureBecomesA24BitBitmap()
{
    QFETCH(QString, file);
    QFETCH(QString, stored);
    QFETCH(int, format);
    QImage picture(20, 45, QImage::Format_ARGB32);
    picture.fill(qRgb(250, 240, 10));
    for (int y = 0; y < 45; ++y)
        picture.setPixel(3, y, format == QImage::Format_ARGB32 ? qRgba(0, 0, 255, 0) : qRgb(0, 0, 255));
    const QImage saved = picture.convertToFormat(QImage::Format(format));
    QVERIFY(saved.save(beside(file), "PNG"));
    QImage shown = saved.convertToFormat(QImage::Format_RGB32);
    if (format == QImage::Format_ARGB32)
        for (int y = 0; y < 45; ++y)
            shown.setPixel(3, y, qRgb(255, 255, 255));
    QVERIFY(start());
    Form1& w = *window_;

    QVERIFY(takeName(Road::BodyPictureDropped, file));

    const QByteArray bytes = folder_->read("Projects/" + stored);
    QVERIFY(bytes.startsWith("BM"));
    QCOMPARE(int(quint8(bytes.at(28))) | int(quint8(bytes.at(29))) << 8, 24);
    QVERIFY(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32) == shown);
    QVERIFY(!folder_->exists("Projects/" + file));
    QCOMPARE(w.GetBodyPic->List(w.GetBodyPic->ListIndex()), stored);
    QCOMPARE(w.Warnings->Caption(), QString());

    // A project made on it names the bitmap.
    type(w.EnterProjectName, "Mia");
    type(w.EnterLadyName, "Mia");
    click(w.CreatProject);
    QCOMPARE(folder_->read("Projects/Mia.Project"), projectFile(stored.toLatin1(), "Mia.Data", "Mia"));

    // A second PNG of the same name finds the bitmap taken.
    click(w.NewProject);
    QVERIFY(takeName(Road::BodyPictureDropped, file));
    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(Form1::MsgBodyPictureTaken).replace("#NAME#", stored));
}

// PNGs left in the project folder (by an earlier version) are not offered
// as body pictures; a project already on one still shows it.
void NamesTest::theBodyPictureListShowsBitmapsOnly()
{
    QImage picture(20, 45, QImage::Format_RGB32);
    picture.fill(qRgb(250, 240, 10));
    QVERIFY(picture.save(folder_->path("Projects/Old.png"), "PNG"));
    folder_->write("Projects/Bea.Project", projectFile("Old.png", "Bea.Data", "Bea"));
    QVERIFY(start());
    Form1& w = *window_;
    click(w.NewProject);

    QCOMPARE(entries(w.GetBodyPic), QStringList{"Default.bmp"});
    QVERIFY(clickEntry(w.ProjectFileList, "Bea.Project"));
    QVERIFY(w.BodyPic->Picture() == picture);
}

void NamesTest::aCopiedRecordEndsEachLineWithCrLf_data()
{
    QTest::addColumn<QByteArray>("source");  // the current project's item data file
    QTest::newRow("lines ended by a line feed alone") << record("Hat", "\n");
    QTest::newRow("a line feed alone, the last line without its end") << record("Hat", "\n").chopped(1);
    QTest::newRow("lines ended by a carriage return alone") << record("Hat", "\r");
    QTest::newRow("CR LF, the last line without its end") << record("Hat", "\r\n").chopped(2);
}

// Whatever the lines of the source end with, the other project gets the
// record as the program writes one, and a table that finds it.
void NamesTest::aCopiedRecordEndsEachLineWithCrLf()
{
    QFETCH(QByteArray, source);
    folder_->write("Projects/Default.Data", source);
    folder_->remove("Projects/Default.Table");
    QVERIFY(start());
    Form1& w = *window_;
    QCOMPARE(entries(w.Wardrobe), QStringList{"Hat"});
    const QByteArray bea = record("Skirt", "\r\n");
    folder_->write("Projects/Bea.Data", bea);
    const Snapshot outside = snapshot(beside_->path());

    QVERIFY(clickEntry(w.Wardrobe, "Hat"));
    w.capabilities().itemCopy->copyToProject("Bea.Project");

    const QByteArray copied = bea + record("Hat", "\r\n");
    QVERIFY(folder_->read("Projects/Bea.Data") == copied);
    QCOMPARE(folder_->read("Projects/Bea.Table"), itemTableFor(copied));
    QCOMPARE(folder_->read("Projects/Default.Data"), source);
    QVERIFY(sameFiles(snapshot(beside_->path()), outside));
}

// ---- Messages that say what happened

void NamesTest::blankProgramLinesShowTheBuiltInWording_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "Tavolin_ENG.txt";
    QTest::newRow("German") << "Tavolin_GER.txt";
}

// A language file of 99 lines whose lines the window's design left unused
// are blank, as one made elsewhere may be: every message on those numbers
// shows the built-in wording, and a refused project name says why.
void NamesTest::blankProgramLinesShowTheBuiltInWording()
{
    QFETCH(QString, language);
    QList<QByteArray> lines = LanguageFile::builtInFile(language).split('\n').mid(0, 99);
    for (int number = 1; number <= 99; ++number)
        if (LanguageFile::isProgramText(number))
            lines[number - 1] = QByteArray::number(number) + " \r";
    folder_->write(language, lines.join('\n') + '\n');
    folder_->write("Tavolin.ini", settingsFile("Default.Project", language));
    QVERIFY(start());
    Form1& w = *window_;
    QCOMPARE(w.State.Texts[Form1::MsgUnsafeProjectName], QString());

    for (int number = 1; number <= 99; ++number) {
        if (!LanguageFile::isProgramText(number))
            continue;
        w.messages().showMessage(number);
        QVERIFY2(!w.Warnings->Caption().isEmpty(), qPrintable(QString::number(number)));
        QCOMPARE(w.Warnings->Caption(), LanguageFile::builtInText(language, number));
    }
    click(w.NewProject);
    QVERIFY(clickEntry(w.GetBodyPic, "Default.bmp"));
    type(w.EnterProjectName, "Mia?");
    type(w.EnterLadyName, "Mia");
    click(w.CreatProject);
    QCOMPARE(w.Warnings->Caption(), LanguageFile::builtInText(language, Form1::MsgUnsafeProjectName));
    QVERIFY(!w.Warnings->Caption().isEmpty());
}

// UpdateItem leaves the wardrobe with no entry chosen: DeleteSkirt goes off
// with it, and pressed anyway it asks nothing.
void NamesTest::deleteAfterAnUpdateAsksAboutNoEmptyName()
{
    QVERIFY(start());
    Form1& w = *window_;
    QVERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    click(w.Picture4);
    QVERIFY(w.UpdateItem->Enabled());
    click(w.UpdateItem);
    QCOMPARE(w.Wardrobe->ListIndex(), -1);
    QVERIFY(!w.DeleteSkirt->Enabled());
    const Snapshot data = snapshot(folder_->path());

    folder_->resetBeeps();
    w.DeleteSkirt_Click();  // as if the button were still on

    QVERIFY(!w.AskMe->Visible());
    QVERIFY(!w.QuestionIs->Caption().contains("\"\""));
    QCOMPARE(folder_->beeps(), 1);
    QVERIFY(sameFiles(snapshot(folder_->path()), data));
}

void NamesTest::aProjectFileWithoutMarkersIsToldAsItIs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no marker at all") << crlfLines({"Default.bmp", "Eve.Data", "Eve"});
    QTest::newRow("markers in small letters") << crlfLines({"#bodypic#", "Default.bmp", "#wardrobe#", "Eve.Data"});
    QTest::newRow("empty") << QByteArray();
}

// Chosen in the list, a project file that gives none of a project's
// values changes none: the figure and the wardrobe shown before stay, and
// the message says that, naming the project.
void NamesTest::aProjectFileWithoutMarkersIsToldAsItIs()
{
    QFETCH(QByteArray, bytes);
    folder_->write("Projects/Eve.Project", bytes);
    folder_->write("Projects/Eve.Data", record("Apron", "\r\n"));
    QVERIFY(start());
    Form1& w = *window_;
    const QStringList wardrobe = entries(w.Wardrobe);
    const QImage figure = w.BodyPic->Picture();
    click(w.NewProject);

    QVERIFY(clickEntry(w.ProjectFileList, "Eve.Project"));

    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(Form1::MsgProjectNotChosen).replace("#NAME#", "Eve"));
    QCOMPARE(entries(w.Wardrobe), wardrobe);
    QVERIFY(w.BodyPic->Picture() == figure);
    QCOMPARE(w.NameOfBody->Caption(), QStringLiteral("Lina"));
    QVERIFY(w.Warnings->ToolTipText().startsWith("Eve.Project: "));
}

// A message the import panel did not cause stays when a picture is chosen;
// the refusal of a picture chosen before goes.
void NamesTest::choosingAPictureKeepsAMessageItDidNotCause()
{
    folder_->writeBitmap("Pictures/Dress.bmp", QSize(6, 4), qRgb(200, 30, 90));
    folder_->write("Pictures/Notes.bmp", "not a picture\r\n");
    QVERIFY(start());
    Form1& w = *window_;
    click(w.AddBMPItem);
    w.Harddrive->setPath(folder_->path("Pictures"));
    w.messages().showMessage(Form1::MsgSettingsNotSaved, "Tavolin.ini: disk full");

    QVERIFY(clickEntry(w.SkirtFiles, "Dress.bmp"));
    QCOMPARE(w.Warnings->Caption(), textOf(w, Form1::MsgSettingsNotSaved));

    QVERIFY(clickEntry(w.SkirtFiles, "Notes.bmp"));
    QCOMPARE(w.Warnings->Caption(), textOf(w, Form1::MsgPictureUnreadable));
    QVERIFY(clickEntry(w.SkirtFiles, "Dress.bmp"));
    QCOMPARE(w.Warnings->Caption(), QString());
    QCOMPARE(w.Warnings->ToolTipText(), QString());
}

QTEST_MAIN(NamesTest)
#include "tst_names.moc"

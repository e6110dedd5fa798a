// Only what is its own: in a data folder shared with someone else, the
// program sweeps, replaces, appends to or removes nothing that is not its
// file. Each row lays files of someone else's into a fresh data folder,
// with a folder "outside" beside it, and does what a user would; then the
// outside folder and every file of the data folder that is not named as
// the program's own keep their bytes, modes and links, and the row checks
// what the window said.
#include "TestSupport.h"
#include "formats/datafolder/InstanceLock.h"
#include "formats/files/FileAccess.h"
#include "formats/files/WorkingFiles.h"
#include "window/wardrobe/ItemCopy.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

// The data folder and the folder beside it.
struct Place {
    DataFolderFixture& data;
    QString outside;
    QString out(const QString& relative) const { return QDir(outside).filePath(relative); }
};

bool writeAt(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray project(const QString& wardrobe)
{
    return crlfLines({"#BODYPIC#", "Default.bmp", "#WARDROBE#", wardrobe, "#BODYNAME#", "Lina", "#VERSION#", "0.98 (Beta)"});
}

// Files of the user's, named as the program names its working files or
// as the sweep once took for its own, beside projects whose names they
// echo: "Holiday.Project" names "Holiday.bmp" as its wardrobe, "notes" is
// another's, and "P.txt" stands beside "P.Outfit".
const QStringList kUsersLookalikes = {"notes.new", "Holiday.bmp.new", "tmp.TXT", "todo.txt", "P.txt", "TMP.txt",
                                      "DummyData.txt", "Default.Data.new", "NewBodyPicture.tmp", "Lina.Project.deleted"};

bool layLookalikes(const QString& projects)
{
    HELPER_VERIFY(writeAt(projects + "/Holiday.Project", project("Holiday.bmp")));
    HELPER_VERIFY(writeAt(projects + "/Notes.Project", project("notes")));
    HELPER_VERIFY(writeAt(projects + "/P.Outfit", "OUTFIT: Walk\r\nSun hat\r\n"));
    for (const QString& name : kUsersLookalikes)
        HELPER_VERIFY(writeAt(projects + "/" + name, "the user's own " + name.toUtf8() + "\r\n"));
    HELPER_VERIFY(::chmod(QFile::encodeName(projects + "/notes.new").constData(), 0640) == 0);
    return true;
}

// What a row lays into the folders, and what it does there; false, with
// the failure logged, when it could not.
using Lay = bool (*)(const Place&);
using Act = Lay;

bool started(const Place& place)
{
    auto w = place.data.start();
    HELPER_COMPARE(w->Warnings->Caption(), QString());
    return true;
}

bool capture(Form1& w) { return captureSample(w, "Shades"); }

// The window names the refused file with text 130.
bool refusedNaming(const Form1& w, const QString& file)
{
    const QString expected = w.messages().addedText(Form1::MsgNotOfItsKind).replace("#NAME#", QFileInfo(file).fileName());
    HELPER_VERIFY2(w.Warnings->Caption() == expected || w.Warnings->ToolTipText().contains(expected),
                   qPrintable(w.Warnings->Caption() + " / " + w.Warnings->ToolTipText()));
    return true;
}

// Anna's project, of four files of their kinds, and a desktop trash.
bool annaBesideATrash(const Place& p)
{
    p.data.makeTrash();
    HELPER_VERIFY(writeAt(p.data.path("Projects/Anna.Project"), project("Anna.Data")));
    for (const char* file : {"Projects/Anna.Data", "Projects/Anna.Table", "Projects/Anna.Outfit"})
        HELPER_VERIFY(writeAt(p.data.path(file), QByteArray()));
    return true;
}

// Chooses Anna's project and asks to delete it.
bool askToDeleteAnna(Form1& w)
{
    click(w.LetsGo);
    click(w.NewProject);
    HELPER_VERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    click(w.DeleteProject);
    return true;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lock a row takes in another folder, held while the row runs.
std::unique_ptr<QLockFile> heldElsewhere;

}  // namespace

Q_DECLARE_METATYPE(Lay)

class OwnershipTest : public QObject {
    Q_OBJECT
private slots:
    void nothingButItsOwnIsTouched_data();
    void nothingButItsOwnIsTouched();
};

void OwnershipTest::nothingButItsOwnIsTouched_data()
{
    QTest::addColumn<Lay>("lay");
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("own");

    // Only its own working files are ever swept.
    QTest::newRow("the user's files named like working copies stay at the start")
        << Lay([](const Place& p) { return layLookalikes(p.data.path("Projects")) && writeAt(p.data.path("TMP.txt"), "mine\r\n"); })
        << Act(started) << QStringList{};
    QTest::newRow("a recorded working copy replaced since by another file stays")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.data.path("Projects/Default.Data.new"), "half a copy"));
               p.data.recordAsWorkingFiles({"Projects/Default.Data.new"});
               // The same name, another file (made while the old one is
               // still there, so it cannot take its inode): the user's now.
               HELPER_VERIFY(writeAt(p.data.path("Projects/mine"), "the user's own\r\n"));
               return ::rename(QFile::encodeName(p.data.path("Projects/mine")).constData(),
                               QFile::encodeName(p.data.path("Projects/Default.Data.new")).constData()) == 0;
           })
        << Act(started) << QStringList{QLatin1String(WorkingFiles::kJournalName)};
    QTest::newRow("a journal naming a link or a path outside removes nothing")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.out("victim.txt"), "precious\r\n"));
               HELPER_VERIFY(QFile::link(p.out("victim.txt"), p.data.path("Projects/TMP.txt")));
               struct stat info;
               HELPER_VERIFY(::lstat(QFile::encodeName(p.out("victim.txt")).constData(), &info) == 0);
               QByteArray journal = WorkingFiles::line({quint64(info.st_dev), quint64(info.st_ino), p.out("victim.txt")});
               HELPER_VERIFY(::lstat(QFile::encodeName(p.data.path("Projects/TMP.txt")).constData(), &info) == 0);
               journal += WorkingFiles::line({quint64(info.st_dev), quint64(info.st_ino), "Projects/TMP.txt"});
               return writeAt(p.data.path(WorkingFiles::kJournalName), journal);
           })
        << Act(started) << QStringList{QLatin1String(WorkingFiles::kJournalName)};

    // A file is replaced, appended to or removed only when it is of its kind.
    QTest::newRow("a capture into a wardrobe that names the user's notes")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.data.path("Projects/notes.txt"), "shopping\r\n"));
               return writeAt(p.data.path("Projects/Default.Project"), project("notes.txt"));
           })
        << Act([](const Place& p) {
               auto w = p.data.start();
               HELPER_VERIFY(capture(*w));
               return refusedNaming(*w, FileAccess::resolvePath("Projects/notes.txt"));
           })
        << QStringList{"Projects/Default.Table"};
    QTest::newRow("a capture into an item data file that holds something else")
        << Lay([](const Place& p) { return writeAt(p.data.path("Projects/Default.Data"), "my diary\r\nITEM: not first\r\n"); })
        << Act([](const Place& p) {
               auto w = p.data.start();
               HELPER_VERIFY(capture(*w));
               return refusedNaming(*w, FileAccess::resolvePath("Projects/Default.Data"));
           })
        << QStringList{"Projects/Default.Table"};
    QTest::newRow("copy to a project whose wardrobe is its outfit file")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.data.path("Projects/Bea.Project"), project("Bea.Outfit")));
               return writeAt(p.data.path("Projects/Bea.Outfit"), "OUTFIT: Look\r\nSun hat\r\n");
           })
        << Act([](const Place& p) {
               auto w = p.data.start();
               click(w->LetsGo);
               HELPER_VERIFY(clickEntry(w->Wardrobe, "Sun hat"));
               w->capabilities().itemCopy->copyToProject("Bea.Project");
               return refusedNaming(*w, FileAccess::resolvePath("Projects/Bea.Outfit"));
           })
        << QStringList{};
    QTest::newRow("copy to a project whose table is someone else's file")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.data.path("Projects/Bea.Project"), project("Bea.Data")));
               HELPER_VERIFY(writeAt(p.data.path("Projects/Bea.Data"), QByteArray()));
               return writeAt(p.data.path("Projects/Bea.Table"), "a list of mine\r\n");
           })
        << Act([](const Place& p) {
               auto w = p.data.start();
               click(w->LetsGo);
               HELPER_VERIFY(clickEntry(w->Wardrobe, "Sun hat"));
               w->capabilities().itemCopy->copyToProject("Bea.Project");
               return refusedNaming(*w, FileAccess::resolvePath("Projects/Bea.Table"));
           })
        << QStringList{};
    QTest::newRow("copy to a project whose side file of marks is someone else's")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.data.path("Projects/Default.Extras"),
                                     "#TAVOLIN_EXTRAS#\r\n#ITEM#\r\nSun hat\r\n#KIND#\r\nhat\r\n"));
               HELPER_VERIFY(writeAt(p.data.path("Projects/Bea.Project"), project("Bea.Data")));
               HELPER_VERIFY(writeAt(p.data.path("Projects/Bea.Data"), QByteArray()));
               return writeAt(p.data.path("Projects/Bea.Extras"), "my extras\r\n");
           })
        << Act([](const Place& p) {
               auto w = p.data.start();
               click(w->LetsGo);
               HELPER_VERIFY(clickEntry(w->Wardrobe, "Sun hat"));
               w->capabilities().itemCopy->copyToProject("Bea.Project");
               // The item is copied; its marks are not, and that is told.
               HELPER_VERIFY(p.data.read("Projects/Bea.Data").contains("ITEM: Sun hat"));
               HELPER_COMPARE(w->Warnings->Caption(), w->messages().addedText(Form1::MsgMarksNotSaved));
               return true;
           })
        << QStringList{"Projects/Bea.Data"};
    QTest::newRow("an outfit saved into a file that is no outfit file")
        << Lay([](const Place& p) { return writeAt(p.data.path("Projects/Default.Outfit"), "Dear diary\r\n"); })
        << Act([](const Place& p) {
               auto w = p.data.start();
               click(w->LetsGo);
               HELPER_VERIFY(clickEntry(w->Wardrobe, "Sun hat"));
               click(w->DressItem);
               type(w->NameOfOutfit, "Garden");
               click(w->SaveOutfit);
               return refusedNaming(*w, FileAccess::resolvePath("Projects/Default.Outfit"));
           })
        << QStringList{};
    QTest::newRow("a project deleted whose item data file is someone else's")
        << Lay([](const Place& p) {
               HELPER_VERIFY(writeAt(p.data.path("Projects/Anna.Project"), project("Anna.Data")));
               HELPER_VERIFY(writeAt(p.data.path("Projects/Anna.Table"), QByteArray()));
               return writeAt(p.data.path("Projects/Anna.Data"), "not a wardrobe\r\n");
           })
        << Act([](const Place& p) {
               auto w = p.data.start();
               HELPER_VERIFY(askToDeleteAnna(*w));
               click(w->SayYes);
               return refusedNaming(*w, FileAccess::resolvePath("Projects/Anna.Data"));
           })
        << QStringList{"Tavolin.ini"};

    // Links in the way: a Projects folder elsewhere is followed, and nothing
    // there that is not the program's is swept, replaced or removed.
    QTest::newRow("Projects is a link into a folder of the user's")
        << Lay([](const Place& p) {
               HELPER_VERIFY(QDir().rename(p.data.path("Projects"), p.out("Projects")));
               HELPER_VERIFY(QFile::link(p.out("Projects"), p.data.path("Projects")));
               return layLookalikes(p.out("Projects"));
           })
        << Act([](const Place& p) {
               auto w = p.data.start();
               HELPER_COMPARE(w->Warnings->Caption(), QString());
               click(w->LetsGo);
               HELPER_VERIFY(clickEntry(w->Wardrobe, "Sun hat"));
               return true;
           })
        << QStringList{};

    // The trash gives back only what it took.
    QTest::newRow("undoing a deletion leaves a same-named file trashed since")
        << Lay(annaBesideATrash)
        << Act([](const Place& p) {
               auto w = p.data.start();
               HELPER_VERIFY(askToDeleteAnna(*w));
               click(w->SayYes);
               HELPER_COMPARE(p.data.trashed("files").size(), 4);
               // The user restores Anna.Project elsewhere and trashes another
               // file of that name, with a note of its own.
               const QString trash = p.data.trashPath();
               HELPER_VERIFY(QFile::remove(trash + "/files/Anna.Project"));
               HELPER_VERIFY(writeAt(trash + "/files/Anna.Project", "someone else's project\r\n"));
               const QByteArray note = "[Trash Info]\nPath=/home/lina/Anna.Project\nDeletionDate=2026-12-13T10:00:00\n";
               HELPER_VERIFY(writeAt(trash + "/info/Anna.Project.trashinfo", note));
               w->BodyPic->setFocus();
               w->show();
               w->activateWindow();
               HELPER_VERIFY(QTest::qWaitForWindowActive(w.get()));
               QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
               HELPER_VERIFY(QFileInfo::exists(p.data.path("Projects/Anna.Project")));
               HELPER_COMPARE(contentsOf(trash + "/files/Anna.Project"), QByteArray("someone else's project\r\n"));
               HELPER_COMPARE(contentsOf(trash + "/info/Anna.Project.trashinfo"), note);
               HELPER_COMPARE(p.data.trashed("files"), QStringList{"Anna.Project"});
               return true;
           })
        << QStringList{"Tavolin.ini"};
    QTest::newRow("a full disk while the trash writes its notes")
        << Lay(annaBesideATrash)
        << Act([](const Place& p) {
               auto w = p.data.start();
               HELPER_VERIFY(askToDeleteAnna(*w));
               FileAccess::setFaultHook([](FileAccess::Step step, const QString& path) {
                   return step == FileAccess::Step::Write && path.endsWith(".trashinfo");
               });
               click(w->SayYes);
               FileAccess::setFaultHook({});
               HELPER_COMPARE(w->Warnings->Caption(), w->State.Texts[Form1::MsgProjectNotDeleted]);
               HELPER_VERIFY(w->Warnings->ToolTipText().contains("not written whole"));
               HELPER_COMPARE(p.data.trashed("files"), QStringList());
               HELPER_COMPARE(p.data.trashed("info"), QStringList());
               HELPER_COMPARE(w->State.CurrentProject, QString("Anna.Project"));
               return true;
           })
        << QStringList{"Tavolin.ini"};

    // A lock from elsewhere has a way out.
    QTest::newRow("a lock copied from another folder in use on this machine")
        << Lay([](const Place& p) {
               QDir().mkpath(p.out("elsewhere"));
               // The running program there is this test, which holds the
               // lock there until the row ends.
               InstanceLock::Outcome there = InstanceLock::acquire(p.out("elsewhere"));
               HELPER_VERIFY(there.lock);
               heldElsewhere = std::move(there.lock);
               return QFile::copy(p.out("elsewhere/Tavolin.lock"), p.data.path("Tavolin.lock"));
           })
        << Act([](const Place& p) {
               const InstanceLock::Outcome here = InstanceLock::acquire(p.data.path());
               HELPER_VERIFY(!here.inUse);
               HELPER_VERIFY(here.lock);
               // The lock there is kept all the same.
               HELPER_VERIFY(heldElsewhere->isLocked());
               return true;
           })
        << QStringList{"Tavolin.lock"};
    QTest::newRow("the lock of another computer, taken over after the question")
        << Lay([](const Place& p) {
               struct stat info;
               HELPER_VERIFY(::stat(QFile::encodeName(p.data.path()).constData(), &info) == 0);
               return writeAt(p.data.path("Tavolin.lock"), "4242\ntavolin\nfar-away-host\n\n\nfolder " +
                                                               QByteArray::number(quint64(info.st_dev)) + ' ' +
                                                               QByteArray::number(quint64(info.st_ino)) + "\n");
           })
        << Act([](const Place& p) {
               const InstanceLock::Outcome first = InstanceLock::acquire(p.data.path());
               HELPER_VERIFY(first.inUse);
               HELPER_COMPARE(first.otherMachine, QString("far-away-host"));
               HELPER_VERIFY(first.since.isValid());
               const QString question = InstanceLock::takeOverQuestion(p.data.path(), first.otherMachine, first.since);
               HELPER_VERIFY2(question.contains("far-away-host") && question.contains(first.since.toString("yyyy-MM-dd HH:mm")),
                              qPrintable(question));
               const InstanceLock::Outcome taken = InstanceLock::takeOver(p.data.path());
               HELPER_VERIFY(taken.lock);
               HELPER_VERIFY(!taken.inUse);
               return true;
           })
        << QStringList{"Tavolin.lock"};
}

void OwnershipTest::nothingButItsOwnIsTouched()
{
    QFETCH(Lay, lay);
    QFETCH(Act, act);
    QFETCH(QStringList, own);

    DataFolderFixture data;
    QVERIFY(data.isValid());
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const Place place{data, outside.path()};
    QVERIFY(lay(place));
    const auto outsideBefore = entryStates(outside.path());
    const auto insideBefore = entryStates(data.path());

    QVERIFY(act(place));

    QCOMPARE(entryStates(outside.path()), outsideBefore);
    const auto insideAfter = entryStates(data.path());
    for (auto it = insideBefore.cbegin(); it != insideBefore.cend(); ++it)
        if (!own.contains(it.key()))
            QVERIFY2(insideAfter.value(it.key()) == it.value(), qPrintable(it.key() + " changed"));
    // Nothing of the program's is left over in its place either.
    QVERIFY(!insideAfter.contains(QLatin1String(WorkingFiles::kJournalName)));
    heldElsewhere.reset();
}

QTEST_MAIN(OwnershipTest)
#include "tst_ownership.moc"

// Files someone else made: a data folder shared by a stranger must never
// lead the program outside it, corrupt what is inside, hang it or make it
// take memory without end. Each row lays one hostile thing into a fresh
// data folder that has a folder "outside" beside it, starts the window and
// does what a user would; then nothing outside has changed (bytes, links
// and modes), the files named as kept are as they were, the window said
// what it refused, and the peak memory grew by less than the limit.
#include "TestSupport.h"
#include "formats/datafolder/DataFolder.h"
#include "formats/datafolder/InstanceLock.h"
#include "formats/files/FileAccess.h"
#include "formats/localisation/LanguageFile.h"
#include "formats/picture/PictureFile.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/Platform.h"
#include "window/dressing/DressUp.h"

#include <QDirIterator>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 64 << 20 is 64 MiB (67108864 bytes). That is far less than the sparse files and the 300 MiB line
// below, so a reader that held any of them whole would break the limit.
constexpr qint64 kMemoryLimit = 64 << 20;  // growth of the peak, in bytes
// 3 << 30 is 3 GiB (3221225472 bytes). The shift is done on qint64 because the result lies beyond
// the range of int.
constexpr qint64 kSparseSize = qint64(3) << 30;

// ru_maxrss is kept in kilobytes on Linux, hence the factor 1024. It is a high-water mark that
// never falls, so a difference of two readings shows how far a step pushed the peak, not what is
// still held afterwards.
qint64 peakMemory()
{
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// A data folder "data" with the defaults, and "outside" beside it with a
// few files a climbing path would reach. The data folder is the working
// folder for the fixture's life.
class HostileFolder {
public:
    // The "outside" files are laid before the defaults so every row finds them. The short-circuit
    // means the working folder is entered only if filling the defaults succeeded; valid_ stays
    // false if either step fails.
    HostileFolder()
    {
        Platform::initResources();
        QDir(root_.path()).mkpath("outside");
        write("outside/victim.txt", "precious\r\n");
        // A project a climbing #CURRENT_PROJECT# would reach; it names a body picture and a
        // wardrobe file of its own.
        write("outside/evil.Project", "#BODYPIC#\r\nDefault.bmp\r\n#WARDROBE#\r\nevil.Data\r\n");
        write("outside/evil.TABLE", "old table\r\n");
        write("outside/lang.txt", "01 Evil\r\n");
        // Copied from the program's resources, which initResources above makes available.
        QFile::copy(":/defaults/Projects/Default.bmp", path("outside/body.bmp"));
        ::chmod(QFile::encodeName(path("outside/victim.txt")).constData(), 0600);
        valid_ = DataFolder::fillDefaults(path("data"), QStringLiteral("Tavolin_ENG.txt")).ok &&
                 workingFolder_.enter(path("data"));
        // Refusals beep; the empty hook keeps them silent, and the destructor puts back an empty
        // hook.
        Platform::setBeepHook([] {});
    }
    ~HostileFolder() { Platform::setBeepHook({}); }

    bool isValid() const { return valid_; }
    // Relative to the temporary root, so the callers prefix "data/" or "outside/" themselves.
    QString path(const QString& relative) const { return root_.filePath(relative); }
    // Whether the file now holds bytes, as a file of its own.
    bool write(const QString& relative, const QByteArray& bytes) const
    {
        // The parent is made first so paths in new subfolders such as "data/Samples" can be
        // written. The old entry is removed before opening so a link at that name is replaced by a
        // regular file and its target is never written through.
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        QFile::remove(path(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        // A missing or unreadable file gives an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool link(const QString& relative, const QString& target) const
    {
        // QFile::link fails when the name already exists, so the old entry goes first.
        QFile::remove(path(relative));
        HELPER_VERIFY(QFile::link(target, path(relative)));
        return true;
    }

private:
    // Removing the temporary folder takes "outside" with it, so no row sees another row's
    // leftovers.
    QTemporaryDir root_;
    WorkingFolder workingFolder_;  // after the folder: gives the working folder back before it goes
    bool valid_ = false;
};

// The sections follow in a fixed order, each heading on its own line. For example,
// project("Default.bmp", "Default.Data") yields a valid default project, and the rows swap in a
// hostile body or wardrobe name.
QByteArray project(const QString& body, const QString& wardrobe)
{
    return crlfLines({"#BODYPIC#", body, "#WARDROBE#", wardrobe, "#BODYNAME#", "Lina", "#VERSION#", "0.98 (Beta)"});
}

// A file of size bytes that takes no room on the disk and has no line end.
bool sparse(const HostileFolder& folder, const QString& relative)
{
    // truncate extends the empty file with a hole, so reads return zero bytes for all 3 GiB and
    // never meet a '\n'.
    HELPER_VERIFY(folder.write(relative, QByteArray()));
    HELPER_VERIFY(::truncate(QFile::encodeName(folder.path(relative)).constData(), kSparseSize) == 0);
    return true;
}

// mkfifo fails on an existing name, hence the removal. Nothing ever writes to the FIFO, and a
// blocking open for reading waits for a writer, so a reader that opens it blindly would hang the
// test.
bool fifo(const HostileFolder& folder, const QString& relative)
{
    QFile::remove(folder.path(relative));
    HELPER_VERIFY(::mkfifo(QFile::encodeName(folder.path(relative)).constData(), 0600) == 0);
    return true;
}

// The folder as the defaults fill it.
bool asDefaults(const HostileFolder&) { return true; }

// Nothing beyond the start.
bool started(Form1&) { return true; }

bool capture(Form1& w) { return captureSample(w, "Shades"); }

// Opening the dressing panel reads the project's item data, table and outfit files.
bool dressingPanel(Form1& w)
{
    click(w.LetsGo);
    return true;
}

// Ends on the key-colour choice, the step that involves the settings' working copy TMP.txt, which
// one row replaces with a link.
bool chooseKeyColour(Form1& w)
{
    click(w.LetsGo);
    click(w.AddBMPItem);
    click(w.WhiteButton);
    return true;
}

// Relative to the current folder, which the fixture has set to "data", unlike HostileFolder::read,
// which is relative to the temporary root.
QByteArray readData(const QString& relative)
{
    QFile file(relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only lines beginning exactly with "ITEM: " count. The six-character prefix and any CR are
// dropped, so "ITEM: Sun hat\r" gives "Sun hat". A heading glued to the end of another line is not
// found.
QStringList headings(const QByteArray& data)
{
    QStringList found;
    for (const QByteArray& line : data.split('\n'))
        if (line.startsWith("ITEM: "))
            found.append(QString::fromLatin1(line.mid(6)).remove(QLatin1Char('\r')));
    return found;
}

// The default item data file with its last line end cut off.
bool dataWithoutLastLineEnd(const HostileFolder& f)
{
    // chop(2) removes the final CR LF, so the next record written must supply its own line break.
    QByteArray data = f.read("data/Projects/Default.Data");
    data.chop(2);
    return f.write("data/Projects/Default.Data", data);
}

// Two records, the first of them without its end line.
bool recordWithoutEndLine(const HostileFolder& f)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(qRgb(255, 0, 0));
    QByteArray first = ItemFormat::record("Broken", 10, 50, 1, pixel, 16777215);
    // Cuts the end line off the first record so its data runs straight into the second record's
    // heading.
    first.chop(int(sizeof(ItemFormat::kEndLine)) + 1);
    return f.write("data/Projects/Default.Data", first + ItemFormat::record("Whole", 10, 50, 1, pixel, 16777215));
}

// Puts the summer dress on, which reads the marks of the project's items,
// then marks it behind the figure as its menu does, which would write them.
bool dressAndMark(Form1& w)
{
    // Every step is checked, so a row fails at the step where the window did not do what a user
    // would expect.
    click(w.LetsGo);
    HELPER_VERIFY(clickEntry(w.Wardrobe, "Summer dress"));
    click(w.DressItem);
    HELPER_COMPARE(entries(w.Dressed), QStringList{"Summer dress"});
    // Set directly on the marking, as the figure's menu does, which leads to writing the marks
    // file.
    w.capabilities().dressUp->marking().setBehind("Summer dress", true);
    return true;
}

// What a case lays in the folder, and does in the window; false, with
// the failure logged, when it could not.
using Lay = bool (*)(const HostileFolder&);
using Act = bool (*)(Form1&);

struct Row {
    Lay lay;
    Act act;
    int message;        // the text the window shows at the end; 0: none
    QStringList kept;   // files of the data folder that must stay as they were
};

}  // namespace

// A type must be declared as a metatype before it can serve as a QtTest column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Lay)
Q_DECLARE_METATYPE(Act)

class HostileTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each _data slot first and then the test once per row it added.
    void nothingOutsideChanges_data();
    void nothingOutsideChanges();
    void aPlainNameIsOnlyAName_data();
    void aPlainNameIsOnlyAName();
    void aLockFileThatNamesNoProgramIsTakenOver_data();
    void aLockFileThatNamesNoProgramIsTakenOver();
    void aLongLineIsPassedOverWithinBoundedMemory();
    void aPictureThatIsNoFileIsRefusedAtOnce_data();
    void aPictureThatIsNoFileIsRefusedAtOnce();
};

void HostileTest::nothingOutsideChanges_data()
{
    // The column names must match the QFETCH names in nothingOutsideChanges.
    QTest::addColumn<Lay>("lay");
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("message");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("#WARDROBE# climbs out, then a capture")
        << Lay([](const HostileFolder& f) {
               // Backslashes as separators, so a check that looks only for '/' would let it
               // through. The project file must stay untouched rather than be rewritten.
               return f.write("data/Projects/Default.Project", project("Default.bmp", "..\\..\\outside\\victim.txt"));
           })
        << Act(capture) << int(Form1::MsgItemNotStored) << QStringList{"Projects/Default.Project"};
    QTest::newRow("#WARDROBE# is an absolute path")
        << Lay([](const HostileFolder& f) {
               // The full path of a real file outside; it is refused as soon as the panel opens.
               return f.write("data/Projects/Default.Project", project("Default.bmp", f.path("outside/victim.txt")));
           })
        << Act(dressingPanel) << int(Form1::MsgNotAPlainName) << QStringList{};
    QTest::newRow("#CURRENT_PROJECT# climbs out")
        << Lay([](const HostileFolder& f) {
               // The settings file stays as it was: the bad name is reported, not written back
               // over.
               return f.write("data/Tavolin.ini", settingsFile("..\\..\\outside\\evil.Project", "Tavolin_ENG.txt"));
           })
        << Act(started) << int(Form1::MsgNotAPlainName) << QStringList{"Tavolin.ini"};
    QTest::newRow("#CURRENT_PROJECT# with a drive letter")
        << Lay([](const HostileFolder& f) { return f.write("data/Tavolin.ini", settingsFile("C:evil.Project", "Tavolin_ENG.txt")); })
        << Act(started) << int(Form1::MsgNotAPlainName) << QStringList{"Tavolin.ini"};
    QTest::newRow("#LANGUAGE# is an absolute path")
        << Lay([](const HostileFolder& f) { return f.write("data/Tavolin.ini", settingsFile("Default.Project", f.path("outside/lang.txt"))); })
        << Act(started) << int(Form1::MsgNotAPlainName) << QStringList{"Tavolin.ini"};
    QTest::newRow("#BODYPIC# climbs out")
        << Lay([](const HostileFolder& f) {
               return f.write("data/Projects/Default.Project", project("../../outside/body.bmp", "Default.Data"));
           })
        << Act(dressingPanel) << int(Form1::MsgNotAPlainName) << QStringList{"Projects/Default.Data"};
    QTest::newRow("a link named like the settings' working copy")
        << Lay([](const HostileFolder& f) { return f.link("data/TMP.txt", f.path("outside/victim.txt")); })
        << Act(chooseKeyColour) << 0 << QStringList{"Projects/Default.Data"};
    QTest::newRow("a dangling link named like the table's working copy")
        << Lay([](const HostileFolder& f) {
               // The stale table makes the panel want to rebuild it. The link's target does not
               // exist, so an unchanged "outside" also proves that made.txt was never created.
               return f.write("data/Projects/Default.Table", "ITEM: Stale\r\n 1 \r\n") &&
                      f.link("data/Projects/Default.Table.new", f.path("outside/made.txt"));
           })
        << Act(dressingPanel) << 0 << QStringList{"Projects/Default.Data"};
    QTest::newRow("a link named like the item file's working copy")
        << Lay([](const HostileFolder& f) {
               // The working copy of the item file is written during the capture; the link there
               // must be replaced, never written through.
               return f.link("data/Projects/Default.Data.new", f.path("outside/victim.txt"));
           })
        << Act(capture) << 0 << QStringList{};
    QTest::newRow("the item data file is a link to outside")
        << Lay([](const HostileFolder& f) {
               // The link itself is kept, as a link with the same target, since the states
               // compared include links.
               return f.link("data/Projects/Default.Data", f.path("outside/victim.txt"));
           })
        << Act(capture) << int(Form1::MsgItemNotStored) << QStringList{"Projects/Default.Data"};
    QTest::newRow("a FIFO in place of the outfit file")
        << Lay([](const HostileFolder& f) { return fifo(f, "data/Projects/Default.Outfit"); })
        << Act(dressingPanel) << int(Form1::MsgFileUnreadable) << QStringList{"Projects/Default.Outfit"};
    QTest::newRow("a FIFO in place of the settings file")
        << Lay([](const HostileFolder& f) { return fifo(f, "data/Tavolin.ini"); })
        << Act(started) << int(Form1::MsgSettingsUnreadable) << QStringList{"Tavolin.ini"};
    QTest::newRow("a FIFO in place of the item data file")
        << Lay([](const HostileFolder& f) { return fifo(f, "data/Projects/Default.Data"); })
        << Act(dressingPanel) << int(Form1::MsgFileUnreadable) << QStringList{"Projects/Default.Data"};
    QTest::newRow("a FIFO as the body picture")
        << Lay([](const HostileFolder& f) { return fifo(f, "data/Projects/Default.bmp"); })
        << Act([](Form1& w) {
               click(w.LetsGo);
               click(w.AddBMPItem);
               return true;
           })
        << int(Form1::MsgBodyPictureUnreadable) << QStringList{"Projects/Default.bmp"};
    QTest::newRow("a device as the language file, through a link")
        << Lay([](const HostileFolder& f) { return f.link("data/Tavolin_ENG.txt", "/dev/zero"); })
        << Act(started) << int(Form1::MsgLanguageUnreadable) << QStringList{"Tavolin_ENG.txt"};
    QTest::newRow("a folder in place of the project file")
        << Lay([](const HostileFolder& f) {
               // The file is removed first because mkpath cannot make a folder where a file
               // stands.
               QFile::remove(f.path("data/Projects/Default.Project"));
               HELPER_VERIFY(QDir().mkpath(f.path("data/Projects/Default.Project")));
               return true;
           })
        << Act(started) << int(Form1::MsgDefaultProjectMissing) << QStringList{};
    QTest::newRow("an item data file of gigabytes without a line end")
        << Lay([](const HostileFolder& f) { return sparse(f, "data/Projects/Default.Data"); })
        << Act([](Form1& w) {
               click(w.LetsGo);
               // Nothing from the 3 GiB file reaches the wardrobe, and MsgWardrobeCut reports the
               // cut.
               HELPER_COMPARE(w.Wardrobe->ListCount(), 0);
               return true;
           })
        << int(Form1::MsgWardrobeCut) << QStringList{"Projects/Default.Data"};
    QTest::newRow("a language file of gigabytes without a line end")
        << Lay([](const HostileFolder& f) { return sparse(f, "data/Tavolin_ENG.txt"); })
        << Act(started) << int(Form1::MsgLanguageUnreadable) << QStringList{"Tavolin_ENG.txt"};
    QTest::newRow("an outfit file of gigabytes without a line end")
        << Lay([](const HostileFolder& f) { return sparse(f, "data/Projects/Default.Outfit"); })
        << Act(dressingPanel) << int(Form1::MsgFileUnreadable) << QStringList{"Projects/Default.Outfit"};
    QTest::newRow("an item table of gigabytes without a line end")
        << Lay([](const HostileFolder& f) { return sparse(f, "data/Projects/Default.Table"); })
        << Act([](Form1& w) {
               click(w.LetsGo);
               HELPER_VERIFY(clickEntry(w.Wardrobe, "Sun hat"));
               return true;
           })
        // No table: it is not rebuilt over, but named.
        << int(Form1::MsgNotOfItsKind) << QStringList{"Projects/Default.Data", "Projects/Default.Table"};

    // Records a stranger's file or a pasted name could splice.
    QTest::newRow("an item data file without its last line end, then a capture")
        << Lay(dataWithoutLastLineEnd)
        << Act([](Form1& w) {
               // The heading count of 8, both in the file and in the list, shows that the captured
               // record began on a line of its own instead of being swallowed by the last line.
               HELPER_VERIFY(capture(w));
               HELPER_COMPARE(headings(readData("Projects/Default.Data")).size(), 8);
               HELPER_COMPARE(w.Wardrobe->ListCount(), 8);
               return true;
           })
        << 0 << QStringList{};
    QTest::newRow("an outfit file without its last line end, then an outfit save")
        << Lay([](const HostileFolder& f) { return f.write("data/Projects/Default.Outfit", "OUTFIT: Walk\r\nSun hat"); })
        << Act([](Form1& w) {
               click(w.LetsGo);
               HELPER_VERIFY(clickEntry(w.Wardrobe, "Red shoes"));
               click(w.DressItem);
               type(w.NameOfOutfit, "Park");
               click(w.SaveOutfit);
               // The expected bytes show a CR LF added after "Sun hat" before the new outfit, and
               // both outfits are listed.
               HELPER_COMPARE(readData("Projects/Default.Outfit"),
                              QByteArray("OUTFIT: Walk\r\nSun hat\r\nOUTFIT: Park\r\nRed shoes\r\n"));
               HELPER_COMPARE(w.OutfitList->ListCount(), 2);
               return true;
           })
        << 0 << QStringList{};
    QTest::newRow("a name with CR LF pasted")
        << Lay(asDefaults)
        << Act([](Form1& w) {
               click(w.LetsGo);
               click(w.AddBMPItem);
               // The sample pictures sit in the "Samples" subfolder of the data folder, which is
               // the current folder.
               w.Harddrive->setPath(QDir::current().filePath("Samples"));
               HELPER_VERIFY(clickEntry(w.SkirtFiles, "Sunglasses_on_purple.bmp"));
               w.NameSkirt->setFocus();
               // insert acts like a paste, bypassing typing; the field drops the CR and LF,
               // leaving a single name.
               w.NameSkirt->insert("Sha\r\nITEM: des");
               HELPER_COMPARE(w.NameSkirt->Text(), QString("ShaITEM: des"));
               click(w.AddToWardrobe);
               // Exactly one heading holds the whole name, and no second record called "des" was
               // spliced in.
               HELPER_VERIFY(headings(readData("Projects/Default.Data")).contains("ShaITEM: des"));
               HELPER_VERIFY(!headings(readData("Projects/Default.Data")).contains("des"));
               return true;
           })
        << 0 << QStringList{};
    QTest::newRow("a FIFO in place of the side file of marks")
        << Lay([](const HostileFolder& f) { return fifo(f, "data/Projects/Default.Extras"); })
        << Act(dressAndMark) << int(Form1::MsgMarksNotSaved) << QStringList{"Projects/Default.Extras"};
    QTest::newRow("the side file of marks is a link to outside")
        << Lay([](const HostileFolder& f) {
               return f.link("data/Projects/Default.Extras", f.path("outside/victim.txt"));
           })
        << Act(dressAndMark) << int(Form1::MsgMarksNotSaved) << QStringList{"Projects/Default.Extras"};
    QTest::newRow("a side file of marks of gigabytes without a line end")
        << Lay([](const HostileFolder& f) { return sparse(f, "data/Projects/Default.Extras"); })
        << Act(dressAndMark) << int(Form1::MsgMarksNotSaved) << QStringList{"Projects/Default.Extras"};
    QTest::newRow("someone else's file named like the side file of marks")
        << Lay([](const HostileFolder& f) { return f.write("data/Projects/Default.Extras", "precious\r\n#ITEM#\r\n"); })
        << Act(dressAndMark) << int(Form1::MsgMarksNotSaved) << QStringList{"Projects/Default.Extras"};
    QTest::newRow("marks of items the wardrobe cannot hold")
        << Lay([](const HostileFolder& f) {
               // A climbing item name, an unreadable #KIND# value and an unknown section. Loading
               // passes over them quietly, so no message is expected and the file may be
               // rewritten.
               return f.write("data/Projects/Default.Extras",
                              "#TAVOLIN_EXTRAS#\r\n#ITEM#\r\n..\\..\\outside\\victim.txt\r\n#BEHIND#\r\n1\r\n"
                              "#ITEM#\r\nSummer dress\r\n#KIND#\r\n\x01\xff\r\n#LATER#\r\nvalue\r\n");
           })
        << Act(dressAndMark) << 0 << QStringList{};
    QTest::newRow("an item named like an outfit")
        << Lay(asDefaults)
        << Act([](Form1& w) {
               click(w.LetsGo);
               click(w.AddBMPItem);
               w.Harddrive->setPath(QDir::current().filePath("Samples"));
               HELPER_VERIFY(clickEntry(w.SkirtFiles, "Sunglasses_on_purple.bmp"));
               // A name beginning "OUTFIT: " would read as an outfit heading, so it is refused and
               // neither file changes.
               type(w.NameSkirt, "OUTFIT: Evil");
               click(w.AddToWardrobe);
               return true;
           })
        << int(Form1::MsgNameLikeOutfit) << QStringList{"Projects/Default.Data", "Projects/Default.Outfit"};
    QTest::newRow("a record without its end line, deleted")
        << Lay(recordWithoutEndLine)
        << Act([](Form1& w) {
               click(w.LetsGo);
               HELPER_VERIFY(clickEntry(w.Wardrobe, "Broken"));
               click(w.DeleteSkirt);
               click(w.SayYes);
               // Deleting the broken record leaves only "Whole", whose heading the broken data ran
               // into.
               HELPER_COMPARE(headings(readData("Projects/Default.Data")), QStringList{"Whole"});
               HELPER_COMPARE(w.Wardrobe->ListCount(), 1);
               // The deletion is told, and nothing else is.
               HELPER_COMPARE(w.Warnings->Caption(), w.messages().addedText(Form1::MsgItemDeleted).replace("#NAME#", "Broken"));
               // Cleared after checking, so the row's expectation of no message at the end holds.
               w.messages().clearMessage();
               return true;
           })
        << 0 << QStringList{};
}

void HostileTest::nothingOutsideChanges()
{
    // The order matters: the hostile content is laid before the snapshots, so only the window's
    // own changes count. The memory baseline is taken before the window exists, so its whole start
    // falls under the limit.
    QFETCH(Lay, lay);
    QFETCH(Act, act);
    QFETCH(int, message);
    QFETCH(QStringList, kept);

    // Declared before the window, so the window is destroyed first while the folder is still there
    // and still current.
    HostileFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(lay(folder));
    const auto outside = entryStates(folder.path("outside"));
    const auto inside = entryStates(folder.path("data"));
    const qint64 memory = peakMemory();

    // The window is made only now, so it reads the hostile folder at its start.
    auto w = std::make_unique<Form1>();
    QVERIFY(act(*w));

    QCOMPARE(entryStates(folder.path("outside")), outside);
    const auto after = entryStates(folder.path("data"));
    // The states are keyed by path relative to "data". value() gives an empty state for a missing
    // key, so a file that is absent both before and after compares equal.
    for (const QString& file : kept)
        QVERIFY2(after.value(file) == inside.value(file), qPrintable(file + " changed"));
    if (message == 0) {
        QCOMPARE(w->Warnings->Caption(), QString());
    } else {
        // Texts numbered from kFirstLaterText on come from the added texts; lower numbers index
        // the loaded language texts.
        const QString text = message >= LanguageFile::kFirstLaterText ? w->messages().addedText(message) : w->State.Texts[message];
        QVERIFY(!text.isEmpty());
        // A message that names a file shows it, shortened where need be.
        if (text.contains("#NAME#"))
            QVERIFY2(w->Warnings->Caption().endsWith(text.section("#NAME#", 1)), qPrintable(w->Warnings->Caption()));
        else
            QCOMPARE(w->Warnings->Caption(), text);
    }
    const qint64 grown = peakMemory() - memory;
    QVERIFY2(grown < kMemoryLimit, qPrintable(QStringLiteral("the peak memory grew by %1 bytes").arg(grown)));
    // No working copy is left where a link stood.
    for (const char* name : {"TMP.txt", "Projects/Default.Table.new", "Projects/Default.Data.new"})
        QVERIFY2(!QFileInfo(folder.path(QStringLiteral("data/") + QLatin1String(name))).isSymLink(), name);
}

void HostileTest::aPlainNameIsOnlyAName_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("plain");
    // The plain names hold a single file name, with blanks, dots inside and non-ASCII letters
    // allowed.
    QTest::newRow("a project file") << "Anna.Project" << true;
    QTest::newRow("blanks and dots inside") << "My new. project.Project" << true;
    QTest::newRow("umlauts") << "Jürgen.Data" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("climbs with backslashes") << "..\\..\\outside\\victim.txt" << false;
    QTest::newRow("climbs with slashes") << "../outside" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("a subfolder") << "Projects\\Default.Data" << false;
    QTest::newRow("a drive letter") << "C:evil.Project" << false;
    QTest::newRow("a line feed") << "Anna\nProject" << false;
    QTest::newRow("a tab") << "Anna\t.Data" << false;
    // U+0085 is a C1 control, refused like the C0 line feed and tab above.
    QTest::newRow("a C1 control") << QString("Anna") + QChar(0x85) << false;
}

void HostileTest::aPlainNameIsOnlyAName()
{
    QFETCH(QString, value);
    QFETCH(bool, plain);
    QCOMPARE(FileAccess::isPlainName(value), plain);
}

void HostileTest::aLockFileThatNamesNoProgramIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x00\xff\x13 not a lock\r\n");
    // Has the shape of a lock, with lines, but its first line is not a number.
    QTest::newRow("a pid that is no number") << QByteArray("abc\ntavolin\nhost\n");
    // On this machine: a lock from another host may be held over a share.
    QTest::newRow("a process that is gone")
        << QByteArray("999999999\ntavolin\n") + QSysInfo::machineHostName().toUtf8() + "\n";
}

// A stranger's folder may come with its lock file: one that names no
// running program must not keep the program out of the folder for ever.
void HostileTest::aLockFileThatNamesNoProgramIsTakenOver()
{
    QFETCH(QByteArray, lock);
    HostileFolder folder;
    QVERIFY(folder.isValid());
    folder.write("data/Tavolin.lock", lock);
    // Taking over means it is reported as not in use and a lock is held.
    const InstanceLock::Outcome taken = InstanceLock::acquire(folder.path("data"));
    QVERIFY(!taken.inUse);
    QVERIFY(taken.lock);
}

// The reader passes over a line longer than any the program can use and
// goes on with the next, however long the line is.
void HostileTest::aLongLineIsPassedOverWithinBoundedMemory()
{
    HostileFolder folder;
    QVERIFY(folder.isValid());
    // The line is built in 1 MiB blocks appended to the file, so the test itself never holds it
    // whole.
    folder.write("data/long.txt", "first\r\n");
    QFile file(folder.path("data/long.txt"));
    QVERIFY(file.open(QIODevice::Append));
    const QByteArray block(1 << 20, 'x');
    // 300 blocks make a 314572800-byte line, nearly five times kMemoryLimit.
    for (int i = 0; i < 300; ++i)
        file.write(block);
    file.write("\r\nlast\r\n");
    file.close();

    const qint64 memory = peakMemory();
    QFile in(folder.path("data/long.txt"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    LineReader reader(in);
    QCOMPARE(reader.readLine(), QString("first"));
    // The overlong line comes back empty, not cut to a prefix, yet it still counts as a line.
    QCOMPARE(reader.readLine(), QString());
    QCOMPARE(reader.readLine(), QString("last"));
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.lineCount(), 3);
    QCOMPARE(reader.overlongLines(), 1);
    QVERIFY(peakMemory() - memory < kMemoryLimit);
}

void HostileTest::aPictureThatIsNoFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a device") << "device";
}

// A picture is read only from a regular file (through a link too): a FIFO
// would keep the program waiting for a writer that never comes.
void HostileTest::aPictureThatIsNoFileIsRefusedAtOnce()
{
    QFETCH(QString, kind);
    HostileFolder folder;
    QVERIFY(folder.isValid());
    // An absolute path; write and fifo create the "Samples" subfolder as needed.
    const QString name = folder.path("data/Samples/Odd.bmp");
    if (kind == "fifo")
        QVERIFY(fifo(folder, "data/Samples/Odd.bmp"));
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(name));
    else
        QVERIFY(folder.link("data/Samples/Odd.bmp", "/dev/zero"));
    // The refusal must come from the kind of file alone, before any read, so a FIFO cannot block
    // it.
    const PictureFile::LoadedPicture loaded = PictureFile::load(name);
    QVERIFY(loaded.image.isNull());
    QVERIFY(loaded.notRegular);
    // The loaded result maps to the message the window would show for it.
    QCOMPARE(MessageLine::pictureRefusal(loaded), int(Form1::MsgNotARegularFile));
}

// Makes a main that builds the application object the widgets need and runs every slot.
QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"

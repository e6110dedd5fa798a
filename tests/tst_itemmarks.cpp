// The side file of a project's item marks: what it holds (items behind the
// figure, kinds), how it is read when damaged or made elsewhere, and how
// it is written: through a working copy, never over a file of another
// kind, and along with its project when the project goes.
#include "TestSupport.h"
#include "formats/dressing/ItemMarks.h"
#include "formats/files/FileAccess.h"
#include "formats/files/FileKind.h"
#include "formats/project/ProjectFolder.h"
#include "formats/text/LineReader.h"

#include <QBuffer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The marks as one line of text: "Cape:behind,top;Hood:hat", names in
// file order, for comparing in a table.
QString describe(const ItemMarks& marks)
{
    // Each item named by marks.items() gets one entry, so an item whose every mark is off would
    // show as "Cape:" with nothing after the colon; rows that expect no entry at all show that
    // such an item is not kept.
    QStringList items;
    for (const QString& item : marks.items()) {
        QStringList parts;
        if (marks.isBehind(item))
            parts << "behind";
        // Kind None adds no word, so an item marked only behind reads "Cape:behind", as in the row
        // whose kind is no keyword.
        if (marks.kindOf(item) != ItemKind::None)
            parts << ItemKinds::keyword(marks.kindOf(item));
        items << item + ":" + parts.join(",");
    }
    return items.join(";");
}

// Reads bytes as if they were a side file, without touching the disk; the returned Reading carries
// the marks, the damage messages and the foreign flag that the table tests compare.
ItemMarks::Reading readBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ItemMarks::read(buffer);
}

// kFile is the name the program's own calls take, with a backslash. kPath reaches the same file
// through QFile, and the tests use it to look at the disk directly. Both are relative to the
// working folder that init enters.
const QString kFile = QStringLiteral("Projects\\Anna.Extras");
const QString kPath = QStringLiteral("Projects/Anna.Extras");

// Makes the parent folders first. Returns false if the file cannot be opened or the write comes up
// short, so a QVERIFY around it stops a test whose setup failed.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that is missing and a file that is empty both give an empty array, so comparisons made
// with this cannot tell them apart.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of the project Anna, as a deletion names them.
QStringList annaFiles()
{
    // The project file comes first, then one name for each companion extension.
    // theSideFileGoesWithItsProject checks that kFile is among them.
    QStringList files{ProjectFolder::projectPath(QString(), "Anna", ProjectFolder::kProjectExtension)};
    for (const char* extension : ProjectFolder::kCompanionExtensions)
        files << ProjectFolder::projectPath(QString(), "Anna", extension);
    return files;
}

// describe() gives "Cape:behind,top;Sun hat:hat" for these marks: two items and three marks, the
// set most disk tests save.
ItemMarks capeAndHat()
{
    ItemMarks marks;
    marks.setBehind("Cape", true);
    marks.setKind("Cape", ItemKind::Top);
    marks.setKind("Sun hat", ItemKind::Hat);
    return marks;
}

}  // namespace

class ItemMarksTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsWhatItKnowsAndTellsTheRest_data();
    void readsWhatItKnowsAndTellsTheRest();
    void writesOneBlockPerMarkedItem_data();
    void writesOneBlockPerMarkedItem();
    void refusesNamesNoItemCanHave_data();
    void refusesNamesNoItemCanHave();
    void marksFollowRenamingDeletingAndCopying();

    void sideFileIsKnownByNameAndFirstLine_data();
    void sideFileIsKnownByNameAndFirstLine();
    void savedMarksLoadBack();
    void noMarksMakeNoFile();
    void aFileOfAnotherKindIsNeverReplaced();
    void aFailedSaveLeavesTheOldFile_data();
    void aFailedSaveLeavesTheOldFile();
    void aSaveIsOnTheDiskWhenItReturns();
    void whatIsNoRegularFileIsNotRead_data();
    void whatIsNoRegularFileIsNotRead();
    void aHugeFileIsReadOnlyAsFarAsASideFileReaches();
    void theSideFileGoesWithItsProject();
    void aSideFileOfSomeoneElseKeepsTheProject();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<WorkingFolder> folder_;
};

// Each test gets a new temporary folder, entered as the working folder, so relative names such as
// "Projects" and kPath resolve inside it.
void ItemMarksTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = std::make_unique<WorkingFolder>(dir_->path());
    QVERIFY(folder_->isEntered());
    QVERIFY(QDir().mkpath("Projects"));
}

void ItemMarksTest::cleanup()
{
    // Runs even when a test stopped early on a failed check, so an injected fault cannot reach the
    // next test.
    FileAccess::setFaultHook({});
    // The working folder is released before the temporary folder, the reverse of the order init
    // made them in.
    folder_.reset();
    dir_.reset();
}

void ItemMarksTest::readsWhatItKnowsAndTellsTheRest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("marks");
    // damage is the number of messages the reading reports; foreign says whether the first line
    // marked the bytes as some other file.
    QTest::addColumn<int>("damage");
    QTest::addColumn<bool>("foreign");

    const QByteArray first = "#TAVOLIN_EXTRAS#\r\n";
    // An empty file is a side file with no marks: it is not foreign and not damaged.
    QTest::newRow("empty file") << QByteArray() << "" << 0 << false;
    QTest::newRow("first line only") << first << "" << 0 << false;
    QTest::newRow("behind and kind")
        << first + crlfLines({"#ITEM#", "Cape", "#BEHIND#", "1", "#KIND#", "top"}) << "Cape:behind,top" << 0 << false;
    QTest::newRow("marks in any order, blocks in any order")
        << first + crlfLines({"#ITEM#", "Sun hat", "#KIND#", "hat", "#ITEM#", "Cape", "#KIND#", "top", "#BEHIND#", "1"})
        << "Cape:behind,top;Sun hat:hat" << 0 << false;
    // Behind "0" is the same as no mark. The item then has no mark at all and does not appear, not
    // even as "Cape:".
    QTest::newRow("behind 0 is no mark") << first + crlfLines({"#ITEM#", "Cape", "#BEHIND#", "0"}) << "" << 0 << false;
    QTest::newRow("blank lines pass without a word")
        << first + crlfLines({"", "#ITEM#", "Cape", "", "#KIND#", "shoes", ""}) << "Cape:shoes" << 0 << false;
    // Reading accepts bare line feeds and a last line with no line end, although the writer always
    // uses CR LF.
    QTest::newRow("line feeds alone and no last line end")
        << QByteArray("#TAVOLIN_EXTRAS#\n#ITEM#\nCape\n#KIND#\ndress") << "Cape:dress" << 0 << false;
    // The byte \xfc is read as the Windows-1252 letter ü, giving the name "Mütze".
    QTest::newRow("Windows-1252 name")
        << first + "#ITEM#\r\nM\xfctze\r\n#KIND#\r\nhat\r\n" << QString::fromUtf8("Mütze:hat") << 0 << false;
    // The line after #ITEM# is always the name, even when it looks like a marker. So "#KIND#"
    // becomes an item, and "#BEHIND#" "1" then marks that item.
    QTest::newRow("a value line is never a marker")
        << first + crlfLines({"#ITEM#", "#KIND#", "#BEHIND#", "1"}) << "#KIND#:behind" << 0 << false;
    // The unknown #GLOW# takes the next line as its value, so that first "#KIND#" is skipped. The
    // second "#KIND#" then reads "hair". Only one message is reported.
    QTest::newRow("marker of a later version passed over with its value")
        << first + crlfLines({"#ITEM#", "Cape", "#GLOW#", "#KIND#", "#KIND#", "hair"}) << "Cape:hair" << 1 << false;
    // A bad kind value is reported, but the block's other marks still count.
    QTest::newRow("kind that is no keyword")
        << first + crlfLines({"#ITEM#", "Cape", "#KIND#", "hats", "#BEHIND#", "1"}) << "Cape:behind" << 1 << false;
    // Kind keywords match only in their exact case, so "Hat" is refused.
    QTest::newRow("kind keyword in other case")
        << first + crlfLines({"#ITEM#", "Cape", "#KIND#", "Hat"}) << "" << 1 << false;
    QTest::newRow("behind neither 1 nor 0")
        << first + crlfLines({"#ITEM#", "Cape", "#BEHIND#", "yes"}) << "" << 1 << false;
    // A mark with no item before it is reported and dropped; the block that follows it is read
    // normally.
    QTest::newRow("mark before the first item")
        << first + crlfLines({"#KIND#", "hat", "#ITEM#", "Cape", "#KIND#", "top"}) << "Cape:top" << 1 << false;
    // A name the code would refuse makes the reader skip that name's whole block, with one message
    // for the block rather than one per mark. Reading picks up again at the next #ITEM#.
    QTest::newRow("name with a blank at its end: its block is passed over, told once")
        << first + crlfLines({"#ITEM#", "Cape ", "#KIND#", "top", "#BEHIND#", "1", "#ITEM#", "Hood", "#KIND#", "hat"})
        << "Hood:hat" << 1 << false;
    QTest::newRow("name like an outfit's heading")
        << first + crlfLines({"#ITEM#", "OUTFIT: Walk", "#KIND#", "top"}) << "" << 1 << false;
    // 101 characters is one more than canMark allows (see refusesNamesNoItemCanHave).
    QTest::newRow("name longer than the wardrobe lists")
        << first + crlfLines({"#ITEM#", QString(101, 'x'), "#KIND#", "top"}) << "" << 1 << false;
    // When an item has a second block, it is reported, and the later value wins: "dress" replaces
    // "top".
    QTest::newRow("second block of an item: its later marks count")
        << first + crlfLines({"#ITEM#", "Cape", "#KIND#", "top", "#ITEM#", "Cape", "#KIND#", "dress"})
        << "Cape:dress" << 1 << false;
    QTest::newRow("marker on the last line has no value")
        << first + crlfLines({"#ITEM#", "Cape", "#BEHIND#", "1", "#KIND#"}) << "Cape:behind" << 1 << false;
    QTest::newRow("text outside any marker")
        << first + crlfLines({"#ITEM#", "Cape", "some notes", "#KIND#", "top"}) << "Cape:top" << 1 << false;
    // When the first line is not the side file's first line, nothing is taken, and the bytes count
    // as foreign, not as damaged.
    QTest::newRow("another file: nothing taken")
        << crlfLines({"ITEM: Cape", "#ITEM#", "Cape", "#KIND#", "top"}) << "" << 0 << true;
    QTest::newRow("first line in other case")
        << crlfLines({"#tavolin_extras#", "#ITEM#", "Cape", "#KIND#", "top"}) << "" << 0 << true;
    // A line longer than LineReader::kMaxLine gives one message, and reading goes on to the #KIND#
    // after it.
    QTest::newRow("line longer than any written")
        << first + crlfLines({"#ITEM#", "Cape", QString(LineReader::kMaxLine + 10, 'x'), "#KIND#", "top"})
        << "Cape:top" << 1 << false;
}

void ItemMarksTest::readsWhatItKnowsAndTellsTheRest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, marks);
    QFETCH(int, damage);
    QFETCH(bool, foreign);

    const ItemMarks::Reading reading = readBytes(bytes);
    QCOMPARE(describe(reading.marks), marks);
    // The messages are joined into the failure text so a wrong count shows what was reported.
    QVERIFY2(reading.damage.size() == damage, qPrintable(reading.damage.join(" | ")));
    QCOMPARE(reading.foreign, foreign);
    // Each message either starts with "line N: " or speaks of lines that are too long, so the
    // long-line message need not carry a line number.
    for (const QString& message : reading.damage)
        QVERIFY2(message.contains(QRegularExpression("^line \\d+: |lines longer")), qPrintable(message));
}

void ItemMarksTest::writesOneBlockPerMarkedItem_data()
{
    // The list is read in groups of three, one group for each item.
    QTest::addColumn<QStringList>("marks");  // item, behind ("1"/"0"), kind keyword
    QTest::addColumn<QByteArray>("bytes");

    // Marks with nothing in them still write the first line.
    QTest::newRow("no marks: the first line alone") << QStringList() << QByteArray("#TAVOLIN_EXTRAS#\r\n");
    // Blocks are written in name order, not the order the items were set. Within a block, #BEHIND#
    // comes before #KIND#. Behind "0" and kind "none" write nothing.
    QTest::newRow("only the marks an item has, items by name")
        << QStringList{"Sun hat", "0", "hat", "Cape", "1", "top", "Veil", "1", "none"}
        << crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Cape", "#BEHIND#", "1", "#KIND#", "top", "#ITEM#", "Sun hat",
                      "#KIND#", "hat", "#ITEM#", "Veil", "#BEHIND#", "1"});
    QTest::newRow("an item without marks has no block")
        << QStringList{"Cape", "0", "none", "Boots", "0", "shoes"}
        << crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Boots", "#KIND#", "shoes"});
    // Names are written back in Windows-1252, so ü becomes the single byte \xfc, the same byte the
    // reading test decodes.
    QTest::newRow("name in Windows-1252") << QStringList{QString::fromUtf8("Mütze"), "0", "accessory"}
                                          << QByteArray("#TAVOLIN_EXTRAS#\r\n#ITEM#\r\nM\xfctze\r\n#KIND#\r\naccessory\r\n");
}

void ItemMarksTest::writesOneBlockPerMarkedItem()
{
    QFETCH(QStringList, marks);
    QFETCH(QByteArray, bytes);

    ItemMarks written;
    // i + 2 < size stops before a group that is not complete. Clearing a mark (behind "0", kind
    // none) still returns true: the result says whether the name was accepted, not whether
    // anything changed.
    for (qsizetype i = 0; i + 2 < marks.size(); i += 3) {
        QVERIFY(written.setBehind(marks[i], marks[i + 1] == "1"));
        QVERIFY(written.setKind(marks[i], *ItemKinds::fromKeyword(marks[i + 2].toLatin1())));
    }
    // The bytes must match exactly, and reading them back must give equal marks with no damage.
    QCOMPARE(written.bytes(), bytes);
    const ItemMarks::Reading back = readBytes(bytes);
    QCOMPARE(back.damage, QStringList());
    QVERIFY(back.marks == written);
}

void ItemMarksTest::refusesNamesNoItemCanHave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("markable");

    QTest::newRow("plain") << "Sun hat" << true;
    QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Kleid €5 Ärmel") << true;
    // 100 characters is the most a name may have; it matches the width the wardrobe list cuts
    // names to in tst_itemstore.
    QTest::newRow("100 characters, as the wardrobe lists") << QString(100, 'x') << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank at the start") << " Cape" << false;
    QTest::newRow("blank at the end") << "Cape " << false;
    QTest::newRow("hidden") << ".Cape" << false;
    // "con" is a Windows device name, refused even with an ending.
    QTest::newRow("Windows device") << "con.top" << false;
    QTest::newRow("outfit heading") << "OUTFIT:Walk" << false;
    QTest::newRow("101 characters") << QString(101, 'x') << false;
    QTest::newRow("control character") << "Cape\tred" << false;
    // Ω has no Windows-1252 byte, so the name could not be written to the file.
    QTest::newRow("no Windows-1252 letter") << QString::fromUtf8("Ωmega") << false;
}

void ItemMarksTest::refusesNamesNoItemCanHave()
{
    QFETCH(QString, name);
    QFETCH(bool, markable);

    ItemMarks marks;
    // canMark, setKind and setBehind must agree for every name. A refused name leaves no item
    // behind.
    QCOMPARE(ItemMarks::canMark(name), markable);
    QCOMPARE(marks.setKind(name, ItemKind::Hat), markable);
    QCOMPARE(marks.setBehind(name, true), markable);
    // A refused name leaves no item; an accepted one leaves only that name.
    QCOMPARE(marks.items(), markable ? QStringList{name} : QStringList());
    // Whatever is kept is read back as it was.
    QVERIFY(readBytes(marks.bytes()).marks == marks);
}

void ItemMarksTest::marksFollowRenamingDeletingAndCopying()
{
    ItemMarks marks = capeAndHat();
    marks.setKind("Hood", ItemKind::Hair);

    // The marks move to the new name. "Long cape" now sorts after "Hood".
    marks.rename("Cape", "Long cape");
    QCOMPARE(describe(marks), QString("Hood:hair;Long cape:behind,top;Sun hat:hat"));
    // A name in other letters only is a rename too.
    marks.rename("Sun hat", "SUN HAT");
    QCOMPARE(describe(marks), QString("Hood:hair;Long cape:behind,top;SUN HAT:hat"));
    // An item without marks renamed over one that had some leaves none.
    marks.rename("Plain", "Hood");
    QCOMPARE(describe(marks), QString("Long cape:behind,top;SUN HAT:hat"));

    marks.drop("SUN HAT");
    QCOMPARE(describe(marks), QString("Long cape:behind,top"));
    // Taking every mark off drops the item's block.
    marks.setBehind("Long cape", false);
    marks.setKind("Long cape", ItemKind::None);
    QVERIFY(marks.isEmpty());
    // Marks that are empty still turn into the first line alone.
    QCOMPARE(marks.bytes(), QByteArray("#TAVOLIN_EXTRAS#\r\n"));

    const ItemMarks source = capeAndHat();
    ItemMarks other;
    other.setKind("Boots", ItemKind::Shoes);
    // copyItemTo puts the source item's marks under the target name in the other marks, and leaves
    // the source unchanged.
    source.copyItemTo("Cape", other, "Cape");
    // Copying an unmarked item over "Boots" clears Boots' marks, the same as a rename onto a
    // marked name.
    source.copyItemTo("Unmarked", other, "Boots");
    QCOMPARE(describe(other), QString("Cape:behind,top"));
    QCOMPARE(describe(source), QString("Cape:behind,top;Sun hat:hat"));
}

void ItemMarksTest::sideFileIsKnownByNameAndFirstLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ofKind");

    // An empty file counts as a side file, just as an empty reading is not foreign.
    QTest::newRow("empty") << "Anna.Extras" << QByteArray() << true;
    QTest::newRow("first line") << "Anna.Extras" << QByteArray("#TAVOLIN_EXTRAS#\r\n#ITEM#\r\n") << true;
    // The ending is matched in any case, but the first line is not (see the row with the first
    // line in other case).
    QTest::newRow("ending in other case") << "Anna.EXTRAS" << QByteArray("#TAVOLIN_EXTRAS#\r\n") << true;
    QTest::newRow("someone's notes") << "Anna.Extras" << QByteArray("buy a cape\r\n") << false;
    QTest::newRow("a project file") << "Anna.Extras" << QByteArray("#BODYPIC#\r\nAnna.bmp\r\n") << false;
    // A single blank after the first line's text makes it a different line.
    QTest::newRow("first line with a blank") << "Anna.Extras" << QByteArray("#TAVOLIN_EXTRAS# \r\n") << false;
    QTest::newRow("side file under another ending") << "Anna.Outfit" << QByteArray("#TAVOLIN_EXTRAS#\r\n") << false;
}

void ItemMarksTest::sideFileIsKnownByNameAndFirstLine()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, ofKind);

    // The kind taken from a name must be Extras exactly when the name ends in "Extras", in any
    // case.
    QCOMPARE(FileKind::ofName(name) == FileKind::Kind::Extras, name.endsWith("Extras", Qt::CaseInsensitive));
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    // An empty mismatch means the file fits the kind. Otherwise refusedFile must get the file's
    // name back out of the message.
    const QString mismatch = FileKind::mismatch(FileKind::Kind::Extras, name, buffer);
    QVERIFY2(mismatch.isEmpty() == ofKind, qPrintable(mismatch));
    if (!ofKind)
        QCOMPARE(FileKind::refusedFile(mismatch), name);
    // The kind its name gives, as a deletion judges it, says the same.
    if (FileKind::ofName(name) == FileKind::Kind::Extras)
        QCOMPARE(FileKind::mismatch(FileKind::Kind::ByName, name, buffer).isEmpty(), ofKind);
}

void ItemMarksTest::savedMarksLoadBack()
{
    const ItemMarks marks = capeAndHat();
    // Saving writes through a working copy named with ".new" added, and none may be left once save
    // returns.
    QVERIFY(marks.save(kFile).ok);
    QCOMPARE(bytesOf(kPath), marks.bytes());
    QVERIFY(!QFile::exists(kPath + ".new"));

    // Reached in any letter case, as every file of the program is.
    const ItemMarks::Loaded loaded = ItemMarks::load("projects\\ANNA.extras");
    QVERIFY2(loaded.result.ok, qPrintable(loaded.result.error));
    QCOMPARE(loaded.damage, QStringList());
    QVERIFY(loaded.marks == marks);

    ItemMarks changed = loaded.marks;
    changed.setBehind("Cape", false);
    QVERIFY(changed.save(kFile).ok);
    // Saving over a file that is already there replaces it and leaves no second entry in the
    // folder.
    QCOMPARE(QDir("Projects").entryList(QDir::Files), QStringList{"Anna.Extras"});
    QCOMPARE(describe(ItemMarks::load(kFile).marks), QString("Cape:top;Sun hat:hat"));
}

void ItemMarksTest::noMarksMakeNoFile()
{
    // A missing side file loads as no marks, without failing.
    const ItemMarks::Loaded missing = ItemMarks::load(kFile);
    QVERIFY(missing.result.ok);
    QVERIFY(missing.marks.isEmpty());

    // Empty marks with no file in place create no file.
    QVERIFY(ItemMarks().save(kFile).ok);
    QVERIFY(!FileAccess::isThere(kPath));

    // Marks all taken away keep the file, with its first line.
    QVERIFY(capeAndHat().save(kFile).ok);
    QVERIFY(ItemMarks().save(kFile).ok);
    QCOMPARE(bytesOf(kPath), QByteArray("#TAVOLIN_EXTRAS#\r\n"));
}

// A file under the side file's name that does not start with its first line is never read as marks
// and never written over.
void ItemMarksTest::aFileOfAnotherKindIsNeverReplaced()
{
    const QByteArray notes = "Anna's notes\r\nbuy a cape\r\n";
    QVERIFY(writeFile(kPath, notes));

    const ItemMarks::Loaded loaded = ItemMarks::load(kFile);
    QVERIFY(!loaded.result.ok);
    // The load error names the file, so the user sees which file was refused.
    QVERIFY2(loaded.result.error.contains("Anna.Extras is not a file of item marks"), qPrintable(loaded.result.error));
    QVERIFY(loaded.marks.isEmpty());

    const FileAccess::Result saved = capeAndHat().save(kFile);
    QVERIFY(!saved.ok);
    QVERIFY2(FileKind::refusedFile(saved.error).endsWith("Anna.Extras"), qPrintable(saved.error));
    QCOMPARE(bytesOf(kPath), notes);
    // The refusal comes before any working copy is made.
    QVERIFY(!QFile::exists(kPath + ".new"));
}

void ItemMarksTest::aFailedSaveLeavesTheOldFile_data()
{
    QTest::addColumn<int>("step");
    // Steps are stored as int in the data table and turned back into FileAccess::Step in the test.
    QTest::newRow("open") << int(FileAccess::Step::Open);
    QTest::newRow("write") << int(FileAccess::Step::Write);
    QTest::newRow("flush") << int(FileAccess::Step::Flush);
    QTest::newRow("rename") << int(FileAccess::Step::Rename);
}

void ItemMarksTest::aFailedSaveLeavesTheOldFile()
{
    QFETCH(int, step);

    const ItemMarks old = capeAndHat();
    QVERIFY(old.save(kFile).ok);
    ItemMarks changed = old;
    changed.drop("Cape");
    int faults = 0;
    // The hook returns true, failing the step, only at the chosen step. It counts those calls so
    // the test can prove that step was reached.
    FileAccess::setFaultHook([&](FileAccess::Step at, const QString&) {
        faults += at == FileAccess::Step(step);
        return at == FileAccess::Step(step);
    });
    const FileAccess::Result saved = changed.save(kFile);
    // Cleared at once, so the checks below are made with no faults injected.
    FileAccess::setFaultHook({});
    QVERIFY(faults > 0);
    QVERIFY(!saved.ok);
    QVERIFY(!saved.error.isEmpty());
    // Whatever step fails, the old file keeps its bytes, and no ".new" copy is left beside it.
    QCOMPARE(bytesOf(kPath), old.bytes());
    QCOMPARE(QDir("Projects").entryList(QDir::Files), QStringList{"Anna.Extras"});
}

// What a power cut leaves is what reached the disk: the new bytes, synced
// under the working name, and then the folder's entries after the rename.
void ItemMarksTest::aSaveIsOnTheDiskWhenItReturns()
{
    QVERIFY(capeAndHat().save(kFile).ok);
    QStringList durable;
    // Records, in order, each sync save makes: file bytes or a folder's entries, along with the
    // file name.
    FileAccess::setDurabilityHook([&durable](FileAccess::Durable what, const QString& path) {
        durable << QString(what == FileAccess::Durable::FileBytes ? "bytes " : "entries ") + QFileInfo(path).fileName();
    });
    ItemMarks changed = capeAndHat();
    changed.setKind("Boots", ItemKind::Shoes);
    const FileAccess::Result saved = changed.save(kFile);
    FileAccess::setDurabilityHook({});
    QVERIFY(saved.ok);
    const qsizetype bytes = durable.indexOf("bytes Anna.Extras.new");
    // lastIndexOf takes the last sync of the folder's entries, so the check only needs some
    // entries sync to come after the bytes of the working copy.
    const qsizetype entries = durable.lastIndexOf("entries Projects");
    QVERIFY2(bytes >= 0 && entries > bytes, qPrintable(durable.join(", ")));
    QCOMPARE(bytesOf(kPath), changed.bytes());
}

void ItemMarksTest::whatIsNoRegularFileIsNotRead_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a side file") << "link";
    QTest::newRow("dangling link") << "dangling";
}

void ItemMarksTest::whatIsNoRegularFileIsNotRead()
{
    QFETCH(QString, what);

    // A valid side file elsewhere. A link to it is still refused, which shows the refusal depends
    // on what kind of entry the path is, not on what it holds.
    const QString elsewhere = dir_->filePath("elsewhere.Extras");
    QVERIFY(writeFile(elsewhere, capeAndHat().bytes()));
    if (what == "folder")
        QVERIFY(QDir().mkpath(kPath));
    else if (what == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(kPath).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(what == "link" ? elsewhere : dir_->filePath("gone"), kPath));

    // A pipe would keep a reader waiting for ever: it is refused at once.
    const ItemMarks::Loaded loaded = ItemMarks::load(kFile);
    QVERIFY(!loaded.result.ok);
    QVERIFY(loaded.result.error.contains("Anna.Extras"));
    QVERIFY(loaded.marks.isEmpty());

    // Nothing is written through it or in its place.
    QVERIFY(!capeAndHat().save(kFile).ok);
    QCOMPARE(bytesOf(elsewhere), capeAndHat().bytes());
    QCOMPARE(FileAccess::notRegularReason(kPath).isEmpty(), false);
}

void ItemMarksTest::aHugeFileIsReadOnlyAsFarAsASideFileReaches()
{
    // A gigabyte that takes no room on the disk: a side file's start, then
    // nothing but zero bytes without a line end.
    const QByteArray start = crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Cape", "#KIND#", "top"});
    QVERIFY(writeFile(kPath, start));
    // resize grows the file to 1 GiB, and the bytes added past the start are zero.
    QVERIFY(QFile(kPath).resize(qint64(1) << 30));

    QFile file(kPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The marks before the zero bytes are still read. The last message says the file is larger
    // than the program writes.
    const ItemMarks::Reading reading = ItemMarks::read(file);
    QCOMPARE(describe(reading.marks), QString("Cape:top"));
    QVERIFY(!reading.damage.isEmpty());
    QVERIFY(reading.damage.last().contains("larger than any the program writes"));
    // No more than the bound was read, however large the file.
    QVERIFY(file.pos() <= ItemMarks::kMaxFileBytes + LineReader::kChunk);
}

void ItemMarksTest::theSideFileGoesWithItsProject()
{
    // The list includes the side file, so a deletion of the project takes it along.
    const QStringList files = annaFiles();
    QVERIFY(files.contains(kFile));
    QVERIFY(writeFile("Projects/Anna.Project", crlfLines({"#BODYPIC#", "Anna.bmp", "#WARDROBE#", "Anna.Data"})));
    QVERIFY(writeFile("Projects/Anna.Data", QByteArray()));
    QVERIFY(capeAndHat().save(kFile).ok);

    // The project, its data file and its side file go in one call, and the folder is left empty.
    QVERIFY(FileAccess::removeTogether(files).ok);
    QCOMPARE(QDir("Projects").entryList(QDir::Files), QStringList());
    // A project without a side file goes as it always has.
    QVERIFY(writeFile("Projects/Anna.Project", crlfLines({"#BODYPIC#", "Anna.bmp"})));
    // The side file is missing this time, and that does not make removing the project fail.
    QVERIFY(FileAccess::removeTogether(files).ok);
    QCOMPARE(QDir("Projects").entryList(QDir::Files), QStringList());
}

void ItemMarksTest::aSideFileOfSomeoneElseKeepsTheProject()
{
    const QStringList files = annaFiles();
    const QByteArray project = crlfLines({"#BODYPIC#", "Anna.bmp", "#WARDROBE#", "Anna.Data"});
    QVERIFY(writeFile("Projects/Anna.Project", project));
    QVERIFY(writeFile(kPath, "Anna's notes\r\n"));

    // A file under the side file's name that is not a side file stops the whole removal. The
    // project file is kept as well, not just the side file.
    const FileAccess::Result removed = FileAccess::removeTogether(files);
    QVERIFY(!removed.ok);
    QVERIFY2(FileKind::refusedFile(removed.error).endsWith("Anna.Extras"), qPrintable(removed.error));
    QCOMPARE(bytesOf("Projects/Anna.Project"), project);
    QCOMPARE(bytesOf(kPath), QByteArray("Anna's notes\r\n"));
}

// Needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ItemMarksTest)
#include "tst_itemmarks.moc"

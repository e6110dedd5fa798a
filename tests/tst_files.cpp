// File access below the handlers: names matched without regard to case,
// whole-file rewrites through a temporary file, files made together, the
// record that takes a rewrite back, Windows-1252 text and the line reader.
#include "FileSizeLimit.h"
#include "TestSupport.h"
#include "formats/dressing/OutfitFile.h"
#include "formats/files/FileAccess.h"
#include "formats/files/RewriteRecord.h"
#include "formats/text/Cp1252.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemRewrite.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using ByteLines = QList<QByteArray>;
// Registers the list of raw lines as a meta type, so lineReader_data can carry the expected lines
// in a QTest column.
Q_DECLARE_METATYPE(ByteLines)

namespace {

// Inode number of a file, or 0 when stat fails. Two readings tell whether a name now points to a
// new file or to the same one written in place.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Reads a device to its end through LineReader and collects every line without its line end.
ByteLines readLines(QIODevice& device)
{
    LineReader reader(device);
    ByteLines lines;
    while (!reader.atEnd())
        lines << reader.readLineBytes();
    return lines;
}

// Some text of every byte value but the line ends.
QByteArray binaryText(int size)
{
    QByteArray bytes;
    // i*7+3 wraps as a char. Because 7 is odd, any 256 consecutive i reach every byte value. i=0
    // gives 3; i=1 gives 10, the line feed, which is skipped. So the text is one long line with no
    // breaks.
    for (int i = 0; bytes.size() < size; ++i) {
        const char c = char(i * 7 + 3);
        if (c != '\r' && c != '\n')
            bytes += c;
    }
    return bytes;
}

}  // namespace

// Each test runs in a fresh temporary folder that is also the working folder, so relative names
// such as "Projects\\Default.Data" given to FileAccess land inside it.
class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void resolvePath_data();
    void resolvePath();
    void operationsReachTheFileInAnyCase();
    void readAllOfMissingFileFails();

    void replaceWithPutsTheNewFileInPlace();
    void replaceWithCreatesANewFileInAFolderOfOtherCase();
    void aRewriteKeepsThePermissionBits_data();
    void aRewriteKeepsThePermissionBits();
    void rewriteThroughStreamsTheOldFileIntoTheNew();
    void failedRewriteLeavesTheOldFileAndNoTemporary_data();
    void failedRewriteLeavesTheOldFileAndNoTemporary();

    void rewriteRecordGivesBothVersionsBack_data();
    void rewriteRecordGivesBothVersionsBack();
    void createTogetherMakesAllOrNone_data();
    void createTogetherMakesAllOrNone();


    void cp1252RoundTripsEveryByte();
    void cp1252Decode_data();
    void cp1252Decode();
    void cp1252Encode_data();
    void cp1252Encode();

    void lineReader_data();
    void lineReader();
    void lineReaderReadsAFileAcrossChunks();
    void lineReaderDecodesCp1252();

private:
    // Absolute path in the temporary folder, spelled exactly. The test's own helpers use it, so
    // they bypass the case matching that FileAccess does.
    QString path(const QString& relative) const { return dir_->filePath(relative); }
    bool write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    QStringList namesIn(const QString& folder = QString()) const;

    // Owns the temporary folder; it is deleted when reset in cleanup.
    std::unique_ptr<QTemporaryDir> dir_;
    // Enters the temporary folder as the working folder for as long as it lives.
    std::unique_ptr<WorkingFolder> workingFolder_;
};

void FilesTest::init()
{
    // A new folder per test function and per data row, so no file from one case is seen by the
    // next.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    workingFolder_ = std::make_unique<WorkingFolder>(dir_->path());
    QVERIFY(workingFolder_->isEntered());
}

void FilesTest::cleanup()
{
    // Reset in reverse order of init: the working folder goes before the temporary folder it
    // points into.
    workingFolder_.reset();
    dir_.reset();
}

bool FilesTest::write(const QString& relative, const QByteArray& bytes) const
{
    // Makes missing parent folders first, so a layout entry such as
    // "Projects/Anna/Old/Skirt.Table" can be written in one call.
    HELPER_VERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
    QFile file(path(relative));
    HELPER_VERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    HELPER_COMPARE(file.write(bytes), bytes.size());
    return true;
}

QByteArray FilesTest::read(const QString& relative) const
{
    QFile file(path(relative));
    // A file that cannot be opened reads as "<missing>", so comparing it with expected bytes fails
    // visibly instead of matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList FilesTest::namesIn(const QString& folder) const
{
    // Lists hidden entries too, sorted by name, with "." and ".." left out. An empty argument
    // means the temporary folder itself. The tests use it to prove that no temporary or second
    // file stays behind.
    return QDir(path(folder.isEmpty() ? QStringLiteral(".") : folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// ---- Names

void FilesTest::resolvePath_data()
{
    // Layout: files, and folders ending in "/". "@" stands for the temporary
    // folder, for absolute names.
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("backslash separates folders")
        << QStringList{"Projects/Default.Data"} << "Projects\\Default.Data" << "Projects/Default.Data";
    QTest::newRow("file in other case")
        << QStringList{"Projects/Default.Data"} << "Projects\\Default.DATA" << "Projects/Default.Data";
    QTest::newRow("every part of a nested name in other case")
        << QStringList{"Projects/Anna/Old/Skirt.Table"} << "PROJECTS\\anna\\OLD\\skirt.table"
        << "Projects/Anna/Old/Skirt.Table";
    // Both spellings can exist side by side only on a case-sensitive file system. The row checks
    // that an exact match is preferred over a case-insensitive one.
    QTest::newRow("exact spelling wins over other case")
        << QStringList{"Projects/a.txt", "Projects/A.TXT"} << "projects\\A.TXT" << "Projects/A.TXT";
    QTest::newRow("exact spelling wins, other way round")
        << QStringList{"Projects/a.txt", "Projects/A.TXT"} << "projects\\a.txt" << "Projects/a.txt";
    QTest::newRow("new file in existing folder of other case keeps its name")
        << QStringList{"Projects/"} << "PROJECTS\\New Lady.Outfit" << "Projects/New Lady.Outfit";
    // Once a folder is missing there is nothing to match against, so the rest of the name keeps
    // its case as given.
    QTest::newRow("below a missing folder everything as given")
        << QStringList{"Projects/"} << "Projects\\Nowhere\\PROJECTS\\x.txt" << "Projects/Nowhere/PROJECTS/x.txt";
    QTest::newRow("folder with trailing backslash")
        << QStringList{"Projects/"} << "projects\\" << "Projects";
    QTest::newRow("doubled separators")
        << QStringList{"Projects/Default.Data"} << "projects\\\\default.data" << "Projects/Default.Data";
    QTest::newRow("hidden file in other case")
        << QStringList{".Hidden"} << ".HIDDEN" << ".Hidden";
    QTest::newRow("absolute name")
        << QStringList{"Pics/Red Skirt.bmp"} << "@\\pics\\RED SKIRT.BMP" << "@/Pics/Red Skirt.bmp";
    QTest::newRow("absolute name of a new file")
        << QStringList{"Pics/"} << "@\\PICS\\New.bmp" << "@/Pics/New.bmp";
}

void FilesTest::resolvePath()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    for (const QString& entry : layout) {
        // Entries ending in "/" become folders; every other entry becomes a file holding "x".
        if (entry.endsWith('/'))
            QVERIFY(QDir().mkpath(path(entry)));
        else
            QVERIFY(write(entry, "x"));
    }
    // The same replacement is made in the name and in the expected result, so absolute rows
    // compare correctly whatever the temporary path is.
    name.replace('@', dir_->path());
    expected.replace('@', dir_->path());
    QCOMPARE(FileAccess::resolvePath(name), expected);
}

// One file, reached through a name in other case, is read, rewritten
// and removed, and is never created anew over; no second file appears
// beside it.
void FilesTest::operationsReachTheFileInAnyCase()
{
    // The bytes 0x80, 0xE4 and 0xFF show that readAll gives the raw bytes back, with no text
    // decoding.
    const QByteArray old = "ITEM: Skirt\r\n\x80\xE4\xFF\r\n";
    QVERIFY(write("Projects/Default.Data", old));
    const QString otherCase = QStringLiteral("projects\\DEFAULT.data");

    QVERIFY(FileAccess::exists(otherCase));
    QByteArray bytes;
    QVERIFY(FileAccess::readAll(otherCase, bytes));
    QCOMPARE(bytes, old);

    QVERIFY(FileAccess::replaceWith(otherCase, otherCase + QStringLiteral(".new"), old + "more\r\n"));
    QCOMPARE(read("Projects/Default.Data"), old + "more\r\n");

    QVERIFY(!FileAccess::createEmpty(otherCase));
    QCOMPARE(read("Projects/Default.Data"), old + "more\r\n");
    QCOMPARE(namesIn("Projects"), QStringList{"Default.Data"});
    // The folder named "PROJECTS" resolves to the existing "Projects", so the new file lands
    // beside Default.Data.
    QVERIFY(FileAccess::createEmpty("PROJECTS\\New.Table"));
    QCOMPARE(namesIn("Projects"), (QStringList{"Default.Data", "New.Table"}));
    QVERIFY(FileAccess::remove("projects\\new.table"));

    QVERIFY(FileAccess::remove(otherCase));
    QCOMPARE(namesIn("Projects"), QStringList());
    QVERIFY(!FileAccess::exists(otherCase));
    // A second removal of the same name fails, because nothing is left to match.
    QVERIFY(!FileAccess::remove(otherCase));
}

void FilesTest::readAllOfMissingFileFails()
{
    // Result converts to bool for success and carries error text on failure. Only those two are
    // checked, not what happens to bytes.
    QByteArray bytes = "untouched";
    const FileAccess::Result result = FileAccess::readAll(QStringLiteral("Projects\\Missing.Data"), bytes);
    QVERIFY(!result);
    QVERIFY(!result.error.isEmpty());
}

// ---- Rewrites

void FilesTest::replaceWithPutsTheNewFileInPlace()
{
    QVERIFY(write("Projects/Default.Outfit", "OUTFIT: old\r\n"));
    // A second name for the old file: it keeps the old bytes when the new
    // file is renamed into place, while a write into the old file would
    // show through it.
    QVERIFY(::link(QFile::encodeName(path("Projects/Default.Outfit")).constData(),
                   QFile::encodeName(path("old-link")).constData()) == 0);
    // Taken before the rewrite. A changed inode afterwards, together with the hard link still
    // holding the old bytes, shows the new file was renamed over the name.
    const ino_t before = inodeOf(path("Projects/Default.Outfit"));

    QVERIFY(FileAccess::replaceWith("PROJECTS\\default.OUTFIT", "projects\\Default.txt", "OUTFIT: new\r\n"));

    QCOMPARE(read("Projects/Default.Outfit"), QByteArray("OUTFIT: new\r\n"));
    QCOMPARE(read("old-link"), QByteArray("OUTFIT: old\r\n"));
    QVERIFY(inodeOf(path("Projects/Default.Outfit")) != before);
    QCOMPARE(namesIn("Projects"), QStringList{"Default.Outfit"});
}

void FilesTest::aRewriteKeepsThePermissionBits_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private to the user") << 0600;
    QTest::newRow("readable by the group") << 0640;
    QTest::newRow("read-only for others, group writable") << 0664;
}

// A file the user made private stays private after the program rewrote it.
void FilesTest::aRewriteKeepsThePermissionBits()
{
    QFETCH(int, mode);
    QVERIFY(write("Projects/Default.Outfit", "OUTFIT: old\r\n"));
    // The mode is set after writing, because the mode a new file gets depends on the process
    // umask.
    QVERIFY(::chmod(QFile::encodeName(path("Projects/Default.Outfit")).constData(), mode_t(mode)) == 0);
    QVERIFY(FileAccess::replaceWith("Projects\\Default.Outfit", "Projects\\Default.Outfit.new", "OUTFIT: new\r\n"));
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(path("Projects/Default.Outfit")).constData(), &info) == 0);
    // The mask 07777 keeps the permission and special bits and drops the file type. For example, a
    // regular file's st_mode of 0100600 compares as 0600.
    QCOMPARE(int(info.st_mode & 07777), mode);
    QCOMPARE(read("Projects/Default.Outfit"), QByteArray("OUTFIT: new\r\n"));
}

void FilesTest::replaceWithCreatesANewFileInAFolderOfOtherCase()
{
    QVERIFY(QDir().mkpath(path("Projects")));
    QVERIFY(FileAccess::replaceWith("PROJECTS\\Anna.Outfit", "PROJECTS\\Anna.txt", "x\r\n"));
    // Only the existing folder is present; no "PROJECTS" folder was made beside it.
    QCOMPARE(namesIn(), QStringList{"Projects"});
    QCOMPARE(namesIn("Projects"), QStringList{"Anna.Outfit"});
    QCOMPARE(read("Projects/Anna.Outfit"), QByteArray("x\r\n"));
}

void FilesTest::rewriteThroughStreamsTheOldFileIntoTheNew()
{
    // Drops every line "b", as a deletion does.
    const auto dropB = [](QIODevice& in, QIODevice& out) {
        LineReader reader(in);
        while (!reader.atEnd()) {
            const QByteArray line = reader.readLineBytes();
            // A failed write (a result below 0) ends the copy with false, which rewriteThrough
            // reports as failure.
            if (line != "b" && out.write(line + "\r\n") < 0)
                return false;
        }
        return true;
    };
    // The last line "c" has no line end. The reader still yields it and the copy appends CR LF, so
    // "a\r\nb\r\nc" becomes "a\r\nc\r\n".
    QVERIFY(write("Tavolin.ini", "a\r\nb\r\nc"));
    QVERIFY(FileAccess::rewriteThrough("tavolin.INI", "tmp.txt", dropB));
    QCOMPARE(read("Tavolin.ini"), QByteArray("a\r\nc\r\n"));
    QCOMPARE(namesIn(), QStringList{"Tavolin.ini"});

    // A missing file reads as empty: only what the copy adds is written.
    const auto addLine = [](QIODevice& in, QIODevice& out) {
        // The copy is given an empty input when the file is missing. 7 is the length of
        // "first\r\n".
        return in.readAll().isEmpty() && out.write("first\r\n") == 7;
    };
    QVERIFY(FileAccess::rewriteThrough("New.ini", "tmp.txt", addLine));
    QCOMPARE(read("New.ini"), QByteArray("first\r\n"));
    QCOMPARE(namesIn(), (QStringList{"New.ini", "Tavolin.ini"}));
}

void FilesTest::failedRewriteLeavesTheOldFileAndNoTemporary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tempName");
    QTest::addColumn<QString>("failure");

    QTest::newRow("temporary name is a folder") << "Projects\\Default.Data" << "Projects\\TMP.txt" << "folder";
    QTest::newRow("temporary name is a folder in other case")
        << "Projects\\Default.Data" << "projects\\tmp.TXT" << "folder";
    QTest::newRow("copy gives up half-way") << "Projects\\Default.Data" << "Projects\\TMP.txt" << "copy";
    // A large copy fails as it is written, a small one when it is flushed.
    QTest::newRow("disk full while writing a large copy")
        << "Projects\\Default.Data" << "Projects\\TMP.txt" << "full";
    QTest::newRow("disk full when the copy is flushed")
        << "Projects\\Default.Data" << "Projects\\TMP.txt" << "full at flush";
    QTest::newRow("target folder missing: rename fails")
        << "Projects\\Missing\\Default.Data" << "Projects\\TMP.txt" << "rename";
}

void FilesTest::failedRewriteLeavesTheOldFileAndNoTemporary()
{
    QFETCH(QString, name);
    QFETCH(QString, tempName);
    QFETCH(QString, failure);

    const QByteArray old = "ITEM: Skirt\r\n 1 \r\n 2 \r\n";
    QVERIFY(write("Projects/Default.Data", old));
    if (failure == "folder")
        QVERIFY(QDir().mkpath(path("Projects/TMP.txt")));
    const QStringList before = namesIn("Projects");

    const QByteArray big = binaryText(failure == "full at flush" ? 2000 : 20000);
    // In the "copy" case the whole old file is written out before the copy reports failure, so a
    // partly written temporary exists and has to be removed.
    const auto copy = [&](QIODevice& in, QIODevice& out) {
        if (failure == "copy") {
            out.write(in.readAll());
            return false;
        }
        return out.write(big) == big.size();
    };

    FileAccess::Result result;
    if (failure.startsWith("full")) {
        // The limit object lives only inside this branch, so the writes during setup and the
        // checks afterwards run without it.
        FileSizeLimit limit(100);
        QVERIFY(limit.isActive());
        result = FileAccess::rewriteThrough(name, tempName, copy);
    } else {
        result = FileAccess::rewriteThrough(name, tempName, copy);
    }

    QVERIFY(!result);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(read("Projects/Default.Data"), old);
    // The same entries as before: the temporary file is gone and nothing new appeared.
    QCOMPARE(namesIn("Projects"), before);
    if (failure == "folder")
        QVERIFY(QFileInfo(path("Projects/TMP.txt")).isDir());
}

// ---- Taking a rewrite back

// An item record as the item data file holds it, with pixel lines of a
// pattern of its own.
static QByteArray itemRecord(const QByteArray& name, int pixels, const QByteArray& end = "\r\n")
{
    // The record is a heading, a dash line, three number lines, one "x,y, colour" line per pixel,
    // and an end line. For i=3 the pixel line is "3,21, 93". The end parameter lets rows build
    // files ended by LF alone or CR alone.
    QByteArray bytes = "ITEM: " + name + end + "--------------" + end + " 20 " + end + " 40 " + end + " 0 " + end;
    for (int i = 0; i < pixels; ++i)
        bytes += QByteArray::number(i % 200) + "," + QByteArray::number(i * 7 % 450) + ", " +
                 QByteArray::number(i * 31 % 16777216) + end;
    return bytes + "-------------- END ------------------" + end;
}

void FilesTest::rewriteRecordGivesBothVersionsBack_data()
{
    QTest::addColumn<QByteArray>("old");
    // Which rewrite: the deletion of an "item" or an "outfit", or an "item
    // renamed" (heading becomes "ITEM: Coat") or an "outfit entry renamed"
    // (heading, an entry, becomes "Straw hat").
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<qint64>("mostKept");  // the record keeps no more than this

    const QByteArray three = itemRecord("Skirt", 20) + itemRecord("Hat", 30) + itemRecord("Belt", 10);
    QTest::newRow("an item from the middle") << three << "item" << "ITEM: Hat" << qint64(itemRecord("Hat", 30).size());
    // chopped(39) drops the end line: 37 characters plus CR LF.
    QTest::newRow("the last item, without its end line")
        << itemRecord("Skirt", 20) + itemRecord("Hat", 30).chopped(39) << "item" << "ITEM: Hat" << qint64(itemRecord("Hat", 30).size());
    QTest::newRow("an item in several places")
        << itemRecord("Hat", 5) + itemRecord("Skirt", 20) + itemRecord("Hat", 6) << "item" << "ITEM: Hat"
        << qint64(itemRecord("Hat", 5).size() + itemRecord("Hat", 6).size());
    // Each line the rewrite ends anew keeps its old line end and its new one.
    QTest::newRow("lines ended by a line feed alone: the rewrite ends them anew")
        << itemRecord("Skirt", 20, "\n") + itemRecord("Hat", 30, "\n") << "item" << "ITEM: Hat"
        << qint64(itemRecord("Hat", 30, "\n").size() + 3 * itemRecord("Skirt", 20).count('\n'));
    QTest::newRow("lines ended by a carriage return alone")
        << itemRecord("Skirt", 20, "\r") + itemRecord("Hat", 30, "\r") << "item" << "ITEM: Skirt"
        << qint64(itemRecord("Skirt", 20, "\r").size() + 3 * itemRecord("Hat", 30).count('\n'));
    // The dropped record runs across the reader's chunks of 64 KB.
    const QByteArray big = itemRecord("Skirt", 9000) + itemRecord("Hat", 9000) + itemRecord("Belt", 9000);
    QTest::newRow("a large file, read in many chunks") << big << "item" << "ITEM: Hat" << qint64(itemRecord("Hat", 9000).size());
    QTest::newRow("a line longer than any the reader takes")
        << itemRecord("Skirt", 2) + QByteArray(LineReader::kMaxLine + 10, 'x') + "\r\n" + itemRecord("Hat", 2) << "item"
        << "ITEM: Skirt" << qint64(3 * LineReader::kMaxLine);
    // No record matches, so the file stays the same and the record may keep nothing.
    QTest::newRow("nothing of that heading") << three << "item" << "ITEM: Coat" << qint64(0);
    const QByteArray outfits = "OUTFIT: Beach\r\nSun hat\r\nOUTFIT: Office\r\nStriped top\r\nOUTFIT: Evening\r\n";
    // 29 bytes: "OUTFIT: Office\r\n" is 16 bytes and "Striped top\r\n" is 13.
    QTest::newRow("an outfit") << outfits << "outfit" << "OUTFIT: Office" << qint64(29);
    QTest::newRow("the last outfit, its last line without an end")
        << outfits + "Summer dress" << "outfit" << "OUTFIT: Evening" << qint64(31);
    // A changed line keeps its old and its new text, nothing of the lines
    // around it, however far the file runs on behind it.
    QTest::newRow("the first item of a large file renamed")
        << big << "item renamed" << "ITEM: Skirt" << qint64(sizeof("ITEM: Skirt\r\n") + sizeof("ITEM: Coat\r\n") - 2);
    QTest::newRow("an item renamed, lines ended by a line feed alone")
        << itemRecord("Skirt", 20, "\n") + itemRecord("Hat", 30, "\n") << "item renamed" << "ITEM: Hat"
        << qint64(sizeof("ITEM: Hat\n") + sizeof("ITEM: Coat\n") - 2);
    QTest::newRow("an item renamed, its heading the last line, without an end")
        << itemRecord("Skirt", 20) + "ITEM: Hat" << "item renamed" << "ITEM: Hat"
        << qint64(sizeof("ITEM: Hat") + sizeof("ITEM: Coat") - 2);
    QTest::newRow("an entry renamed in two outfits")
        << outfits + "OUTFIT: Hats\r\nSun hat\r\n" << "outfit entry renamed" << "Sun hat"
        << qint64(2 * (sizeof("Sun hat\r\n") + sizeof("Straw hat\r\n") - 2));
}

// Deletes with the program's own rewrite, recording it; then the record
// turns the file back into the old version and forward into the new one,
// byte for byte, and refuses a file that is neither.
void FilesTest::rewriteRecordGivesBothVersionsBack()
{
    QFETCH(QByteArray, old);
    QFETCH(QString, kind);
    QFETCH(QString, heading);
    QFETCH(qint64, mostKept);

    const FileAccess::CopyFunction deletion = [&](QIODevice& in, QIODevice& out) {
        if (kind == "item renamed")
            return ItemRewrite::copyRenamed(in, out, heading, "ITEM: Coat");
        if (kind == "outfit entry renamed")
            return OutfitFile::copyRenamed(in, out, heading, "Straw hat");
        return kind == "item" ? ItemRewrite::copyWithout(in, out, heading) : OutfitFile::copyWithout(in, out, heading);
    };
    QVERIFY(write("Store.Data", old));
    RewriteRecord record;
    // recording wraps the copy, so the record is filled while rewriteThrough writes the new file.
    QVERIFY(FileAccess::rewriteThrough("Store.Data", "tmp.txt", record.recording(deletion)));
    const QByteArray fresh = read("Store.Data");
    QByteArray expected;
    {
        QBuffer in(&old), out(&expected);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        QVERIFY(deletion(in, out));
    }
    QCOMPARE(fresh, expected);  // the recording changes nothing of the rewrite
    // For the row with no matching heading the file is unchanged and changed() must be false.
    QCOMPARE(record.changed(), fresh != old);
    // On failure the message shows the actual number of kept bytes.
    QVERIFY2(record.keptBytes() <= mostKept, qPrintable(QString::number(record.keptBytes())));

    bool differs = false;
    // Two rounds show that one record can turn the file back and forward repeatedly. differs must
    // stay false through all four rewrites.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(FileAccess::rewriteThrough("Store.Data", "tmp.txt", record.back(&differs)));
        QVERIFY(read("Store.Data") == old);
        QVERIFY(FileAccess::rewriteThrough("Store.Data", "tmp.txt", record.forward(&differs)));
        QVERIFY(read("Store.Data") == fresh);
    }
    QVERIFY(!differs);
    QCOMPARE(namesIn(), QStringList{"Store.Data"});

    // One byte more, or one byte other: neither version.
    for (const QByteArray& other : {fresh + "x", QByteArray(fresh).replace(0, 1, "#")}) {
        QVERIFY(write("Store.Data", other));
        differs = false;
        QVERIFY(!FileAccess::rewriteThrough("Store.Data", "tmp.txt", record.back(&differs)));
        QVERIFY(differs);
        QVERIFY(read("Store.Data") == other);
    }
    QCOMPARE(namesIn(), QStringList{"Store.Data"});
}

void FilesTest::createTogetherMakesAllOrNone_data()
{
    QTest::addColumn<QString>("blocked");  // a name taken beforehand, or the one whose write fails
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("all made") << QString() << false;
    QTest::newRow("the last name taken already") << "Anna.Table" << false;
    QTest::newRow("the first write fails") << "Anna.Project" << true;
    QTest::newRow("the last write fails") << "Anna.Table" << true;
}

void FilesTest::createTogetherMakesAllOrNone()
{
    QFETCH(QString, blocked);
    QFETCH(bool, writeFails);
    const QStringList names = {"Anna.Project", "Anna.Data", "Anna.Outfit", "Anna.Table"};
    // Without a failing write, the blocked name is a file the user already has. createTogether
    // must refuse it and must not overwrite it.
    if (!blocked.isEmpty() && !writeFails)
        QVERIFY(write(blocked, "the user's"));
    QList<FileAccess::NewFile> files;
    for (const QString& name : names)
        files.append({name, [name, fails = writeFails && name == blocked](QIODevice& out) {
                          return !fails && out.write(name.toLatin1() + "\r\n") > 0;
                      }, 0600});
    const FileAccess::Result made = FileAccess::createTogether(files);
    QCOMPARE(made.ok, blocked.isEmpty());
    if (!made) {
        // After a failure, none of the new files remains. Only a file the user had beforehand is
        // left.
        QCOMPARE(namesIn(), writeFails ? QStringList() : QStringList{blocked});
        return;
    }
    QCOMPARE(namesIn(), (QStringList{"Anna.Data", "Anna.Outfit", "Anna.Project", "Anna.Table"}));
    for (const QString& name : names) {
        QCOMPARE(read(name), name.toLatin1() + "\r\n");
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path(name)).constData(), &info), 0);
        // Each file has exactly the mode asked for, 0600, regardless of umask.
        QCOMPARE(int(info.st_mode & 07777), 0600);
    }
}

// ---- Windows-1252

void FilesTest::cp1252RoundTripsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Decoding all 256 bytes and encoding them again must give the same bytes.
    const QString text = Cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QVERIFY(Cp1252::canEncode(text));
    QCOMPARE(Cp1252::encode(text), all);
    // Every byte is its own character.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    // Bytes 80 to 9F, where Windows-1252 and Latin-1 part.
    QCOMPARE(text.mid(0x80, 32),
             QString::fromUtf8("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"));
    // From 0xA0 upward the decoded text equals Latin-1.
    QCOMPARE(text.mid(0xA0), QString::fromLatin1(all.mid(0xA0)));
}

void FilesTest::cp1252Decode_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("single low quote") << 0x82 << 0x201A;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("left single quote") << 0x91 << 0x2018;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("a umlaut") << 0xE4 << 0xE4;
    QTest::newRow("sharp s") << 0xDF << 0xDF;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
    // The five bytes Windows leaves undefined stand for themselves.
    QTest::newRow("undefined 81") << 0x81 << 0x81;
    QTest::newRow("undefined 8D") << 0x8D << 0x8D;
    QTest::newRow("undefined 8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 90") << 0x90 << 0x90;
    QTest::newRow("undefined 9D") << 0x9D << 0x9D;
}

void FilesTest::cp1252Decode()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // Each single byte decodes to one character and encodes back to the same byte.
    const QString text = Cp1252::decode(QByteArray(1, char(byte)));
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text.at(0).unicode()), unicode);
    QCOMPARE(Cp1252::encode(text), QByteArray(1, char(byte)));
}

void FilesTest::cp1252Encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("encodable");
    QTest::newRow("German name") << QString::fromUtf8("Größe Äpfel") << QByteArray("Gr\xF6\xDF" "e \xC4pfel") << true;
    QTest::newRow("euro and dashes") << QString::fromUtf8("5 € – “x”") << QByteArray("5 \x80 \x96 \x93x\x94") << true;
    // U+0080 is not the euro sign; it has no byte in this encoding, so it becomes "?" and
    // canEncode is false.
    QTest::newRow("Latin-1 byte of a Windows character is not the character")
        << QString(QChar(0x80)) << QByteArray("?") << false;
    QTest::newRow("Cyrillic") << QString::fromUtf8("Юбка") << QByteArray("????") << false;
    QTest::newRow("mixed") << QString::fromUtf8("A\u0100B") << QByteArray("A?B") << false;
    // Empty text encodes to no bytes and counts as encodable.
    QTest::newRow("empty") << QString() << QByteArray() << true;
}

void FilesTest::cp1252Encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, encodable);
    QCOMPARE(Cp1252::encode(text), bytes);
    QCOMPARE(Cp1252::canEncode(text), encodable);
}

// ---- Line reader

void FilesTest::lineReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ByteLines>("lines");

    // 65536 is the reader's chunk size. The shorter runs put a CR or CR LF exactly at the last
    // byte or bytes of the first chunk.
    const QByteArray chunk(65536, 'x');
    const QByteArray chunkLess1(65535, 'x');
    const QByteArray chunkLess2(65534, 'x');

    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << ByteLines{"a", "b"};
    QTest::newRow("last line without line end") << QByteArray("a\r\nb") << ByteLines{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << ByteLines{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << ByteLines{"a", "b"};
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\nx\r\n\r\n") << ByteLines{"", "", "x", ""};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << ByteLines{"a", "", "b"};
    QTest::newRow("CR CR LF is two line ends") << QByteArray("a\r\r\nb") << ByteLines{"a", "", "b"};
    QTest::newRow("blanks kept") << QByteArray(" 12 \r\n-3 \r\n") << ByteLines{" 12 ", "-3 "};
    QTest::newRow("empty file") << QByteArray() << ByteLines{};
    QTest::newRow("one empty line") << QByteArray("\r\n") << ByteLines{""};

    // 65535 'x' bytes place the CR at offset 65535, the last byte of the first chunk, and the LF
    // at offset 65536, in the next chunk. The pair must still count as one line end.
    QTest::newRow("CR LF split across the chunk boundary")
        << chunkLess1 + "\r\nnext\r\n" << ByteLines{chunkLess1, "next"};
    QTest::newRow("CR LF ends the first chunk") << chunkLess2 + "\r\nnext" << ByteLines{chunkLess2, "next"};
    QTest::newRow("lone CR ends the first chunk") << chunkLess1 + "\rnext" << ByteLines{chunkLess1, "next"};
    QTest::newRow("CR at chunk end, then CR LF")
        << chunkLess1 + "\r\r\nz" << ByteLines{chunkLess1, "", "z"};
    // A CR as the file's last byte ends the line without producing an extra empty line.
    QTest::newRow("file ends with CR at the chunk end") << chunkLess1 + "\r" << ByteLines{chunkLess1};
    QTest::newRow("line of exactly one chunk without end") << chunk << ByteLines{chunk};
    QTest::newRow("line longer than three chunks")
        << QByteArray(200000, 'y') + "\r\nz" << ByteLines{QByteArray(200000, 'y'), "z"};
}

void FilesTest::lineReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ByteLines, lines);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LineReader reader(buffer);
    ByteLines read;
    while (!reader.atEnd())
        read << reader.readLineBytes();
    QCOMPARE(read.size(), lines.size());
    QCOMPARE(read, lines);
    // The reader's own count equals the number of lines handed out.
    QCOMPARE(reader.lineCount(), qint64(lines.size()));
    QVERIFY(reader.atEnd());
}

// Many lines in a real file: no line is lost or split where the chunks meet.
void FilesTest::lineReaderReadsAFileAcrossChunks()
{
    QByteArray bytes;
    ByteLines expected;
    // Builds at least five chunks of lines " 0 ", " 1 ", and so on, keeping the blanks, so many
    // lines straddle chunk boundaries in a real file.
    for (int i = 0; bytes.size() < 5 * 65536; ++i) {
        const QByteArray line = " " + QByteArray::number(i) + " ";
        expected << line;
        bytes += line + "\r\n";
    }
    QVERIFY(write("Big.Data", bytes));
    QFile file(path("Big.Data"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(readLines(file), expected);
}

void FilesTest::lineReaderDecodesCp1252()
{
    // The literal is split after "\xDF" because 'e' is a hex digit and would otherwise be read as
    // part of the escape.
    QByteArray bytes = "\x80 5\r\nGr\xF6\xDF" "e";
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LineReader reader(buffer);
    // readLine decodes Windows-1252, where readLineBytes gives the raw bytes.
    QCOMPARE(reader.readLine(), QString::fromUtf8("€ 5"));
    QCOMPARE(reader.readLine(), QString::fromUtf8("Größe"));
    QVERIFY(reader.atEnd());
}

// No widget is used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(FilesTest)
#include "tst_files.moc"

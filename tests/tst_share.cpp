// A doll shared as one file and opened again: its files byte for byte in
// another data folder, under its own name or a new one, and an archive
// from a stranger refused, entry by entry, without a byte written in or
// beside the data folder and with bounded memory.
#include "TestSupport.h"
#include "formats/datafolder/Leftovers.h"
#include "formats/files/WorkingFiles.h"
#include "formats/share/DollArchive.h"
#include "formats/share/DollImport.h"
#include "formats/share/ProjectShare.h"

#include <QBuffer>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Files = QMap<QString, QByteArray>;

// Builds the bytes of a project file. The body picture and item-data names are parameters, so rows
// can point them at other files or at paths.
QByteArray annaProject(const QString& bodyPic = "Default.bmp", const QString& wardrobe = "Anna.Data")
{
    return crlfLines({"#BODYPIC#", bodyPic, "#WARDROBE#", wardrobe, "#BODYNAME#", "Anna", "#VERSION#", "0.98 (Beta)"});
}

// Encodes a single-colour image of the given size as BMP bytes held in memory.
QByteArray bitmapOf(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "BMP");
    return bytes;
}

// A zip archive made entry by entry by hand, for what no archive library
// writes: stored entries with any name bytes and any file mode (a link, a
// device), in a central directory made on Unix.
class ZipByHand {
public:
    // Appends a local header plus the stored, uncompressed bytes to body_, and a matching
    // central-directory record to central_. Both records carry the same CRC and sizes, and the
    // name bytes go in exactly as given.
    void add(const QByteArray& name, const QByteArray& bytes, quint32 mode = 0100644)
    {
        const quint32 crc = crc32(bytes);
        QByteArray local;
        put32(local, 0x04034b50);
        put16(local, 20);
        put16(local, 0x0800);  // names in UTF-8
        put16(local, 0);       // stored
        put32(local, 0);       // time and date
        put32(local, crc);
        put32(local, quint32(bytes.size()));
        put32(local, quint32(bytes.size()));
        put16(local, quint16(name.size()));
        put16(local, 0);
        local += name;
        QByteArray central;
        put32(central, 0x02014b50);
        put16(central, (3 << 8) | 20);  // made on Unix: the mode is in the upper half of the attributes
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, 0);
        put32(central, 0);
        put32(central, crc);
        put32(central, quint32(bytes.size()));
        put32(central, quint32(bytes.size()));
        put16(central, quint16(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // The Unix file mode goes in the upper 16 bits of the external attributes. 0100644 is a
        // regular file, and rows pass link, directory and device modes.
        put32(central, mode << 16);
        // The offset of this entry's local header is the length of body_ before this entry is
        // appended, so this line must run before body_ grows at the line below.
        put32(central, quint32(body_.size()));
        central += name;
        body_ += local + bytes;
        central_ += central;
        ++count_;
    }
    // Closes the archive with an end-of-central-directory record. It gives the entry count twice
    // (this disk and in all), the size of the central directory and its offset, which equals the
    // length of all local entries.
    QByteArray bytes() const
    {
        QByteArray end;
        put32(end, 0x06054b50);
        put16(end, 0);
        put16(end, 0);
        put16(end, quint16(count_));
        put16(end, quint16(count_));
        put32(end, quint32(central_.size()));
        put32(end, quint32(body_.size()));
        put16(end, 0);
        return body_ + central_ + end;
    }

private:
    // Little-endian, as ZIP stores every number; put32 writes the low half first.
    static void put16(QByteArray& to, quint16 value)
    {
        to += char(value & 0xFF);
        to += char(value >> 8);
    }
    static void put32(QByteArray& to, quint32 value)
    {
        put16(to, quint16(value & 0xFFFF));
        put16(to, quint16(value >> 16));
    }
    // Bitwise CRC-32 as ZIP uses it, with the reflected polynomial. 0 - (crc & 1) is all ones when
    // the low bit is set and zero otherwise, so the polynomial is XORed in only for odd values.
    static quint32 crc32(const QByteArray& bytes)
    {
        quint32 crc = 0xFFFFFFFF;
        for (char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return ~crc;
    }
    // body_ holds the local headers and data in order; central_ holds the directory records that
    // point into it.
    QByteArray body_, central_;
    int count_ = 0;
};

// A zip archive written by libarchive, deflated, of entries whose bytes
// come in blocks of a repeated byte (to make a bomb without holding it).
QByteArray deflatedZip(const QList<QPair<QByteArray, QByteArray>>& entries, const QByteArray& bombName = {},
                       qint64 bombBytes = 0)
{
    // libarchive writes through the callback, which appends every chunk to out.
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_zip_set_compression_deflate(a);
    // With one byte per last block the output is not padded up to a block size, so out holds only
    // the archive's own bytes.
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open2(
        a, &out, nullptr,
        [](archive*, void* client, const void* bytes, size_t length) -> la_ssize_t {
            static_cast<QByteArray*>(client)->append(static_cast<const char*>(bytes), qsizetype(length));
            return la_ssize_t(length);
        },
        nullptr, nullptr);
    // Each entry's size is declared in its header before any data, so a bomb entry says its full
    // unpacked size up front.
    const auto header = [a](const QByteArray& name, qint64 size) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, size);
        archive_write_header(a, entry);
        archive_entry_free(entry);
    };
    for (const auto& [name, bytes] : entries) {
        header(name, bytes.size());
        archive_write_data(a, bytes.constData(), size_t(bytes.size()));
    }
    if (!bombName.isEmpty()) {
        header(bombName, bombBytes);
        // A 1 MiB block of zero bytes is written again and again, and the last write is cut to
        // what is left. For example, 300 MiB takes 300 full writes, while memory holds only the
        // one block.
        const QByteArray block(1 << 20, '\0');
        for (qint64 left = bombBytes; left > 0; left -= block.size())
            archive_write_data(a, block.constData(), size_t(qMin<qint64>(left, block.size())));
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// The files of a small project Anna in the fixture's project folder.
Files annaFiles(const DataFolderFixture& folder)
{
    // The item data and item table are copies of the fixture's default project files. The outfit
    // and extras files are small texts that name one item, and the project names Default.bmp as
    // its body picture.
    return {{"Anna.Project", annaProject()},
            {"Anna.Data", folder.read("Projects/Default.Data")},
            {"Anna.Table", folder.read("Projects/Default.Table")},
            {"Anna.Outfit", crlfLines({"OUTFIT: Walk", "Sun hat"})},
            {"Anna.Extras", crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Sun hat", "#BEHIND#", "1"})}};
}

// Writes the sample project's five files into the fixture's Projects folder.
void layAnna(const DataFolderFixture& folder)
{
    const Files files = annaFiles(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        folder.write("Projects/" + it.key(), it.value());
}

// Returns an empty array when the write fails; callers check for that with isEmpty.
QByteArray shared(const SharedDoll::Doll& doll)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const FileAccess::Result written = ProjectShare::write(doll, out);
    return written ? bytes : QByteArray();
}

// Copies the bytes because QBuffer needs a non-const array. "Anna.zip" is the archive name, and
// refusals that concern no single entry report it. counts is optional.
SharedDoll::Doll opened(const QByteArray& archiveBytes, SharedDoll::Refusal* refusal, DollArchive::Contents* counts = nullptr)
{
    QByteArray bytes = archiveBytes;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return DollArchive::open(in, "Anna.zip", refusal, counts);
}

// The files of the project folder, by name.
Files projectFolder(const DataFolderFixture& folder)
{
    Files files;
    const Snapshot all = snapshot(folder.path("Projects"));
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        files.insert(it.key(), it.value());
    return files;
}

}  // namespace

class ShareTest : public QObject {
    Q_OBJECT
private slots:
    void sharedAndOpenedByteForByte_data();
    void sharedAndOpenedByteForByte();
    void hostileArchiveRefused_data();
    void hostileArchiveRefused();
    void proposedNameIsFree_data();
    void proposedNameIsFree();
    void undoTakesOnlyTheFilesWritten();
    void addingNeverReplaces();
    void killedAdditionSweptAtTheNextStart();
    void sharingRefusesWhatIsNotTheProgramsOwn_data();
    void sharingRefusesWhatIsNotTheProgramsOwn();
    void sharedFileWrittenWhole();
};

// Anna shared from one data folder and opened in another: under her own
// name each file as it was, the body picture shared when the same is
// there; under a new name the files follow the name and the project file
// names the new item data file, and a body picture of other bytes goes in
// under a name of its own.
void ShareTest::sharedAndOpenedByteForByte_data()
{
    QTest::addColumn<QString>("project");      // the project shared
    QTest::addColumn<Files>("targetHas");      // what the other folder holds beside its defaults
    QTest::addColumn<QString>("addedAs");
    QTest::addColumn<Files>("expected");       // the files written, by name; empty bytes: as shared
    // Placed in the target under the name Default.bmp, so the shared picture of that name clashes
    // with other bytes.
    const QByteArray otherBody = bitmapOf({30, 60}, qRgb(250, 0, 5));
    // Empty bytes in expected mean the file must equal the source file of the same name.
    QTest::newRow("under her own name, the body picture shared")
        << "Anna" << Files() << "Anna"
        << Files{{"Anna.Project", {}}, {"Anna.Data", {}}, {"Anna.Table", {}}, {"Anna.Outfit", {}}, {"Anna.Extras", {}}};
    // anna.PROJECT in the target takes the name despite its letter case. The bytes of each
    // expected file here name the source file it must equal, and the project file must name "Anna
    // 2.Data" as its item data.
    QTest::newRow("her name taken in other letters: a new name")
        << "Anna" << Files{{"anna.PROJECT", annaProject()}} << "Anna 2"
        << Files{{"Anna 2.Project", annaProject("Default.bmp", "Anna 2.Data")}, {"Anna 2.Data", {"Anna.Data"}},
                 {"Anna 2.Table", {"Anna.Table"}}, {"Anna 2.Outfit", {"Anna.Outfit"}}, {"Anna 2.Extras", {"Anna.Extras"}}};
    QTest::newRow("a body picture of the same name and other bytes")
        << "Anna" << Files{{"Default.bmp", otherBody}} << "Anna"
        << Files{{"Anna.Project", annaProject("Default 2.bmp")}, {"Anna.Data", {}}, {"Anna.Table", {}},
                 {"Anna.Outfit", {}}, {"Anna.Extras", {}}, {"Default 2.bmp", {"Default.bmp"}}};
    // This project has only three files, so exactly three are expected to be written.
    QTest::newRow("a name beyond ASCII") << QString::fromUtf8("Zoë") << Files() << QString::fromUtf8("Zoë")
                                         << Files{{QString::fromUtf8("Zoë.Project"), {}}, {QString::fromUtf8("Zoë.Data"), {}},
                                                  {QString::fromUtf8("Zoë.Table"), {}}};
    // The target's own Default project takes the name. The expected project bytes are filled in at
    // the test, once the source is known.
    QTest::newRow("the default project, into a folder that has its own")
        << "Default" << Files() << "Default 2"
        << Files{{"Default 2.Project", {}}, {"Default 2.Data", {"Default.Data"}}, {"Default 2.Table", {"Default.Table"}},
                 {"Default 2.Outfit", {"Default.Outfit"}}};
}

void ShareTest::sharedAndOpenedByteForByte()
{
    QFETCH(QString, project);
    QFETCH(Files, targetHas);
    QFETCH(QString, addedAs);
    QFETCH(Files, expected);

    QByteArray archiveBytes;
    Files source;
    {
        DataFolderFixture folder;
        layAnna(folder);
        const QString zoe = QString::fromUtf8("Zoë");
        folder.write("Projects/" + zoe + ".Project", crlfLines({"#BODYPIC#", "Default.bmp", "#WARDROBE#", zoe + ".Data", "#BODYNAME#", zoe}));
        folder.write("Projects/" + zoe + ".Data", folder.read("Projects/Default.Data"));
        folder.write("Projects/" + zoe + ".Table", folder.read("Projects/Default.Table"));
        source = projectFolder(folder);
        FileAccess::Result gathered;
        const SharedDoll::Doll doll = ProjectShare::gather("", project, &gathered);
        QVERIFY2(gathered.ok, qPrintable(gathered.error));
        archiveBytes = shared(doll);
        QVERIFY(!archiveBytes.isEmpty());
        // Gathering and sharing must leave the source folder exactly as it was.
        QCOMPARE(projectFolder(folder), source);
    }
    // The expected project file is the source's Default.Project with its item-data name changed to
    // the new one; it can only be built now that source has been read.
    if (addedAs == "Default 2") {
        const QByteArray wardrobe = source.value("Default.Project").replace("Default.Data", "Default 2.Data");
        expected["Default 2.Project"] = wardrobe;
    }

    DataFolderFixture folder;
    // The journal is turned on in the target, so the check below that no journal file remains
    // after a successful addition means something.
    WorkingFiles::useJournal(folder.path(WorkingFiles::kJournalName));
    for (auto [name, bytes] : targetHas.asKeyValueRange())
        folder.write("Projects/" + name, bytes);
    const Snapshot before = snapshot(folder.path());

    SharedDoll::Refusal refusal;
    const SharedDoll::Doll doll = opened(archiveBytes, &refusal);
    QVERIFY2(!refusal, qPrintable(refusal.entry + ": " + refusal.detail));
    QCOMPARE(doll.project, project);
    // A new name is proposed only when the project's own name is taken.
    const QString name = DollImport::nameTaken("", doll.project) ? DollImport::proposeName("", doll.project) : doll.project;
    QCOMPARE(name, addedAs);
    const DollImport::Plan plan = DollImport::plan("", doll, name);
    QVERIFY2(plan, qPrintable(plan.problem));
    const DollImport::Added added = DollImport::add(plan, "");
    QVERIFY2(added.result.ok, qPrintable(added.result.error));

    // Exactly the files expected are new, each with its bytes; nothing else changed.
    Snapshot after = snapshot(folder.path());
    QCOMPARE(added.written.size(), expected.size());
    for (auto [file, bytes] : expected.asKeyValueRange()) {
        // Empty bytes stand for the source file of the same name. Otherwise the bytes name a
        // source file, and where no source file has that name they are the expected content
        // themselves, as for "Anna 2.Project" built by annaProject.
        const QByteArray want = bytes.isEmpty() ? source.value(file) : source.value(QString::fromUtf8(bytes), bytes);
        QVERIFY2(after.contains("Projects/" + file), qPrintable(file));
        // take removes each expected file from the snapshot, so what remains can be compared with
        // the snapshot from before.
        QCOMPARE(after.take("Projects/" + file), want);
    }
    QVERIFY(sameFiles(after, before));
    QVERIFY(!folder.exists(WorkingFiles::kJournalName));

    // Undo takes exactly those out again.
    QStringList kept;
    QVERIFY(DollImport::undo(added.written, &kept));
    QVERIFY(kept.isEmpty());
    QVERIFY(sameFiles(snapshot(folder.path()), before));
    // Turns the journal off again so later tests do not write into this fixture's folder.
    WorkingFiles::useJournal(QString());
}

// Each thing the program would not have written, in an archive from
// elsewhere: refused with its text and the entry, before anything is
// written, reading and unpacking no more than a bound.
void ShareTest::hostileArchiveRefused_data()
{
    // Each row gives the archive bytes, the refusal text expected, the entry the refusal must
    // name, and the most bytes that may be unpacked on the way.
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("mostUnpacked");

    const QByteArray project = annaProject();
    // A minimal item data file, which the archive check accepts as item data, unlike the "my
    // notes" text used in a later row.
    const QByteArray data = crlfLines({"ITEM: Sun hat", QString(38, '-'), " 0 ", " 0 ", " 1 ", QString(38, '-'),
                                       " 255  0  0 ", "-------------- END ------------------"});
    const QByteArray body = bitmapOf({20, 40}, qRgb(0, 0, 255));
    // Builds a stored archive of a valid doll: project file, item data and body picture, minus any
    // named in leaveOut. The extra entries are added after these.
    const auto doll = [&](QList<QPair<QByteArray, QByteArray>> extra, QList<QByteArray> leaveOut = {}) {
        ZipByHand zip;
        for (const auto& [name, bytes] : QList<QPair<QByteArray, QByteArray>>{{"Anna.Project", project}, {"Anna.Data", data}, {"Default.bmp", body}})
            if (!leaveOut.contains(name))
                zip.add(name, bytes);
        for (const auto& [name, bytes] : extra)
            zip.add(name, bytes);
        return zip.bytes();
    };
    // An archive of the project file and one further entry carrying the given Unix mode.
    const auto withMode = [&](const QByteArray& name, const QByteArray& bytes, quint32 mode) {
        ZipByHand zip;
        zip.add("Anna.Project", project);
        zip.add(name, bytes, mode);
        return zip.bytes();
    };
    // A 1 MiB bound on unpacked bytes for rows that must be refused before any real unpacking.
    constexpr qint64 small = 1 << 20;
    using T = Text::Number;

    QTest::newRow("a folder in the name") << doll({{"sub/Anna.Table", ""}}) << int(T::MsgEntryNotPlainName) << "sub/Anna.Table" << small;
    QTest::newRow("the folder above") << doll({{"../outside/Anna.Table", ""}}) << int(T::MsgEntryNotPlainName) << "../outside/Anna.Table" << small;
    // Backslashes are reported as forward slashes, so the refusal names "../outside/Anna.Table".
    QTest::newRow("a Windows path") << doll({{"..\\outside\\Anna.Table", ""}}) << int(T::MsgEntryNotPlainName) << "../outside/Anna.Table" << small;
    QTest::newRow("an absolute path") << doll({{"/tmp/Anna.Table", ""}}) << int(T::MsgEntryNotPlainName) << "/tmp/Anna.Table" << small;
    QTest::newRow("a drive letter") << doll({{"C:Anna.Table", ""}}) << int(T::MsgEntryNotPlainName) << "C:Anna.Table" << small;
    QTest::newRow("a control character") << doll({{"Anna\x01.Table", ""}}) << int(T::MsgEntryNotPlainName) << "Anna\x01.Table" << small;
    QTest::newRow("dots in a row") << doll({{"Anna..Table", ""}}) << int(T::MsgEntryNotPlainName) << "Anna..Table" << small;
    QTest::newRow("a Windows device") << doll({{"CON.Table", ""}}) << int(T::MsgEntryNotPlainName) << "CON.Table" << small;
    QTest::newRow("a character Windows refuses") << doll({{"Anna?.Table", ""}}) << int(T::MsgEntryNotPlainName) << "Anna?.Table" << small;
    QTest::newRow("a blank at the end") << doll({{"Anna.Table ", ""}}) << int(T::MsgEntryNotPlainName) << "Anna.Table " << small;
    QTest::newRow("a hidden name") << doll({{".Anna.Table", ""}}) << int(T::MsgEntryNotPlainName) << ".Anna.Table" << small;
    // Name bytes that are not valid UTF-8 are reported as an empty entry name.
    QTest::newRow("no UTF-8") << doll({{"Anna\xff.Table", ""}}) << int(T::MsgEntryNotPlainName) << "" << small;
    QTest::newRow("a link") << withMode("Anna.Data", "../outside/victim.txt", 0120777) << int(T::MsgEntryNotFile) << "Anna.Data" << small;
    // The directory entry is reported with a trailing slash.
    QTest::newRow("a folder") << withMode("Anna.Data", "", 040755) << int(T::MsgEntryNotFile) << "Anna.Data/" << small;
    QTest::newRow("a device") << withMode("Anna.Data", "", 020644) << int(T::MsgEntryNotFile) << "Anna.Data" << small;
    // This extra Anna.Data repeats the one the lambda already adds, so the second copy is the
    // entry refused.
    QTest::newRow("one name twice") << doll({{"Anna.Data", data}}) << int(T::MsgEntryTwice) << "Anna.Data" << small;
    QTest::newRow("one name twice in other letters") << doll({{"anna.DATA", data}}) << int(T::MsgEntryTwice) << "anna.DATA" << small;
    // A stored table one byte over 4 MiB. The bound of 5 MiB lets the reader go a little past the
    // limit before refusing.
    QTest::newRow("an item table larger than any")
        << doll({{"Anna.Table", QByteArray((4 << 20) + 1, 'x')}}) << int(T::MsgEntryTooLarge) << "Anna.Table" << qint64(5 << 20);
    // The header declares 300 MiB. With at most 1 MiB unpacked, the refusal must come before
    // unpacking goes any distance.
    QTest::newRow("a bomb that says its size: 300 MB of item data")
        << deflatedZip({{"Anna.Project", project}, {"Default.bmp", body}}, "Anna.Data", qint64(300) << 20)
        << int(T::MsgEntryTooLarge) << "Anna.Data" << small;
    // Per the row name, this size lies within what item data may be, so the refusal has to come
    // while unpacking, after at most 16 MiB.
    QTest::newRow("a bomb within the size of item data: 200 MB")
        << deflatedZip({{"Anna.Project", project}, {"Default.bmp", body}}, "Anna.Data", qint64(200) << 20)
        << int(T::MsgEntryTooLarge) << "Anna.Data" << qint64(16 << 20);
    // A 40 MiB outfit file may be refused after at most 9 MiB unpacked.
    QTest::newRow("a bomb: an outfit file of 40 MB")
        << deflatedZip({{"Anna.Project", project}, {"Default.bmp", body}}, "Anna.Outfit", qint64(40) << 20)
        << int(T::MsgEntryTooLarge) << "Anna.Outfit" << qint64(8 << 20) + (1 << 20);
    // The doll's own table, outfit and extras are accepted, and the first entry of another project
    // is the one named.
    QTest::newRow("more entries than a doll has")
        << doll({{"Anna.Table", ""}, {"Anna.Outfit", ""}, {"Anna.Extras", ""}, {"Other.Table", ""}})
        << int(T::MsgEntryNotOfDoll) << "Other.Table" << small;
    QTest::newRow("the item data missing") << doll({}, {"Anna.Data"}) << int(T::MsgEntryMissing) << "Anna.Data" << small;
    QTest::newRow("the body picture missing") << doll({}, {"Default.bmp"}) << int(T::MsgEntryMissing) << "Default.bmp" << small;
    // With no project file there is no entry to name, so the archive name is reported.
    QTest::newRow("no project file") << doll({}, {"Anna.Project"}) << int(T::MsgEntryNotOfDoll) << "Anna.zip" << small;
    QTest::newRow("two project files") << doll({{"Bea.Project", project}}) << int(T::MsgEntryNotOfDoll) << "Bea.Project" << small;
    QTest::newRow("another project's table") << doll({{"Bea.Table", ""}}) << int(T::MsgEntryNotOfDoll) << "Bea.Table" << small;
    QTest::newRow("a program") << doll({{"Anna.exe", "MZ"}}) << int(T::MsgEntryNotOfDoll) << "Anna.exe" << small;
    QTest::newRow("notes") << doll({{"notes.txt", "hello"}}) << int(T::MsgEntryNotOfDoll) << "notes.txt" << small;
    {
        ZipByHand zip;
        zip.add("Anna.Project", project);
        zip.add("Anna.Data", "my notes\r\n");
        zip.add("Default.bmp", body);
        QTest::newRow("item data of other content") << zip.bytes() << int(T::MsgEntryNotOfDoll) << "Anna.Data" << small;
    }
    {
        ZipByHand zip;
        zip.add("Anna.Project", "hello\r\n" + project);
        zip.add("Anna.Data", data);
        zip.add("Default.bmp", body);
        QTest::newRow("a project file of other content") << zip.bytes() << int(T::MsgEntryNotOfDoll) << "Anna.Project" << small;
    }
    {
        ZipByHand zip;
        zip.add("Anna.Project", project);
        zip.add("Anna.Data", data);
        zip.add("Default.bmp", "BM no picture");
        QTest::newRow("a body picture that is none") << zip.bytes() << int(T::MsgEntryNotOfDoll) << "Default.bmp" << small;
    }
    {
        ZipByHand zip;
        zip.add("Anna.Project", project);
        zip.add("Anna.Data", data);
        // Per the row name, bitmap bytes whose header claims 60000 x 60000 pixels.
        zip.add("Default.bmp", hugeBitmapHeader(60000, 60000));
        QTest::newRow("a body picture claiming 60000 x 60000 pixels") << zip.bytes() << int(T::MsgEntryNotOfDoll) << "Default.bmp" << small;
    }
    {
        ZipByHand zip;
        // The project file names its item data by a Windows path. The refusal reports that name as
        // the file writes it, backslashes kept, unlike the entry names at the top.
        zip.add("Anna.Project", annaProject("Default.bmp", "..\\outside\\victim.Data"));
        zip.add("Anna.Data", data);
        zip.add("Default.bmp", body);
        QTest::newRow("the item data named by a path") << zip.bytes() << int(T::MsgEntryNotPlainName) << "..\\outside\\victim.Data" << small;
    }
    {
        ZipByHand zip;
        zip.add("Anna.Project", annaProject("Anna.Outfit"));
        zip.add("Anna.Data", data);
        zip.add("Anna.Outfit", "");
        QTest::newRow("the outfits named as body picture") << zip.bytes() << int(T::MsgEntryNotOfDoll) << "Anna.Outfit" << small;
    }
    {
        ZipByHand zip;
        // A 16-character project name, one more than proposedNameIsFree allows any name it
        // proposes.
        zip.add("Sixteen letters!.Project", project);
        QTest::newRow("a project name too long") << zip.bytes() << int(T::MsgEntryNotOfDoll) << "Sixteen letters!.Project" << small;
    }
    // Inputs that are not archives at all are refused under the archive name.
    QTest::newRow("no archive") << QByteArray("PK\x03\x04 and nothing after") << int(T::MsgEntryNotOfDoll) << "Anna.zip" << small;
    QTest::newRow("a picture, not an archive") << body << int(T::MsgEntryNotOfDoll) << "Anna.zip" << small;
    QTest::newRow("an empty archive") << ZipByHand().bytes() << int(T::MsgEntryNotOfDoll) << "Anna.zip" << small;
}

// A file in a separate temporary folder stands for anything outside the data folder. Both folders'
// entry states are compared afterwards, so nothing may be written in or beside the data folder.
void ShareTest::hostileArchiveRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, text);
    QFETCH(QString, entry);
    QFETCH(qint64, mostUnpacked);

    QTemporaryDir outside;
    QFile victim(outside.filePath("victim.txt"));
    QVERIFY(victim.open(QIODevice::WriteOnly) && victim.write("mine\n") == 5);
    victim.close();
    DataFolderFixture folder;
    WorkingFiles::useJournal(folder.path(WorkingFiles::kJournalName));
    const auto folderBefore = entryStates(folder.path());
    const auto outsideBefore = entryStates(outside.path());

    SharedDoll::Refusal refusal;
    DollArchive::Contents counts;
    const SharedDoll::Doll doll = opened(archive, &refusal, &counts);
    // An archive that was not refused is fed into an addition, which must fail. The folder
    // comparisons then show whether anything got written, while the refusal checks below fail the
    // row in any case.
    if (!refusal) {
        // Had it passed, it would have gone in: the folders show it.
        const DollImport::Added added = DollImport::add(DollImport::plan("", doll, doll.project), "");
        QVERIFY(!added.result.ok);
    }
    QCOMPARE(int(refusal.text), text);
    QCOMPARE(refusal.entry, entry);
    QVERIFY(!refusal.detail.isEmpty());
    // Bounds the unpacked bytes, so a bomb is refused without being inflated.
    QVERIFY2(counts.unpacked <= mostUnpacked, qPrintable(QString::number(counts.unpacked)));
    // Read through its central directory first: some bytes twice, no more.
    QVERIFY2(counts.packedRead <= 2 * archive.size() + (64 << 10), qPrintable(QString::number(counts.packedRead)));
    QCOMPARE(entryStates(folder.path()), folderBefore);
    QCOMPARE(entryStates(outside.path()), outsideBefore);
    WorkingFiles::useJournal(QString());
}

void ShareTest::proposedNameIsFree_data()
{
    // Each row gives the files already in the Projects folder, the project name, whether it counts
    // as taken, and the name proposed.
    QTest::addColumn<QStringList>("there");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("its project file there") << QStringList{"Anna.Project"} << "Anna" << true << "Anna 2";
    QTest::newRow("only its item data there, in other letters") << QStringList{"ANNA.data"} << "Anna" << true << "Anna 2";
    QTest::newRow("only its side file there") << QStringList{"Anna.Extras"} << "Anna" << true << "Anna 2";
    QTest::newRow("the next name taken too") << QStringList{"Anna.Project", "Anna 2.Outfit"} << "Anna" << true << "Anna 3";
    // Fifteen letters plus " 2" would exceed 15, so the name is cut to 13 letters first: 13 + 2 =
    // 15.
    QTest::newRow("fifteen letters cut to make room") << QStringList{"ABCDEFGHIJKLMNO.Project"} << "ABCDEFGHIJKLMNO"
                                                     << true << "ABCDEFGHIJKLM 2";
    // Cut to 13 characters, the name "Twelve chars " ends in a blank, which is dropped before " 2"
    // is added, giving 14 characters.
    QTest::newRow("no blank left before the number") << QStringList{"Twelve chars Xy.Project"} << "Twelve chars Xy"
                                                    << true << "Twelve chars 2";
    // Even for a free name, proposeName gives "Anna 2", so it never returns the name it is given.
    QTest::newRow("free") << QStringList{"Bea.Project"} << "Anna" << false << "Anna 2";
}

// The proposed name must be at most 15 characters and must itself be free.
void ShareTest::proposedNameIsFree()
{
    QFETCH(QStringList, there);
    QFETCH(QString, project);
    QFETCH(bool, taken);
    QFETCH(QString, proposed);
    DataFolderFixture folder;
    for (const QString& name : there)
        folder.write("Projects/" + name, "");
    QCOMPARE(DollImport::nameTaken("", project), taken);
    const QString name = DollImport::proposeName("", project);
    QCOMPARE(name, proposed);
    QVERIFY(name.size() <= 15);
    QVERIFY(!DollImport::nameTaken("", name));
}

// A file the user replaced since the addition stays: undo takes out only
// the very files written.
void ShareTest::undoTakesOnlyTheFilesWritten()
{
    QByteArray archiveBytes;
    {
        DataFolderFixture folder;
        layAnna(folder);
        FileAccess::Result gathered;
        archiveBytes = shared(ProjectShare::gather("", "Anna", &gathered));
        QVERIFY(gathered);
    }
    DataFolderFixture folder;
    SharedDoll::Refusal refusal;
    const DollImport::Added added = DollImport::add(DollImport::plan("", opened(archiveBytes, &refusal), "Anna"), "");
    QVERIFY(added.result);
    // Another file in its place (made while the first is there: an inode of its own).
    folder.write("Projects/Mine.txt", crlfLines({"OUTFIT: Mine"}));
    QVERIFY(QFile::remove(folder.path("Projects/Anna.Outfit")));
    QVERIFY(QFile::rename(folder.path("Projects/Mine.txt"), folder.path("Projects/Anna.Outfit")));
    QStringList kept;
    QVERIFY(DollImport::undo(added.written, &kept));
    // Undo reports the replaced file as kept, leaves its content alone, and removes the other four
    // project files.
    QCOMPARE(kept, QStringList{"Projects/Anna.Outfit"});
    QCOMPARE(folder.read("Projects/Anna.Outfit"), crlfLines({"OUTFIT: Mine"}));
    for (const char* gone : {"Anna.Project", "Anna.Data", "Anna.Table", "Anna.Extras"})
        QVERIFY2(!folder.exists(QStringLiteral("Projects/") + QLatin1String(gone)), gone);
}

// A file that takes one of the names between the plan and the writing
// stays as it is, and nothing of the doll is left.
void ShareTest::addingNeverReplaces()
{
    // A file of the same name in other letters appears after the plan is made. The addition must
    // then fail naming it, write nothing, and leave the folder as it was with that file in it.
    QByteArray archiveBytes;
    {
        DataFolderFixture folder;
        layAnna(folder);
        FileAccess::Result gathered;
        archiveBytes = shared(ProjectShare::gather("", "Anna", &gathered));
    }
    DataFolderFixture folder;
    WorkingFiles::useJournal(folder.path(WorkingFiles::kJournalName));
    SharedDoll::Refusal refusal;
    const DollImport::Plan plan = DollImport::plan("", opened(archiveBytes, &refusal), "Anna");
    QVERIFY(plan);
    folder.write("Projects/ANNA.table", "mine");
    const Snapshot before = snapshot(folder.path());
    const DollImport::Added added = DollImport::add(plan, "");
    QVERIFY(!added.result.ok);
    QVERIFY2(added.result.error.contains("ANNA.table"), qPrintable(added.result.error));
    QVERIFY(added.written.isEmpty());
    QVERIFY(sameFiles(snapshot(folder.path()), before));
    WorkingFiles::useJournal(QString());
}

// A kill before any file step of the addition: the next start's sweep
// leaves the folder as it was, nothing of the doll in it; only an addition
// that ran to its end stays, whole.
void ShareTest::killedAdditionSweptAtTheNextStart()
{
    // The project names its own body picture, Anna.bmp, in place of Default.bmp.
    QByteArray archiveBytes;
    {
        DataFolderFixture folder;
        layAnna(folder);
        folder.writeBitmap("Projects/Anna.bmp", QSize(20, 45), qRgb(10, 200, 90));
        folder.write("Projects/Anna.Project", annaProject("Anna.bmp"));
        FileAccess::Result gathered;
        archiveBytes = shared(ProjectShare::gather("", "Anna", &gathered));
        QVERIFY(gathered);
    }
    SharedDoll::Refusal refusal;
    const SharedDoll::Doll doll = opened(archiveBytes, &refusal);
    QVERIFY(!refusal);
    // The first run counts the steps.
    int steps = 0;
    {
        DataFolderFixture folder;
        WorkingFiles::useJournal(Leftovers::journalOf(folder.path()));
        // The hook only counts: ++steps < 0 is never true, so no step fails and the addition runs
        // to its end.
        FileAccess::setFaultHook([&steps](FileAccess::Step, const QString&) { return ++steps < 0; });
        QVERIFY(DollImport::add(DollImport::plan("", doll, "Anna"), "").result);
        FileAccess::setFaultHook({});
        WorkingFiles::useJournal(QString());
        QVERIFY(steps > 10);
    }
    // Every step from 1 to steps is killed once. At steps + 1 the hook never fires, so that pass
    // is a complete addition.
    for (int killAt = 1; killAt <= steps + 1; ++killAt) {
        DataFolderFixture folder;
        WorkingFiles::useJournal(Leftovers::journalOf(folder.path()));
        const Snapshot before = snapshot(folder.path());
        const DollImport::Plan plan = DollImport::plan("", doll, "Anna");
        QVERIFY(plan);
        // The child runs the addition and exits at the chosen step. _exit skips atexit handlers
        // and static destructors, so the child does not tidy anything up on the way out.
        const pid_t child = ::fork();
        if (child == 0) {
            int step = 0;
            FileAccess::setFaultHook([&step, killAt](FileAccess::Step, const QString&) {
                if (++step == killAt)
                    ::_exit(0);
                return false;
            });
            DollImport::add(plan, "");
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The parent turns the journal off and then sweeps the folder, as the next start of the
        // program would.
        WorkingFiles::useJournal(QString());
        Leftovers::sweep(folder.path());
        const Snapshot now = snapshot(folder.path());
        // After any kill the sweep must restore the folder exactly. After the full run exactly the
        // planned files must be added, each with its planned bytes.
        if (killAt <= steps) {
            QVERIFY2(sameFiles(now, before), qPrintable(QStringLiteral("killed before step %1").arg(killAt)));
        } else {
            QCOMPARE(now.size(), before.size() + plan.files.size());
            for (const DollImport::PlannedFile& file : plan.files)
                QCOMPARE(now.value("Projects/" + file.name), file.bytes);
        }
    }
}

// What sharing will not take: files reached through a link, no regular
// file, a file of the wrong kind, a missing body picture; each failure
// names the file.
void ShareTest::sharingRefusesWhatIsNotTheProgramsOwn_data()
{
    // change holds an action and a file name separated by a blank; named is the path the error
    // must start with.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    QTest::newRow("item data a link") << "link Anna.Data" << "Projects/Anna.Data";
    QTest::newRow("outfits a folder") << "folder Anna.Outfit" << "Projects/Anna.Outfit";
    QTest::newRow("item data of other content") << "notes Anna.Data" << "Projects/Anna.Data";
    QTest::newRow("body picture missing") << "remove Default.bmp" << "Projects/Default.bmp";
    QTest::newRow("project file missing") << "remove Anna.Project" << "Projects/Anna.Project";
}

void ShareTest::sharingRefusesWhatIsNotTheProgramsOwn()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    DataFolderFixture folder;
    layAnna(folder);
    // Splits change into the action word and the file, which is taken relative to the data folder.
    const QString what = change.section(' ', 0, 0), file = "Projects/" + change.section(' ', 1);
    // Moves the real bytes to outside.Data in the data folder and puts a symbolic link in place of
    // the file.
    if (what == "link") {
        folder.write("outside.Data", folder.read(file));
        folder.remove(file);
        QVERIFY(QFile::link(folder.path("outside.Data"), folder.path(file)));
    } else if (what == "folder") {
        folder.remove(file);
        QVERIFY(QDir(folder.path()).mkpath(file));
    } else if (what == "notes") {
        folder.write(file, "my notes\r\n");
    } else {
        folder.remove(file);
    }
    FileAccess::Result gathered;
    const SharedDoll::Doll doll = ProjectShare::gather("", "Anna", &gathered);
    QVERIFY(!gathered.ok);
    QVERIFY(doll.files.isEmpty());
    // The error must start with the offending file's path, relative to the data folder.
    QVERIFY2(gathered.error.startsWith(named), qPrintable(gathered.error));
}

// The archive file is written whole through its working copy, over an
// older one, and opens as the doll.
void ShareTest::sharedFileWrittenWhole()
{
    // An older Anna.zip is present first, so the share must replace it. Afterwards only Anna.zip
    // may be in the folder, with no working copy left.
    DataFolderFixture folder;
    layAnna(folder);
    QTemporaryDir documents;
    const QString path = documents.filePath("Anna.zip");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
    old.close();
    QVERIFY(ProjectShare::shareTo("", "Anna", path));
    QCOMPARE(QDir(documents.path()).entryList(QDir::Files), QStringList{"Anna.zip"});
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    SharedDoll::Refusal refusal;
    const SharedDoll::Doll doll = DollArchive::open(written, "Anna.zip", &refusal);
    QVERIFY(!refusal);
    QStringList names;
    for (const SharedDoll::File& file : doll.files) {
        names.append(file.name);
        QCOMPARE(file.bytes, folder.read("Projects/" + file.name));
    }
    // The archive holds the project files in this order, with the body picture last.
    QCOMPARE(names, (QStringList{"Anna.Project", "Anna.Data", "Anna.Table", "Anna.Outfit", "Anna.Extras", "Default.bmp"}));

    // A failing write leaves the older file as it was.
    QFile::remove(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
    old.close();
    // Every Write step fails, so the working copy cannot be written. The older archive must then
    // survive untouched, and the error must name the path.
    FileAccess::setFaultHook([](FileAccess::Step step, const QString&) { return step == FileAccess::Step::Write; });
    const FileAccess::Result failed = ProjectShare::shareTo("", "Anna", path);
    FileAccess::setFaultHook({});
    QVERIFY(!failed.ok);
    QVERIFY2(failed.error.contains(path), qPrintable(failed.error));
    QCOMPARE(QDir(documents.path()).entryList(QDir::Files), QStringList{"Anna.zip"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older"));
}

QTEST_MAIN(ShareTest)
#include "tst_share.moc"

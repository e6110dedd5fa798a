// Renaming a wardrobe item and copying it to another project, below the
// window: the rewrites that give an item's heading and the outfit entries
// that name it the new name, every other byte kept, and the record taken
// out of the item data file byte for byte as stored.
#include "TestSupport.h"
#include "formats/dressing/OutfitFile.h"
#include "formats/wardrobe/ItemRewrite.h"

#include <QBuffer>
#include <QtTest>

namespace {

const QByteArray kEndLine = "-------------- END ------------------";

// A record with its lines ended by end; endLine false leaves out its end line.
QByteArray record(const QByteArray& name, const QByteArray& end = "\r\n", bool endLine = true)
{
    QByteArray bytes = "ITEM: " + name + end + QByteArray(38, '-') + end + " 20 " + end + " 40 " + end + " 1 " + end +
                       QByteArray(38, '-') + end + " 255  0  0 " + end + " 16711680  1  0 " + end;
    return endLine ? bytes + kEndLine + end : bytes;
}

// The outfit file of the cases: the sun hat worn in two outfits, named by
// an outfit's heading and by a line before the first outfit, which belongs
// to none; its last line has no line end.
const QByteArray kOutfits =
    crlfLines({"Sun hat", "OUTFIT: Beach", "Sun hat", "Red shoes", "OUTFIT: Sun hat", "Striped top"}) + "Sun hat";
const QByteArray kOutfitsRenamed =
    crlfLines({"Sun hat", "OUTFIT: Beach", "Straw hat", "Red shoes", "OUTFIT: Sun hat", "Striped top"}) + "Straw hat";

}  // namespace

class RenamingTest : public QObject {
    Q_OBJECT
private slots:
    void renamedHeadingAloneChanges_data();
    void renamedHeadingAloneChanges();
    void recordTakenAsStored_data();
    void recordTakenAsStored();
};

void RenamingTest::renamedHeadingAloneChanges_data()
{
    QTest::addColumn<bool>("outfits");  // the outfit file's rewrite, else the item data file's
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray lines = record("Skirt") + record("Hat") + record("Belt");
    QTest::newRow("an item among others")
        << false << lines << record("Skirt") + record("Straw hat") + record("Belt");
    QTest::newRow("lines ended by a line feed alone, or a carriage return alone")
        << false << record("Skirt", "\n") + record("Hat", "\r") << record("Skirt", "\n") + record("Straw hat", "\r");
    QTest::newRow("a heading on the last line, without its end")
        << false << record("Skirt") + "ITEM: Hat" << record("Skirt") + "ITEM: Straw hat";
    QTest::newRow("two records of the name, each renamed")
        << false << record("Hat") + record("Skirt") + record("Hat") << record("Straw hat") + record("Skirt") + record("Straw hat");
    QTest::newRow("a heading in other letters, or with a blank more, stays")
        << false << record("hat") + record("Hat ") << record("hat") + record("Hat ");
    // The reader takes a line no longer than a megabyte; this one goes on as it is.
    const QByteArray damaged = QByteArray(3 << 20, 'x') + "\r\n";
    QTest::newRow("a damaged line of megabytes") << false << damaged + record("Hat") << damaged + record("Straw hat");

    QTest::newRow("outfit entries, not the headings or lines before the first outfit")
        << true << QByteArray(kOutfits).replace("Sun hat", "Hat") << QByteArray(kOutfitsRenamed).replace("Sun hat", "Hat");
    QTest::newRow("outfit entries in other letters stay")
        << true << crlfLines({"OUTFIT: A", "hat", "HAT", "Hat"}) << crlfLines({"OUTFIT: A", "hat", "HAT", "Straw hat"});
}

// Only the lines naming the item change, to the new name, with their own
// line ends; every other byte stays.
void RenamingTest::renamedHeadingAloneChanges()
{
    QFETCH(bool, outfits);
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, expected);
    QByteArray written;
    QBuffer in(&old), out(&written);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(outfits ? OutfitFile::copyRenamed(in, out, "Hat", "Straw hat")
                    : ItemRewrite::copyRenamed(in, out, "ITEM: Hat", "ITEM: Straw hat"));
    QVERIFY(written == expected);
}

void RenamingTest::recordTakenAsStored_data()
{
    QTest::addColumn<QByteArray>("before");  // the lines before the record
    QTest::addColumn<QByteArray>("wanted");  // the record
    QTest::addColumn<QByteArray>("after");   // the lines after it
    QTest::addColumn<bool>("found");

    QTest::newRow("a record among others") << record("Skirt") << record("Hat") << record("Belt") << true;
    QTest::newRow("the last record, its end line without a line end")
        << record("Skirt") << record("Hat").chopped(2) << QByteArray() << true;
    QTest::newRow("lines ended by a line feed alone") << record("Skirt", "\n") << record("Hat", "\n") << QByteArray() << true;
    QTest::newRow("a record without its end line, up to the next heading")
        << QByteArray() << record("Hat", "\r\n", false) << record("Belt") << true;
    QTest::newRow("a record without its end line, to the end of the file")
        << record("Skirt") << record("Hat", "\r\n", false) << QByteArray() << true;
    QTest::newRow("another line where the record should begin") << record("Skirt") << QByteArray() << record("Belt") << false;
}

void RenamingTest::recordTakenAsStored()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, wanted);
    QFETCH(QByteArray, after);
    QFETCH(bool, found);
    QByteArray data = before + wanted + after;
    QByteArray taken;
    QBuffer in(&data), out(&taken);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(in.seek(before.size()));
    QCOMPARE(ItemRewrite::copyRecord(in, out, "ITEM: Hat"), found);
    if (found)
        QCOMPARE(taken, wanted);
}

QTEST_MAIN(RenamingTest)
#include "tst_renaming.moc"

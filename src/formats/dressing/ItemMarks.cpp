/*
 * Keeps each item's marks (behind, kind) and reads and writes them as a side file. read caps the
 * input at kMaxFileBytes and checks the first line. BlockReader then walks marker and value line
 * pairs, gathering marks and collecting damage messages instead of failing. bytes writes the same
 * layout back in CR LF lines. load and save wrap read and bytes with FileAccess. setMarks is the
 * gate every change passes: it refuses names canMark rejects and drops an item whose marks are
 * empty.
 */
#include "formats/dressing/ItemMarks.h"

#include "formats/dressing/OutfitFile.h"
#include "formats/files/NameRule.h"
#include "formats/project/ProjectFolder.h"
#include "formats/text/BoundedReader.h"
#include "formats/text/Cp1252.h"
#include "formats/text/LineReader.h"

#include <QFile>
#include <QSet>

namespace {

// Every written line ends in CR LF.
QByteArray lineBytes(QByteArrayView line) { return line.toByteArray() + "\r\n"; }

// A lone "#" is too short to be a marker; "##" already counts as one.
bool isMarkerShape(QByteArrayView line) { return line.size() >= 2 && line.front() == '#' && line.back() == '#'; }

// Reads the blocks of a side file after its first line.
class BlockReader {
public:
    BlockReader(LineReader& reader, ItemMarks::Reading& reading) : reader_(reader), reading_(reading) {}

    void readAll()
    {
        // Reading stops once full_ is set by an item beyond kMaxItems.
        while (!reader_.atEnd() && !full_) {
            const QByteArray line = reader_.readLineBytes();
            const qint64 number = reader_.lineCount();
            // Blank lines are passed over without complaint.
            if (line.isEmpty())
                continue;
            if (line == ItemMarks::kItemMarker)
                beginBlock(number);
            else if (line == ItemMarks::kBehindMarker)
                takeValue(line, number, [this](const QByteArray& value, qint64 at) { takeBehind(value, at); });
            else if (line == ItemMarks::kKindMarker)
                takeValue(line, number, [this](const QByteArray& value, qint64 at) { takeKind(value, at); });
            else if (isMarkerShape(line))
                takeValue(line, number, [this, line](const QByteArray&, qint64 at) {
                    damage(at - 1, QStringLiteral("the marker %1 is unknown").arg(Cp1252::decode(line)));
                });
            else
                damage(number, QStringLiteral("the line stands outside any marker"));
        }
        if (reader_.overlongLines() > 0)
            reading_.damage.append(QStringLiteral("%1 lines longer than any the program writes were passed over")
                                       .arg(reader_.overlongLines()));
    }

private:
    void damage(qint64 line, const QString& what) { reading_.damage.append(QStringLiteral("line %1: %2").arg(line).arg(what)); }

    // Hands the value line after the marker on line number to take, or
    // tells that there is none.
    template <class Take>
    void takeValue(const QByteArray& marker, qint64 number, Take&& take)
    {
        // A marker on the last line has no value.
        if (reader_.atEnd()) {
            damage(number, QStringLiteral("%1 has no value line").arg(Cp1252::decode(marker)));
            return;
        }
        // The next line is taken as the value whatever it holds, even another marker.
        const QByteArray value = reader_.readLineBytes();
        // After reading, lineCount is the value's own line number.
        take(value, reader_.lineCount());
    }

    void beginBlock(qint64 number)
    {
        // Cleared first so that marks after a refused or failed block never land on the previous
        // item.
        item_.reset();
        takeValue(ItemMarks::kItemMarker, number, [this](const QByteArray& value, qint64 at) {
            const QString name = Cp1252::decode(value);
            if (!ItemMarks::canMark(name)) {
                damage(at, QStringLiteral("no item can be named \"%1\"; its marks were passed over").arg(name));
                // Marks of this block are then dropped quietly, instead of each being reported as
                // standing before the first item.
                blockRefused_ = true;
                return;
            }
            blockRefused_ = false;
            // A repeated name reuses its entry; each later mark overwrites only its own field.
            if (seen_.contains(name)) {
                damage(at, QStringLiteral("the item \"%1\" has a second block; its later marks count").arg(name));
            } else if (seen_.size() == ItemMarks::kMaxItems) {
                damage(at, QStringLiteral("more items than a wardrobe holds; the rest was not read"));
                full_ = true;
                return;
            }
            seen_.insert(name);
            item_ = name;
        });
    }

    // Whether a mark on line at has an item to belong to; a mark in a
    // refused block was told with its block.
    bool inBlock(qint64 at)
    {
        if (item_)
            return true;
        if (!blockRefused_)
            damage(at - 1, QStringLiteral("a mark stands before the first item"));
        return false;
    }

    void takeBehind(const QByteArray& value, qint64 at)
    {
        if (!inBlock(at))
            return;
        // Only exactly "1" or "0" is accepted; " 1" or "true" is damage.
        if (value != "1" && value != "0")
            return damage(at, QStringLiteral("\"%1\" is neither 1 nor 0").arg(Cp1252::decode(value)));
        // Read, change and store, so that a kind set earlier for the item is kept.
        ItemMarks::Marks marks = reading_.marks.marksOf(*item_);
        marks.behind = value == "1";
        reading_.marks.setMarks(*item_, marks);
    }

    void takeKind(const QByteArray& value, qint64 at)
    {
        if (!inBlock(at))
            return;
        const std::optional<ItemKind> kind = ItemKinds::fromKeyword(value);
        if (!kind)
            return damage(at, QStringLiteral("\"%1\" is no kind").arg(Cp1252::decode(value)));
        reading_.marks.setKind(*item_, *kind);
    }

    LineReader& reader_;
    ItemMarks::Reading& reading_;
    std::optional<QString> item_;
    bool blockRefused_ = false;
    bool full_ = false;
    QSet<QString> seen_;
};

}  // namespace

bool ItemMarks::canMark(const QString& name)
{
    // Refused: empty or over-long names, names NameRule rejects, names with characters outside
    // CP1252, and names starting with OutfitFile's heading word.
    if (name.isEmpty() || name.size() > kMaxNameLength || NameRule::listName(name) != NameRule::Problem::None ||
        !Cp1252::canEncode(name) || name.startsWith(QLatin1String(OutfitFile::kHeadingWord)))
        return false;
    // Control characters such as a line break are refused, since each name is written as a single
    // line.
    for (QChar ch : name)
        if (ch.category() == QChar::Other_Control)
            return false;
    return true;
}

bool ItemMarks::setMarks(const QString& item, const Marks& marks)
{
    if (!canMark(item))
        return false;
    // Empty marks are not kept, so they never reach the file as an empty block.
    if (marks.isEmpty())
        marks_.remove(item);
    else
        marks_.insert(item, marks);
    return true;
}

bool ItemMarks::setBehind(const QString& item, bool behind)
{
    Marks marks = marksOf(item);
    marks.behind = behind;
    return setMarks(item, marks);
}

bool ItemMarks::setKind(const QString& item, ItemKind kind)
{
    Marks marks = marksOf(item);
    marks.kind = kind;
    return setMarks(item, marks);
}

void ItemMarks::rename(const QString& from, const QString& to)
{
    // from's marks move to to and replace any that to had.
    const Marks marks = marks_.take(from);
    marks_.remove(to);
    setMarks(to, marks);
}

void ItemMarks::drop(const QString& item) { marks_.remove(item); }

void ItemMarks::copyItemTo(const QString& item, ItemMarks& other, const QString& asName) const
{
    // Dropped first so that asName's old marks go even when setMarks refuses the name.
    other.drop(asName);
    other.setMarks(asName, marksOf(item));
}

ItemMarks::Reading ItemMarks::read(QIODevice& in)
{
    Reading reading;
    BoundedReader bounded(in, kMaxFileBytes);
    LineReader reader(bounded);
    // Empty input gives an empty reading that is not foreign.
    if (reader.atEnd())
        return reading;
    // The first line must match the side file's first line exactly; otherwise nothing more is
    // read.
    if (reader.readLineView() != QByteArrayView(ProjectFolder::kExtrasFirstLine)) {
        reading.foreign = true;
        return reading;
    }
    BlockReader(reader, reading).readAll();
    // Checked after reading, once the reader has hit the byte cap.
    if (bounded.clipped())
        reading.damage.append(QStringLiteral("the file is larger than any the program writes; only its first %1 bytes were read")
                                  .arg(kMaxFileBytes));
    return reading;
}

QByteArray ItemMarks::bytes() const
{
    QByteArray bytes = lineBytes(ProjectFolder::kExtrasFirstLine);
    for (auto entry = marks_.cbegin(); entry != marks_.cend(); ++entry) {
        bytes += lineBytes(kItemMarker) + lineBytes(Cp1252::encode(entry.key()));
        if (entry->behind)
            bytes += lineBytes(kBehindMarker) + lineBytes("1");
        if (entry->kind != ItemKind::None)
            bytes += lineBytes(kKindMarker) + lineBytes(ItemKinds::keyword(entry->kind));
    }
    return bytes;
}

ItemMarks::Loaded ItemMarks::load(const QString& name)
{
    Loaded loaded;
    // A missing file is no error: the default Loaded is returned with no marks.
    if (!FileAccess::isThere(FileAccess::resolvePath(name)))
        return loaded;
    QFile file;
    if (const FileAccess::Result opened = FileAccess::openForReading(file, name); !opened) {
        loaded.result = FileAccess::Result::failure(QStringLiteral("%1: %2").arg(FileAccess::resolvePath(name), opened.error));
        return loaded;
    }
    Reading reading = read(file);
    const QString path = FileAccess::resolvePath(name);
    // Read errors of the device are checked after reading, since read itself reports none.
    if (file.error() != QFileDevice::NoError) {
        loaded.result = FileAccess::Result::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return loaded;
    }
    if (reading.foreign) {
        loaded.result =
            FileAccess::Result::failure(QStringLiteral("%1 is not a file of item marks: it does not begin as one").arg(path));
        return loaded;
    }
    loaded.marks = std::move(reading.marks);
    loaded.damage = std::move(reading.damage);
    return loaded;
}

FileAccess::Result ItemMarks::save(const QString& name) const
{
    // With no marks and no file, nothing is written. An existing file is rewritten even when the
    // marks are empty, so that old marks do not return.
    if (isEmpty() && !FileAccess::isThere(FileAccess::resolvePath(name)))
        return FileAccess::Result::success();
    // The bytes go through a working file named name + kWorkingSuffix, with the Extras kind passed
    // along to replaceWith.
    return FileAccess::replaceWith(name, name + QLatin1String(FileAccess::kWorkingSuffix), bytes(),
                                   FileKind::Kind::Extras);
}

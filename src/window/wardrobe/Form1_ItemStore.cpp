// The item store of the current project: the wardrobe list, the item table
// and painting one stored item onto the figure.
#include "formats/files/FileAccess.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemRecord.h"
#include "formats/wardrobe/PixelLines.h"
#include "window/shell/Form1.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

constexpr int kMaxListedName = 100;

}  // namespace

QString Form1::WardrobePath() const { return ProjectFolder::path(State.BaseDir, State.WardrobeFile); }

// The item table is the project's own, whatever the data file is called;
// spelt as a new project's, so that one made here has the same name.
QString Form1::ItemTablePath() const
{
    return ProjectFolder::projectPath(State.BaseDir, State.ProjectBaseName, ProjectFolder::kTableExtension);
}

// Opens a file of the item store for reading. A missing file reads as an
// empty one; a file that is there but cannot be read is told in the window,
// since an empty list would look like a lost wardrobe.
bool Form1::OpenStoreFile(QFile& file, const QString& name)
{
    const FileAccess::Result opened = FileAccess::openForReading(file, name);
    const QString path = FileAccess::resolvePath(name);
    if (!opened && FileAccess::isThere(path))
        messages_->report(MsgFileUnreadable, path + QStringLiteral(": ") + opened.error);
    return opened.ok;
}

// The index of the item data file of the given name: the one kept when the
// file is still the file indexed, else made by one pass over it. Null when
// the file is there but cannot be read; a missing file has an empty index.
const ItemIndex* Form1::StoreIndex(const QString& name)
{
    static const ItemIndex kEmpty;
    if (name.isEmpty())
        return &kEmpty;
    // The name comes from the project file: only a file of the project
    // folder is read.
    if (!FileAccess::isPlainName(name)) {
        messages_->report(MsgNotAPlainName, QLatin1String(ProjectFile::kWardrobeMarker) + QStringLiteral(": ") + name);
        return &kEmpty;
    }
    const QString path = FileAccess::resolvePath(ProjectFolder::path(State.BaseDir, name));
    if (const ItemIndex* kept = storeIndex_.find(path))
        return kept;
    // Stamped before reading: a change made while it is read shows next time.
    const ItemIndexCache::Stamp stamp = ItemIndexCache::stampOf(path);
    QFile data;
    if (!OpenStoreFile(data, ProjectFolder::path(State.BaseDir, name)))
        return FileAccess::isThere(path) ? nullptr : &kEmpty;
    ItemIndex index;
    if (!ItemIndex::scan(data, index)) {
        messages_->report(MsgFileUnreadable, path + QStringLiteral(": ") + data.errorString());
        return nullptr;
    }
    return storeIndex_.keep(path, stamp, std::move(index));
}

// Rewrites the item data file through copy and keeps the index of the
// bytes written, so that the list and the table that follow a change of
// the wardrobe need no further pass over the file.
FileAccess::Result Form1::RewriteStore(const QString& name, const QString& tempName,
                                       const FileAccess::CopyFunction& copy, FileKind::Kind kind)
{
    // An item data file named by a path in the project file is never
    // written: the wardrobe shows empty and nothing can be stored.
    if (!FileAccess::isPlainName(State.WardrobeFile))
        return FileAccess::Result::failure(messages_->addedText(MsgWardrobeNotWritable) + QStringLiteral(" #WARDROBE#: ") +
                                           State.WardrobeFile);
    // A line longer than any the program reads would not be copied as it
    // stands: a file that holds one is left as it is.
    if (const ItemIndex* index = StoreIndex(State.WardrobeFile); index && index->overlong())
        return FileAccess::Result::failure(FileAccess::resolvePath(name) + QStringLiteral(": ") +
                                           messages_->addedText(MsgWardrobeCut));
    ItemIndex::Builder builder;
    const FileAccess::Result result = FileAccess::rewriteThrough(
        name, tempName,
        [&](QIODevice& in, QIODevice& out) {
            IndexingWriter indexed(out, builder);
            return copy(in, indexed);
        },
        kind);
    if (result) {
        const QString path = FileAccess::resolvePath(name);
        storeIndex_.keep(path, ItemIndexCache::stampOf(path), builder.finish());
    }
    return result;
}

// Lists every heading of the item data file with its line number. The
// table is written whole and then put in place, so a failure leaves the old
// table, which painting can do without. It indexes the file the wardrobe
// is painted from, whatever its name; the table keeps the project's name.
void Form1::RebuildItemTable()
{
    State.ItemLineNumber = 0;
    // A project file without a data file's name leaves nothing to index;
    // the table stays as it is.
    if (State.WardrobeFile.isEmpty())
        return;
    // A table made from a file that could not be read would lose every entry.
    const ItemIndex* index = StoreIndex(State.WardrobeFile);
    if (!index)
        return;
    const QByteArray table = index->table();
    State.ItemLineNumber = int(qMin<qint64>(index->lineCount(), std::numeric_limits<int>::max()));
    const QString tableName = ItemTablePath();
    QByteArray old;
    if (FileAccess::readAll(tableName, old) && old == table)
        return;
    const FileAccess::Result written = FileAccess::replaceWith(
        tableName, tableName + QLatin1String(FileAccess::kWorkingSuffix), table, FileKind::Kind::ItemTable);
    if (!written)
        messages_->report(MsgItemTableNotSaved, written.error);
}

void Form1::FillWardrobeList()
{
    Wardrobe->Clear();
    if (const ItemIndex* index = StoreIndex(State.WardrobeFile)) {
        for (const ItemIndex::Heading& heading : index->headings())
            Wardrobe->AddItem(heading.text.mid(sizeof(ItemFormat::kHeadingPrefix) - 1, kMaxListedName));
        if (index->cut())
            messages_->report(MsgWardrobeCut, FileAccess::resolvePath(WardrobePath()));
    }
    FillOutfitList();
}

// The line number of CurrentItemName's heading by the item table, or -1.
void Form1::LocateItem()
{
    State.ItemLineNumber =
        itemLayers_->tableLineOf(QLatin1String(ItemFormat::kHeadingPrefix) + State.CurrentItemName);
}

// Paints CurrentItemName over what BodyPic shows, moved by the shifts. The
// table says where to start looking, two lines before the heading it
// names; the search goes on from there to the end of the file, so a
// missing or stale table only makes it start earlier or find nothing. The
// index of the file tells where the first matching heading from there on
// stands, so only the item's own lines are read.
void Form1::DrawItem()
{
    LocateItem();
    const qint64 start = State.ItemLineNumber;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ItemIndex* index = StoreIndex(State.WardrobeFile);
        if (!index || DrawIndexedItem(*index, start))
            return;
        // The heading is not where the index says: the file was changed
        // without its size or times telling it. It is indexed again.
        storeIndex_.forget();
    }
}

// False when the index does not fit the file.
bool Form1::DrawIndexedItem(const ItemIndex& index, qint64 start)
{
    const qint64 skipped = qBound<qint64>(0, start - 3, index.lineCount());
    const QString heading = QLatin1String(ItemFormat::kHeadingPrefix) + State.CurrentItemName;
    const ItemIndex::Heading* found = index.find(heading, skipped + 1);
    if (!found) {
        // The search read every line from its start to the end of the file.
        if (skipped < index.lineCount())
            State.ItemHeadLine = index.lastLine();
        return true;
    }
    // While the worn list is painted, each item's layer is kept on the way,
    // for the hit test on the figure that may follow; an item worn again
    // is painted from the layer kept, without reading its record again.
    const bool keeping = itemLayers_->keeping();
    const QString key =
        keeping ? itemLayers_->layerKey(found->offset, heading, State.ItemShiftX, State.ItemShiftY) : QString();
    if (const ItemLayer::Layer* kept = keeping ? itemLayers_->kept(key) : nullptr) {
        State.ItemHeadLine = heading;
        State.OffsetX = kept->offsetX;
        State.OffsetY = kept->offsetY;
        State.ItemReserved = kept->reserved;
        BodyPic->pixels().paint(kept->pixels, kept->bounds);
        return true;
    }
    QFile data;
    if (!OpenStoreFile(data, WardrobePath()))
        return true;
    ItemRecord record;
    if (!record.open(data, found->offset, heading, index.extentOf(*found)))
        return false;
    State.ItemHeadLine = heading;
    State.OffsetX = record.header().offsetX;
    State.OffsetY = record.header().offsetY;
    State.ItemReserved = record.header().reserved;
    if (!keeping) {
        if (!PaintItemPixels(record, nullptr))
            messages_->showNamedMessage(MsgItemCut, State.CurrentItemName);
        return true;
    }
    ItemLayer::Builder layer(QSize(BodyPic->ScaleWidth(), BodyPic->ScaleHeight()), State.OffsetX, State.OffsetY,
                             State.ItemShiftX, State.ItemShiftY);
    const bool whole = PaintItemPixels(record, &layer);
    ItemLayer::Layer painted = layer.finish();
    painted.reserved = State.ItemReserved;
    painted.whole = whole;
    itemLayers_->keep(key, std::move(painted));
    if (!whole)
        messages_->showNamedMessage(MsgItemCut, State.CurrentItemName);
    return true;
}

// The pixel lines of one record, up to its end line. A pixel whose fields
// are not whole numbers, or whose colour is not a colour, is left out with
// the rest of its line; a heading ends a record that lacks its end line.
// False when the record held more than a record can, and was cut.
bool Form1::PaintItemPixels(ItemRecord& record, ItemLayer::Builder* layer)
{
    const qint64 dx = qint64(State.OffsetX) + State.ItemShiftX;
    const qint64 dy = qint64(State.OffsetY) + State.ItemShiftY;
    PictureBox::Pixels body = BodyPic->pixels();
    if (!layer) {
        return record.readPixels([&body, dx, dy](qint64 colour, qint64 x, qint64 y) {
            if (colour >= 0 && colour <= 0xFFFFFF)
                body.set(x + dx, y + dy, int(colour));
        });
    }
    return record.readPixels([&body, layer, dx, dy](qint64 colour, qint64 x, qint64 y) {
        if (colour >= 0 && colour <= 0xFFFFFF)
            body.set(x + dx, y + dy, int(colour));
        layer->set(colour, x, y);
    });
}

// A click in the wardrobe shows that item alone on the bare body.
void Form1::Wardrobe_Click()
{
    State.ItemShiftY = 0;
    State.ItemShiftX = 0;
    BodyPic->Cls();
    State.CurrentItemName = Wardrobe->List(Wardrobe->ListIndex());
    State.DressingMark = QStringLiteral("#");
    State.PictureMark = QStringLiteral("7");
    DrawItem();
    ChooseWardrobeItem();
}

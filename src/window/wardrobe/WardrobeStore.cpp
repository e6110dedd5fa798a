#include "window/wardrobe/WardrobeStore.h"

#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemRecord.h"
#include "formats/wardrobe/PixelLines.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/shell/MessageLine.h"

#include <QFile>

WardrobeStore::WardrobeStore(EditorState& state, PictureBox* bodyPic, MessageLine& messages,
                             std::function<void()> refresh)
    : State(state), BodyPic(bodyPic), messages_(messages), refresh_(std::move(refresh)), layers_(bodyPic, *this, *this)
{
}

QString WardrobeStore::dataFolder() const { return State.BaseDir; }

// The item data file the project file names: the one file the wardrobe is
// listed, painted, added to, changed and deleted from.
QString WardrobeStore::itemDataPath() const { return ProjectFolder::path(State.BaseDir, State.WardrobeFile); }

// The item table is the project's own, whatever the data file is called;
// spelt as a new project's, so that one made here has the same name.
QString WardrobeStore::itemTablePath() const
{
    return ProjectFolder::projectPath(State.BaseDir, State.ProjectBaseName, ProjectFolder::kTableExtension);
}

QString WardrobeStore::outfitPath() const
{
    return ProjectFolder::projectPath(State.BaseDir, State.ProjectBaseName, ProjectFolder::kOutfitExtension);
}

const ItemLayer::Layer* WardrobeStore::itemLayer(const QString& name, int dx, int dy)
{
    return layers_.itemLayerOf(name, dx, dy);
}

void WardrobeStore::refreshWardrobe() { refresh_(); }

const ItemIndex* WardrobeStore::itemIndex() { return indexOf(State.WardrobeFile); }

bool WardrobeStore::openItemData(QFile& file) { return openStoreFile(file, itemDataPath()); }

void WardrobeStore::forgetItemIndex() { index_.forget(); }

quint64 WardrobeStore::itemIndexGeneration() const { return index_.generation(); }

// A missing file reads as an empty one; a file that is there but cannot be
// read is told in the window, since an empty list would look like a lost
// wardrobe.
bool WardrobeStore::openStoreFile(QFile& file, const QString& name)
{
    const FileAccess::Result opened = FileAccess::openForReading(file, name);
    const QString path = FileAccess::resolvePath(name);
    if (!opened && FileAccess::isThere(path))
        messages_.report(Text::MsgFileUnreadable, path + QStringLiteral(": ") + opened.error);
    return opened.ok;
}

const ItemIndex* WardrobeStore::indexOf(const QString& name)
{
    static const ItemIndex kEmpty;
    if (name.isEmpty())
        return &kEmpty;
    // The name comes from the project file: only a file of the project
    // folder is read.
    if (!FileAccess::isPlainName(name)) {
        messages_.report(Text::MsgNotAPlainName,
                         QLatin1String(ProjectFile::kWardrobeMarker) + QStringLiteral(": ") + name);
        return &kEmpty;
    }
    const QString path = FileAccess::resolvePath(ProjectFolder::path(State.BaseDir, name));
    if (const ItemIndex* kept = index_.find(path))
        return kept;
    // Stamped before reading: a change made while it is read shows next time.
    const ItemIndexCache::Stamp stamp = ItemIndexCache::stampOf(path);
    QFile data;
    if (!openStoreFile(data, ProjectFolder::path(State.BaseDir, name)))
        return FileAccess::isThere(path) ? nullptr : &kEmpty;
    ItemIndex index;
    if (!ItemIndex::scan(data, index)) {
        messages_.report(Text::MsgFileUnreadable, path + QStringLiteral(": ") + data.errorString());
        return nullptr;
    }
    return index_.keep(path, stamp, std::move(index));
}

// The index of the bytes written is kept, so that the list and the table
// that follow a change of the wardrobe need no further pass over the file.
FileAccess::Result WardrobeStore::rewrite(const QString& name, const QString& tempName,
                                          const FileAccess::CopyFunction& copy, FileKind::Kind kind)
{
    // An item data file named by a path in the project file is never
    // written: the wardrobe shows empty and nothing can be stored.
    if (!FileAccess::isPlainName(State.WardrobeFile))
        return FileAccess::Result::failure(messages_.addedText(Text::MsgWardrobeNotWritable) +
                                           QStringLiteral(" #WARDROBE#: ") + State.WardrobeFile);
    // A line longer than any the program reads would not be copied as it
    // stands: a file that holds one is left as it is.
    if (const ItemIndex* index = indexOf(State.WardrobeFile); index && index->overlong())
        return FileAccess::Result::failure(FileAccess::resolvePath(name) + QStringLiteral(": ") +
                                           messages_.addedText(Text::MsgWardrobeCut));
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
        index_.keep(path, ItemIndexCache::stampOf(path), builder.finish());
    }
    return result;
}

bool WardrobeStore::readOutfits(QByteArray& bytes)
{
    const QString file = outfitPath();
    const FileAccess::Result read = FileAccess::readAll(file, bytes);
    if (!read && FileAccess::isThere(FileAccess::resolvePath(file)))
        messages_.report(Text::MsgFileUnreadable, FileAccess::resolvePath(file) + QStringLiteral(": ") + read.error);
    return read.ok;
}

bool WardrobeStore::paintItem(const ItemIndex& index, qint64 start)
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
    const bool keeping = layers_.keeping();
    const QString key =
        keeping ? layers_.layerKey(found->offset, heading, State.ItemShiftX, State.ItemShiftY) : QString();
    if (const ItemLayer::Layer* kept = keeping ? layers_.kept(key) : nullptr) {
        State.ItemHeadLine = heading;
        State.OffsetX = kept->offsetX;
        State.OffsetY = kept->offsetY;
        State.ItemReserved = kept->reserved;
        BodyPic->pixels().paint(kept->pixels, kept->bounds);
        return true;
    }
    QFile data;
    if (!openStoreFile(data, itemDataPath()))
        return true;
    ItemRecord record;
    if (!record.open(data, found->offset, heading, index.extentOf(*found)))
        return false;
    State.ItemHeadLine = heading;
    State.OffsetX = record.header().offsetX;
    State.OffsetY = record.header().offsetY;
    State.ItemReserved = record.header().reserved;
    if (!keeping) {
        if (!paintPixels(record, nullptr))
            messages_.showNamedMessage(Text::MsgItemCut, State.CurrentItemName);
        return true;
    }
    ItemLayer::Builder layer(QSize(BodyPic->ScaleWidth(), BodyPic->ScaleHeight()), State.OffsetX, State.OffsetY,
                             State.ItemShiftX, State.ItemShiftY);
    const bool whole = paintPixels(record, &layer);
    ItemLayer::Layer painted = layer.finish();
    painted.reserved = State.ItemReserved;
    painted.whole = whole;
    layers_.keep(key, std::move(painted));
    if (!whole)
        messages_.showNamedMessage(Text::MsgItemCut, State.CurrentItemName);
    return true;
}

// The pixel lines of one record, up to its end line. A pixel whose fields
// are not whole numbers, or whose colour is not a colour, is left out with
// the rest of its line; a heading ends a record that lacks its end line.
// False when the record held more than a record can, and was cut.
bool WardrobeStore::paintPixels(ItemRecord& record, ItemLayer::Builder* layer)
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

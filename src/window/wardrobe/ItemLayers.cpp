#include "window/wardrobe/ItemLayers.h"

#include "formats/files/FileAccess.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/PictureBox.h"

#include <QFile>

namespace {
// Enough for every item a large wardrobe shows at once, at a third of a
// megabyte each.
constexpr int kMaxKeptLayers = 96;
}  // namespace

ItemLayers::ItemLayers(PictureBox* bodyPic, WindowServices::ProjectFiles& files, WindowServices::ItemStore& store)
    : bodyPic_(bodyPic), files_(files), store_(store)
{
}

const ItemLayer::Layer* ItemLayers::itemLayerOf(const QString& name, int dx, int dy)
{
    if (name.isEmpty())
        return nullptr;
    const QString heading = QLatin1String(ItemFormat::kHeadingPrefix) + name;
    // DrawItem's search: from two lines before the line the table gives.
    const qint64 start = tableLineOf(heading);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ItemIndex* index = store_.itemIndex();
        if (!index)
            return nullptr;
        const qint64 skipped = qBound<qint64>(0, start - 3, index->lineCount());
        const ItemIndex::Heading* found = index->find(heading, skipped + 1);
        if (!found)
            return nullptr;
        const QString key = layerKey(found->offset, heading, dx, dy);
        if (const ItemLayer::Layer* layer = kept(key))
            return layer;
        QFile data;
        if (!store_.openStoreFile(data, files_.itemDataPath()))
            return nullptr;
        std::optional<ItemLayer::Layer> layer =
            ItemLayer::read(data, found->offset, heading, QSize(bodyPic_->ScaleWidth(), bodyPic_->ScaleHeight()), dx,
                            dy, index->extentOf(*found));
        if (!layer) {
            // The file changed without its size or times telling it.
            store_.forgetItemIndex();
            continue;
        }
        return keep(key, std::move(*layer));
    }
    return nullptr;
}

// The table is read once and kept while the file stays as it was: a worn
// list of many entries looks each up in memory.
int ItemLayers::tableLineOf(const QString& heading)
{
    const QString path = FileAccess::resolvePath(files_.itemTablePath());
    const ItemIndexCache::Stamp stamp = ItemIndexCache::stampOf(path);
    if (!table_ || table_->path != path || table_->stamp != stamp || stamp.size < 0) {
        QFile file;
        table_ = KeptTable{path, stamp,
                           store_.openStoreFile(file, files_.itemTablePath()) ? ItemTable::read(file) : ItemTable()};
    }
    return int(table_->table.lineOf(heading));
}

// Layers are kept for the index they were read through.
QString ItemLayers::layerKey(qint64 offset, const QString& heading, int dx, int dy)
{
    if (layersGeneration_ != store_.itemIndexGeneration()) {
        layers_.clear();
        layersGeneration_ = store_.itemIndexGeneration();
    }
    return QStringLiteral("%1 %2 %3 %4").arg(offset).arg(dx).arg(dy).arg(heading);
}

const ItemLayer::Layer* ItemLayers::kept(const QString& key) const
{
    const auto found = layers_.constFind(key);
    return found != layers_.constEnd() ? &found.value() : nullptr;
}

const ItemLayer::Layer* ItemLayers::keep(const QString& key, ItemLayer::Layer layer)
{
    if (layers_.size() >= kMaxKeptLayers)
        layers_.clear();
    return &layers_.insert(key, std::move(layer)).value();
}

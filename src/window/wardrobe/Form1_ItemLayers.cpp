// Items as pictures: what a stored item paints on the figure, read from its
// record through the index and kept, for the hit test on the figure and
// the pictures of the tooltips. Reading a layer changes nothing the
// handlers share.
#include "formats/wardrobe/ItemFormat.h"
#include "window/shell/Form1.h"

#include <QFile>

namespace {
// Enough for every item a large wardrobe shows at once, at a third of a
// megabyte each.
constexpr int kMaxKeptLayers = 96;
}  // namespace

const ItemLayer::Layer* Form1::ItemLayerOf(const QString& name, int dx, int dy)
{
    if (name.isEmpty())
        return nullptr;
    const QString heading = QLatin1String(ItemFormat::kHeadingPrefix) + name;
    // DrawItem's search: from two lines before the line the table gives.
    const qint64 start = TableLineOf(heading);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ItemIndex* index = StoreIndex(State.WardrobeFile);
        if (!index)
            return nullptr;
        const qint64 skipped = qBound<qint64>(0, start - 3, index->lineCount());
        const ItemIndex::Heading* found = index->find(heading, skipped + 1);
        if (!found)
            return nullptr;
        const QString key = LayerKey(found->offset, heading, dx, dy);
        if (const auto kept = layers_.constFind(key); kept != layers_.constEnd())
            return &kept.value();
        QFile data;
        if (!OpenStoreFile(data, WardrobePath()))
            return nullptr;
        std::optional<ItemLayer::Layer> layer =
            ItemLayer::read(data, found->offset, heading, QSize(BodyPic->ScaleWidth(), BodyPic->ScaleHeight()), dx, dy,
                            index->extentOf(*found));
        if (!layer) {
            // The file changed without its size or times telling it.
            storeIndex_.forget();
            continue;
        }
        return KeepLayer(key, std::move(*layer));
    }
    return nullptr;
}

// Layers are kept for the index they were read through.
QString Form1::LayerKey(qint64 offset, const QString& heading, int dx, int dy)
{
    if (layersGeneration_ != storeIndex_.generation()) {
        layers_.clear();
        layersGeneration_ = storeIndex_.generation();
    }
    return QStringLiteral("%1 %2 %3 %4").arg(offset).arg(dx).arg(dy).arg(heading);
}

const ItemLayer::Layer* Form1::KeepLayer(const QString& key, ItemLayer::Layer layer)
{
    if (layers_.size() >= kMaxKeptLayers)
        layers_.clear();
    return &layers_.insert(key, std::move(layer)).value();
}

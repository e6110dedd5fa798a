#pragma once
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemLayer.h"
#include "formats/wardrobe/ItemTable.h"
#include "window/shell/WindowServices.h"

#include <QHash>
#include <QString>

#include <optional>

class PictureBox;

// Items as pictures: what a stored item paints on the figure, read from its
// record through the index and kept, for the hit test on the figure and
// the pictures of the tooltips; and the item table as last read, for
// finding where a record stands. Reading a layer changes nothing the
// handlers share.
class ItemLayers {
public:
    // Layers are as large as the figure bodyPic shows; the item data file
    // and its table are those of files, read through store.
    ItemLayers(PictureBox* bodyPic, WindowServices::ProjectFiles& files, WindowServices::ItemStore& store);

    // What item name paints on the figure, moved by (dx, dy), read through
    // the index from its record as DrawItem finds it; null when it is not
    // stored. Kept until the item data file changes.
    const ItemLayer::Layer* itemLayerOf(const QString& name, int dx = 0, int dy = 0);
    // The line number the item table gives for heading, or -1 where it has
    // none; 0 for an entry whose number is damaged.
    int tableLineOf(const QString& heading);

    // Set while the worn list is painted: painting keeps each item's layer.
    void setKeeping(bool keeping) { keeping_ = keeping; }
    bool keeping() const { return keeping_; }
    // The key of the layer of the record at offset with heading, moved by
    // (dx, dy), in the index the store reads through now.
    QString layerKey(qint64 offset, const QString& heading, int dx, int dy);
    // The layer kept under key, or null.
    const ItemLayer::Layer* kept(const QString& key) const;
    const ItemLayer::Layer* keep(const QString& key, ItemLayer::Layer layer);

private:
    PictureBox* bodyPic_;
    WindowServices::ProjectFiles& files_;
    WindowServices::ItemStore& store_;
    // The item table as last read, kept while the file stands as stamped.
    struct KeptTable {
        QString path;
        ItemIndexCache::Stamp stamp;
        ItemTable table;
    };
    std::optional<KeptTable> table_;
    // The pictures of items read for the hit test and the tooltips, by
    // name and nudge, for the index of generation layersGeneration_.
    QHash<QString, ItemLayer::Layer> layers_;
    quint64 layersGeneration_ = 0;
    bool keeping_ = false;
};

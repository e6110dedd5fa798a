#pragma once
#include "formats/files/FileAccess.h"
#include "formats/files/FileKind.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemLayer.h"
#include "window/shell/WindowServices.h"
#include "window/wardrobe/ItemLayers.h"

#include <functional>
#include <memory>

class ItemRecord;
class MessageLine;
class PictureBox;
struct EditorState;

// The current project's item store as the window reads, paints and
// rewrites it: the files' names, the index of the item data file kept
// between clicks, painting one record onto the figure, and the items'
// layers kept for the hit test and the tooltips. It is the project files
// and the item store the capabilities are given.
class WardrobeStore : public WindowServices::ProjectFiles, public WindowServices::ItemStore {
public:
    // state names the project's files and the item being drawn; bodyPic is
    // what items paint on; refresh lists the wardrobe and rebuilds its
    // table, as the window does after a change.
    WardrobeStore(EditorState& state, PictureBox* bodyPic, MessageLine& messages, std::function<void()> refresh);

    QString dataFolder() const override;
    QString itemDataPath() const override;
    QString itemTablePath() const override;
    QString outfitPath() const override;

    const ItemLayer::Layer* itemLayer(const QString& name, int dx = 0, int dy = 0) override;
    void refreshWardrobe() override;
    const ItemIndex* itemIndex() override;
    bool openItemData(QFile& file) override;
    void forgetItemIndex() override;
    quint64 itemIndexGeneration() const override;
    bool openStoreFile(QFile& file, const QString& name) override;

    // The index of the item data file of the given name (as the project
    // file names it): the one kept when the file is still the file indexed,
    // else made by one pass over it. Null when the file is there but cannot
    // be read; a missing file has an empty index.
    const ItemIndex* indexOf(const QString& name);
    // Rewrites the item data file through copy and keeps the index of the
    // bytes written. kind: Any for a replay of a change, which takes only a
    // file that is exactly one of the change's two versions.
    FileAccess::Result rewrite(const QString& name, const QString& tempName, const FileAccess::CopyFunction& copy,
                               FileKind::Kind kind = FileKind::Kind::ItemData);
    // The outfit file whole; false (and told where it is there) when it
    // cannot be read.
    bool readOutfits(QByteArray& bytes);
    // Paints the item the state names over the figure, finding its heading
    // from line start on by index. False when the index does not fit the
    // file (it changed without its size or times telling it).
    bool paintItem(const ItemIndex& index, qint64 start);

    ItemLayers& layers() { return layers_; }

private:
    bool paintPixels(ItemRecord& record, ItemLayer::Builder* layer);

    EditorState& State;
    PictureBox* BodyPic;
    MessageLine& messages_;
    std::function<void()> refresh_;
    ItemIndexCache index_;
    ItemLayers layers_;
};

// What the window's capabilities are given of it: the project's files, the
// wardrobe and the window's snapshot, each through a narrow interface.
#include "window/shell/Form1.h"

QString Form1::dataFolder() const { return State.BaseDir; }

QString Form1::itemDataPath() const { return WardrobePath(); }

QString Form1::itemTablePath() const { return ItemTablePath(); }

QString Form1::outfitPath() const { return OutfitFileName(); }

const ItemLayer::Layer* Form1::itemLayer(const QString& name, int dx, int dy)
{
    return itemLayers_->itemLayerOf(name, dx, dy);
}

void Form1::refreshWardrobe()
{
    FillWardrobeList();
    RebuildItemTable();
}

const ItemIndex* Form1::itemIndex() { return StoreIndex(State.WardrobeFile); }

bool Form1::openItemData(QFile& file) { return OpenStoreFile(file, WardrobePath()); }

void Form1::forgetItemIndex() { storeIndex_.forget(); }

quint64 Form1::itemIndexGeneration() const { return storeIndex_.generation(); }

bool Form1::openStoreFile(QFile& file, const QString& name) { return OpenStoreFile(file, name); }

WindowSnapshot Form1::takeSnapshot() const { return TakeSnapshot(); }

void Form1::restoreSnapshot(const WindowSnapshot& snapshot) { RestoreSnapshot(snapshot); }

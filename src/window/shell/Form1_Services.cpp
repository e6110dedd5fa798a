// What the window's capabilities are given of it: the message line, the
// texts, the project's files and the wardrobe, each through a narrow
// interface.
#include "formats/localisation/LanguageFile.h"
#include "window/shell/Form1.h"

void Form1::showMessage(int textNumber, const QString& detail) { ShowWarning(textNumber, detail); }

void Form1::showNamedMessage(int textNumber, const QString& name, const QString& detail)
{
    ShowNamedWarning(textNumber, name, detail);
}

void Form1::clearMessage() { ClearWarning(); }

QString Form1::text(int textNumber) const
{
    return LanguageFile::isProgramText(textNumber) ? AddedText(textNumber) : State.Texts[textNumber];
}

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

quint64 Form1::itemIndexGeneration() const { return storeIndex_.generation(); }

void Form1::forgetItemIndex() { storeIndex_.forget(); }

bool Form1::openStoreFile(QFile& file, const QString& name) { return OpenStoreFile(file, name); }

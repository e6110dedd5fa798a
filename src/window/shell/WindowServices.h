#pragma once
#include "formats/wardrobe/ItemLayer.h"
#include "window/shell/WindowSnapshot.h"

#include <QString>

class ItemIndex;
class QFile;

// The few services of the window that its capabilities use. Each is a
// narrow interface the window implements; a capability is given the ones
// it needs and the controls it works on, never the window itself, so that
// what it can reach is what its constructor names.
namespace WindowServices {

// The message line under the figure, and the texts of the language files.
class Messages {
public:
    virtual ~Messages() = default;
    // Text textNumber in the message line, with the technical detail of a
    // failure as its tooltip.
    virtual void showMessage(int textNumber, const QString& detail = QString()) = 0;
    // The same for a text that names something: "#NAME#" becomes name.
    virtual void showNamedMessage(int textNumber, const QString& name, const QString& detail = QString()) = 0;
    // The same for a text that names an item ("#NAME#") and a project
    // ("#PROJECT#").
    virtual void showItemProjectMessage(int textNumber, const QString& item, const QString& project,
                                        const QString& detail = QString()) = 0;
    virtual void clearMessage() = 0;
    // Text textNumber of the language file in use, the program's added
    // texts with their built-in wording where the file has none.
    virtual QString text(int textNumber) const = 0;
};

// The files of the project in use.
class ProjectFiles {
public:
    virtual ~ProjectFiles() = default;
    // The folder of the program's data, where Projects stands.
    virtual QString dataFolder() const = 0;
    // The item data file, its item table and the outfit file.
    virtual QString itemDataPath() const = 0;
    virtual QString itemTablePath() const = 0;
    virtual QString outfitPath() const = 0;
};

// The item store as the window lists and paints it.
class ItemStore {
public:
    virtual ~ItemStore() = default;
    // What item name paints on the figure, moved by (dx, dy); null when it
    // is not stored. Valid until the item data file changes.
    virtual const ItemLayer::Layer* itemLayer(const QString& name, int dx = 0, int dy = 0) = 0;
    // Lists the wardrobe again from the item data file and rebuilds its
    // table, after the file changed.
    virtual void refreshWardrobe() = 0;
    // The index of the item data file, kept between clicks and read again
    // where the file changed; null where it cannot be read (told in the
    // window).
    virtual const ItemIndex* itemIndex() = 0;
    // Opens the item data file for reading; false where it is there but
    // cannot be read (told in the window).
    virtual bool openItemData(QFile& file) = 0;
    // Forgets the index: the file changed without its size or times
    // telling it.
    virtual void forgetItemIndex() = 0;
    // Counts the indexes made and forgotten: what was read through an
    // earlier index is stale once it changes.
    virtual quint64 itemIndexGeneration() const = 0;
    // Opens file name of the store for reading; a missing file reads as an
    // empty one, and one that is there but cannot be read is told.
    virtual bool openStoreFile(QFile& file, const QString& name) = 0;
};

// The window as an undo step keeps it, taken and put back.
class Snapshots {
public:
    virtual ~Snapshots() = default;
    virtual WindowSnapshot takeSnapshot() const = 0;
    virtual void restoreSnapshot(const WindowSnapshot& snapshot) = 0;
};

}  // namespace WindowServices

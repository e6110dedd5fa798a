#pragma once
#include "formats/files/FileAccess.h"
#include "formats/files/FileKind.h"
#include "window/wardrobe/StoreChange.h"

#include <functional>
#include <memory>

class MessageLine;
class PictureBox;
class WardrobeStore;

// The undo and redo of changes to the wardrobe's files: a deletion or a
// rename of an item (the item data file, its table and the outfits that
// name it) and a deletion of an outfit, each put back or made again byte
// for byte through the working file it was made through. A file changed
// meanwhile is left as it is and said so.
class StoreChanges {
public:
    // The design's routines that follow a change: the item table made
    // again, the wardrobe and the outfits listed again.
    struct Lists {
        std::function<void()> rebuildItemTable;
        std::function<void()> fillWardrobeList;
        std::function<void()> fillOutfitList;
    };

    StoreChanges(WardrobeStore& store, MessageLine& messages, PictureBox* bodyPic, Lists lists);

    // A change of the item data file about to be made through the working
    // file working, with the item table as it is now.
    std::shared_ptr<StoreChange> begin(const QString& working) const;
    // Puts the files back as they were before the change (back), or makes
    // the change again; then the table and the list as they were on that
    // side.
    bool replay(const StoreChange& change, bool back);
    // Puts outfit name back into the outfit file (back), or drops it
    // again, through working, and lists the outfits of that side.
    bool replayOutfitDeletion(const RewriteRecord& record, bool back, const QString& file, const QString& working,
                              const QString& name);

private:
    bool replayOutfits(const StoreChange& change, bool back, bool* differs);
    void putItemTable(const QString& table, const std::optional<QByteArray>& bytes);

    WardrobeStore& store_;
    MessageLine& messages_;
    PictureBox* BodyPic;
    Lists lists_;
};

// What a capability that changes the item data file is given: a change
// begun through a working file, the file rewritten, the change put back
// (back) or made again, and the design's routines that follow a change
// (the item table made again, the wardrobe listed again).
struct StoreEdits {
    std::function<std::shared_ptr<StoreChange>(const QString& working)> begin;
    std::function<FileAccess::Result(const QString& name, const QString& working,
                                     const FileAccess::CopyFunction& copy, FileKind::Kind kind)>
        rewrite;
    std::function<bool(const StoreChange& change, bool back)> replay;
    std::function<void()> rebuildItemTable;
    std::function<void()> fillWardrobeList;
};

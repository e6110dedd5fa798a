#include "window/wardrobe/StoreChanges.h"

#include "formats/localisation/TextNumber.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"
#include "window/shell/MessageLine.h"
#include "window/wardrobe/WardrobeStore.h"

StoreChanges::StoreChanges(WardrobeStore& store, MessageLine& messages, PictureBox* bodyPic, Lists lists)
    : store_(store), messages_(messages), BodyPic(bodyPic), lists_(std::move(lists))
{
}

std::shared_ptr<StoreChange> StoreChanges::begin(const QString& working) const
{
    auto change = std::make_shared<StoreChange>();
    change->data = store_.itemDataPath();
    change->dataWorking = working;
    change->table = store_.itemTablePath();
    change->tableBefore = change->tableNow();
    return change;
}

// The outfit file goes first: when the item data file then cannot follow,
// the outfits are put back as they were.
bool StoreChanges::replay(const StoreChange& change, bool back)
{
    bool differs = false;
    if (!change.outfits.isEmpty() && !replayOutfits(change, back, &differs)) {
        Platform::Beep();
        if (differs)
            messages_.showMessage(Text::MsgChangedSince, FileAccess::resolvePath(change.outfits));
        return false;
    }
    const FileAccess::Result rewritten =
        store_.rewrite(change.data, change.dataWorking, back ? change.record.back(&differs) : change.record.forward(&differs),
                       FileKind::Kind::Any);
    if (!rewritten) {
        bool outfitsDiffer = false;
        if (!change.outfits.isEmpty())
            replayOutfits(change, !back, &outfitsDiffer);
        Platform::Beep();
        if (differs)
            messages_.showMessage(Text::MsgChangedSince, FileAccess::resolvePath(change.data));
        else
            messages_.showMessage(Text::MsgItemNotChanged, rewritten.error);
        return false;
    }
    putItemTable(change.table, back ? change.tableBefore : change.tableAfter);
    lists_.fillWardrobeList();
    BodyPic->Cls();
    return true;
}

// The outfit file of a change, back as it was or as the change made it.
// A failure that is no change made meanwhile is told here.
bool StoreChanges::replayOutfits(const StoreChange& change, bool back, bool* differs)
{
    const FileAccess::Result rewritten = FileAccess::rewriteThrough(
        change.outfits, change.outfitsWorking,
        back ? change.outfitRecord.back(differs) : change.outfitRecord.forward(differs), FileKind::Kind::Any);
    if (!rewritten && !*differs)
        messages_.showMessage(Text::MsgNotRenamed, rewritten.error);
    return rewritten.ok;
}

// The table as it was kept; made from the data file where it could not be
// read then. Like every table, it is only an aid to finding items.
void StoreChanges::putItemTable(const QString& table, const std::optional<QByteArray>& bytes)
{
    if (!bytes) {
        lists_.rebuildItemTable();
        return;
    }
    QByteArray now;
    if (FileAccess::readAll(table, now) && now == *bytes)
        return;
    const FileAccess::Result written =
        FileAccess::replaceWith(table, table + QLatin1String(FileAccess::kWorkingSuffix), *bytes, FileKind::Kind::ItemTable);
    if (!written)
        messages_.report(Text::MsgItemTableNotSaved, written.error);
}

bool StoreChanges::replayOutfitDeletion(const RewriteRecord& record, bool back, const QString& file,
                                        const QString& working, const QString& name)
{
    bool differs = false;
    const FileAccess::Result rewritten =
        FileAccess::rewriteThrough(file, working, back ? record.back(&differs) : record.forward(&differs));
    if (!rewritten) {
        Platform::Beep();
        if (differs)
            messages_.showMessage(Text::MsgChangedSince, FileAccess::resolvePath(file));
        else
            messages_.showMessage(Text::MsgOutfitsNotSaved, rewritten.error);
        return false;
    }
    lists_.fillOutfitList();
    // The message that the outfit went is out of date once it is back.
    if (back)
        messages_.clearMessage();
    else
        messages_.showNamedMessage(Text::MsgOutfitDeleted, name);
    return true;
}

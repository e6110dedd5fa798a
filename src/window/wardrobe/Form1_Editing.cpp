// Wardrobe editing: the chosen item's tooltip and buttons, storing its
// nudged position, and deleting it after the question box's yes. A
// deletion can be undone: it keeps the record it dropped and the item
// table as it was (StoreChanges.cpp puts it back); a rename (ItemRenamer.cpp)
// is put back the same way.
#include "formats/files/FileAccess.h"
#include "formats/files/RewriteRecord.h"
#include "formats/picture/Colour.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "window/controls/Platform.h"
#include "window/dressing/DressUp.h"
#include "window/shell/Form1.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/StoreChange.h"

// The rest of a click in the wardrobe, after the item is shown alone.
void Form1::ChooseWardrobeItem()
{
    DressItem->setToolTipText(State.CurrentItemName + QLatin1Char(' ') + State.Texts[Text::TipDressItem]);
    UpdateItem->setEnabled(false);
    DeleteSkirt->setEnabled(true);
    State.ItemToUpdate = State.CurrentItemName;
}

// Writes the nudge made with the arrow pictures into the item's offsets.
void Form1::UpdateItem_Click()
{
    if (State.ItemToUpdate.isEmpty()) {
        Platform::Beep();
        return;
    }
    const QString name = ItemFormat::heading(State.ItemToUpdate);
    const int dx = State.ItemShiftX, dy = State.ItemShiftY;
    // The file the wardrobe was painted from, where the nudge was seen. A
    // missing data file has no record to change and is not made here.
    const QString data = store_->itemDataPath();
    const FileAccess::Result rewritten =
        !FileAccess::exists(data)
            ? FileAccess::Result::success()
            : store_->rewrite(data, ProjectFolder::path(State.BaseDir, QLatin1String(ProjectFolder::kItemUpdateFile)),
                                         [&](QIODevice& in, QIODevice& out) {
                                             return ItemRewrite::copyShifted(in, out, name, dx, dy);
                                         });
    if (!rewritten) {
        Platform::Beep();
        messages_->showMessage(MsgItemNotChanged, rewritten.error);
        return;
    }
    RebuildItemTable();
    UpdateItem->setEnabled(false);
    State.ItemShiftX = 0;
    State.ItemShiftY = 0;
    FillWardrobeList();
    // The list is filled afresh with no entry chosen: there is nothing to
    // delete until an item is chosen again.
    DeleteSkirt->setEnabled(false);
    BodyPic->Cls();
    Wardrobe->Refresh();
    State.PictureMark = QStringLiteral("#");
    State.DressingMark = QStringLiteral("-");
}

// The design's: a new name typed turns UpdateItem on. While the box renames
// an item in place, the renaming decides (see ItemRenamer::onNameTyped).
void Form1::ItemRename_Change()
{
    UpdateItem->setEnabled(true);
    capabilities_.renamer->onNameTyped();
}

// Asks whether the chosen item is to be deleted, by its name. With no
// entry chosen there is no item to ask about.
void Form1::DeleteSkirt_Click()
{
    if (Wardrobe->ListIndex() < 0) {
        Platform::Beep();
        DeleteSkirt->setEnabled(false);
        return;
    }
    capabilities_.history->keepAskedWindow();
    State.WorkMode = 1;
    const QString item = Wardrobe->List(Wardrobe->ListIndex());
    State.PictureMark = QStringLiteral("#");
    State.DressingMark = QStringLiteral("-");
    State.ItemHeadLine = ItemFormat::heading(item);
    AskQuestion(AskDeleteItem, item);
}

// Removes the record asked about from the item data file, through the
// working file; the old file stays whole until the copy is complete.
void Form1::DeleteItemData()
{
    const QString doomed = State.ItemHeadLine;
    messages_->clearMessage();  // what it said was before the question
    const std::shared_ptr<StoreChange> removed =
        capabilities_.changes->begin(ProjectFolder::path(State.BaseDir, QLatin1String(ProjectFolder::kItemDeletionFile)));
    const FileAccess::Result rewritten =
        !FileAccess::exists(removed->data)
            ? FileAccess::Result::success()
            : store_->rewrite(removed->data, removed->dataWorking, removed->record.recording([&](QIODevice& in, QIODevice& out) {
                               return ItemRewrite::copyWithout(in, out, doomed);
                           }));
    if (!rewritten) {
        Platform::Beep();
        messages_->showMessage(MsgItemNotChanged, rewritten.error);
        return;
    }
    RebuildItemTable();
    FillWardrobeList();
    BodyPic->Cls();
    DeleteSkirt->setEnabled(false);
    if (!removed->record.changed())
        return;
    removed->tableAfter = removed->tableNow();
    // Says what went and how it comes back, as deleting an outfit does,
    // unless the deletion has something of its own to tell.
    const QString item = doomed.mid(QLatin1String(ItemFormat::kHeadingPrefix).size());
    const auto told = [this, item] {
        if (Warnings->Caption().isEmpty())
            messages_->showNamedMessage(MsgItemDeleted, item);
    };
    told();
    // The item's marks go with it, and come back with it.
    const std::function<bool(bool back)> marks = capabilities_.dressUp->dropMarks(item);
    capabilities_.history->keepDeletion(
        [this, removed, marks] {
            messages_->clearMessage();
            if (!capabilities_.changes->replay(*removed, true))
                return false;
            if (marks)
                marks(true);
            return true;
        },
        [this, removed, told, marks] {
            messages_->clearMessage();
            if (!capabilities_.changes->replay(*removed, false))
                return false;
            if (marks)
                marks(false);
            told();
            return true;
        },
        capabilities_.history->askedWindow());
}

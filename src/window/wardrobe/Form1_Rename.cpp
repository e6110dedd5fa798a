// Renaming a wardrobe item in place. F2 on the wardrobe list, or Rename in
// an entry's menu, shows the name box ItemRename over the chosen entry with
// the name selected. Enter gives the item the name typed, and so does a
// click elsewhere in the window, as in a file manager; Escape leaves the
// name as it was. The new name goes into the item's heading in the item
// data file, every other byte kept, and into every outfit that names the
// item; the worn items follow it. Ctrl+Z gives the old name back, both
// files byte for byte.
#include "formats/dressing/OutfitFile.h"
#include "formats/files/FileAccess.h"
#include "formats/picture/Colour.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "window/controls/Platform.h"
#include "window/shell/ControlTable.h"
#include "window/shell/Form1.h"
#include "window/wardrobe/StoreChange.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

// The box as the window's design has it, where it goes back to when hidden.
const ControlTable::Row& designOf(const char* name)
{
    for (const ControlTable::Row& row : ControlTable::rows())
        if (qstrcmp(row.name, name) == 0)
            return row;
    Q_UNREACHABLE();
}

void chooseEntry(ListBox* list, const QString& text)
{
    if (const int entry = list->IndexOf(text); entry >= 0)
        list->setListIndex(entry);
}

}  // namespace

void Form1::RenameChosenItem()
{
    const int chosen = Wardrobe->ListIndex();
    // Only where a click could reach the entry, and one name at a time.
    if (chosen < 0 || !Wardrobe->Visible() || !Wardrobe->isEnabled() || AskMe->Visible() || !renamedItem_.isEmpty())
        return;
    renamedItem_ = Wardrobe->List(chosen);
    updateItemBeforeRename_ = UpdateItem->isEnabled();
    {
        // The name to start from is no name typed: the change handler
        // does not run for it.
        const QSignalBlocker quiet(ItemRename);
        ItemRename->setText(renamedItem_);
    }
    ItemRename->setBackColor(Colour::White);
    // The name is edited in the entry's own letters, where it stands.
    itemRenameFont_ = ItemRename->font();
    ItemRename->setFont(Wardrobe->font());
    Wardrobe->scrollToItem(Wardrobe->item(chosen));
    PlaceItemRename();
    ItemRename->setEnabled(true);
    ItemRename->setVisible(true);
    ItemRename->setFocus(Qt::OtherFocusReason);
    ItemRename->selectAll();
}

// Over the chosen entry's row, in the window's coordinates; false when the
// row is not wholly in sight.
bool Form1::PlaceItemRename()
{
    const QListWidgetItem* entry = Wardrobe->item(Wardrobe->ListIndex());
    const QRect row = entry ? Wardrobe->visualItemRect(entry) : QRect();
    ItemRename->setGeometry(QRect(Wardrobe->viewport()->mapTo(this, row.topLeft()), row.size()));
    return !row.isEmpty() && Wardrobe->viewport()->rect().contains(row);
}

// The box follows its row as the list scrolls; a row scrolled out of sight
// ends the renaming as a click elsewhere does.
void Form1::Wardrobe_Scroll()
{
    if (!renamedItem_.isEmpty() && !PlaceItemRename())
        history_->runFileStep(run(&Form1::ItemRename_LostFocus));
}

void Form1::ItemRename_Return()
{
    if (renamedItem_.isEmpty())
        return;
    if (!RenameItem(true))
        ItemRename->selectAll();
}

// The renaming's messages go with it.
void Form1::ItemRename_Escape()
{
    EndItemRename(true);
    ClearWarning();
}

void Form1::ItemRename_LostFocus()
{
    if (renamedItem_.isEmpty())
        return;
    if (!RenameItem(false))
        EndItemRename(false);
}

// Escape, and the focus going elsewhere in the window. Another window or a
// menu coming up only interrupts the typing: the box waits.
bool Form1::ItemRenameEvent(QEvent* event)
{
    if (renamedItem_.isEmpty())
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ItemRename_Escape();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            history_->runFileStep(run(&Form1::ItemRename_LostFocus));
    }
    return false;
}

// Hides the box and gives it back its design place and text; UpdateItem
// is as it was before the renaming began. backToList: the focus goes back
// to the wardrobe, where it was.
void Form1::EndItemRename(bool backToList)
{
    if (renamedItem_.isEmpty())
        return;
    renamedItem_.clear();
    if (backToList && ItemRename->hasFocus() && Wardrobe->Visible() && Wardrobe->isEnabled())
        Wardrobe->setFocus(Qt::OtherFocusReason);
    ItemRename->setVisible(false);
    const ControlTable::Row& design = designOf("ItemRename");
    ItemRename->setGeometry(design.x, design.y, design.w, design.h);
    ItemRename->setFont(itemRenameFont_);
    {
        const QSignalBlocker quiet(ItemRename);
        ItemRename->setText(QLatin1String(design.caption));
    }
    ItemRename->setBackColor(Colour::White);
    UpdateItem->setEnabled(updateItemBeforeRename_);
}

// Gives the item being renamed the name typed. A name refused is told and
// false returned, the box still open; otherwise the box is closed, and
// what happened to the files is told.
bool Form1::RenameItem(bool backToList)
{
    const QString old = renamedItem_;
    const QString name = ItemRename->Text();
    if (name == old) {
        EndItemRename(backToList);
        return true;
    }
    if (const int problem = ItemNameProblem(name, old)) {
        Platform::Beep();
        ShowWarning(problem == MsgItemWithoutName ? MsgItemWithoutNewName : problem);
        ItemRename->setBackColor(kRefusedNameColour);
        return false;
    }
    EndItemRename(backToList);
    const WindowSnapshot before = TakeSnapshot();

    // The outfit file is read first: one that is there but cannot be read
    // stops the rename before anything is written.
    const QString outfits = OutfitFileName();
    QByteArray outfitBytes;
    if (FileAccess::isThere(FileAccess::resolvePath(outfits))) {
        const FileAccess::Result read = FileAccess::readAll(outfits, outfitBytes);
        if (!read) {
            Platform::Beep();
            ShowWarning(MsgNotRenamed, read.error);
            return true;
        }
    }
    QByteArray outfitsRenamed;
    {
        QBuffer in(&outfitBytes), out(&outfitsRenamed);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        OutfitFile::copyRenamed(in, out, old, name);
    }

    const std::shared_ptr<StoreChange> change =
        BeginStoreChange(WardrobePath() + QLatin1String(FileAccess::kWorkingSuffix));
    const QString heading = ItemFormat::heading(old), newHeading = ItemFormat::heading(name);
    const FileAccess::Result renamed =
        RewriteStore(change->data, change->dataWorking, change->record.recording([&](QIODevice& in, QIODevice& out) {
            return ItemRewrite::copyRenamed(in, out, heading, newHeading);
        }));
    if (!renamed || !change->record.changed()) {
        Platform::Beep();
        ShowWarning(MsgItemNotChanged, renamed.error);
        return true;
    }
    if (outfitsRenamed != outfitBytes) {
        change->outfits = outfits;
        change->outfitsWorking =
            ProjectFolder::projectPath(State.BaseDir, State.ProjectBaseName, ProjectFolder::kOutfitWorkingExtension);
        const FileAccess::Result followed = FileAccess::rewriteThrough(
            change->outfits, change->outfitsWorking,
            change->outfitRecord.recording([&](QIODevice& in, QIODevice& out) {
                return OutfitFile::copyRenamed(in, out, old, name);
            }),
            FileKind::Kind::Outfit);
        if (!followed) {
            // The heading takes its old name again: no outfit names an item
            // that is not there.
            bool differs = false;
            RewriteStore(change->data, change->dataWorking, change->record.back(&differs), FileKind::Kind::Any);
            Platform::Beep();
            ShowWarning(MsgNotRenamed, followed.error);
            return true;
        }
    }
    RebuildItemTable();
    change->tableAfter = change->tableNow();
    FollowNewName(old, name);
    ShowNamedWarning(MsgItemRenamed, name);
    history_->keepDeletion(
        [this, change] {
            if (!ReplayStoreChange(*change, true))
                return false;
            Warnings->setCaption(QString());
            Warnings->setToolTipText(QString());
            return true;
        },
        [this, change, name] {
            if (!ReplayStoreChange(*change, false))
                return false;
            ShowNamedWarning(MsgItemRenamed, name);
            return true;
        },
        before);
    return true;
}

// The window follows an item's new name: the wardrobe, with the renamed
// entry chosen, the outfit chosen, the worn entries, the item on show and
// the item to update. The figure shows what it showed; a dressed figure is
// painted again, since a worn entry that named no stored item may name
// this one now.
void Form1::FollowNewName(const QString& old, const QString& name)
{
    const QString outfit = OutfitList->List(OutfitList->ListIndex());
    FillWardrobeList();
    chooseEntry(Wardrobe, name);
    if (!outfit.isEmpty())
        chooseEntry(OutfitList, outfit);
    for (int i = 0; i < Dressed->ListCount(); ++i)
        if (Dressed->List(i) == old)
            Dressed->setList(i, name);
    if (State.ItemToUpdate == old) {
        State.ItemToUpdate = name;
        DressItem->setToolTipText(name + QLatin1Char(' ') + State.Texts[Text::TipDressItem]);
    }
    if (State.CurrentItemName == old)
        State.CurrentItemName = name;
    if (wornOnShow_.shown) {
        const QString shown = State.CurrentItemName;
        BodyPic->Cls();
        RedrawDressed();
        State.CurrentItemName = shown;
    }
}

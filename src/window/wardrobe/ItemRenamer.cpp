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
#include "window/wardrobe/ItemRenamer.h"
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

ItemRenamer::ItemRenamer(Controls controls, EditorState& state, WindowServices::Messages& messages,
                         WindowServices::ProjectFiles& files, Context context)
    : Wardrobe(controls.Wardrobe), ItemRename(controls.ItemRename), UpdateItem(controls.UpdateItem),
      DressItem(controls.DressItem), Dressed(controls.Dressed), OutfitList(controls.OutfitList), AskMe(controls.AskMe),
      state_(state), messages_(messages), files_(files), context_(std::move(context))
{
}

void ItemRenamer::renameChosenItem()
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
    place();
    ItemRename->setEnabled(true);
    ItemRename->setVisible(true);
    ItemRename->setFocus(Qt::OtherFocusReason);
    ItemRename->selectAll();
}

// Over the chosen entry's row, in the window's coordinates; false when the
// row is not wholly in sight.
bool ItemRenamer::place()
{
    const QListWidgetItem* entry = Wardrobe->item(Wardrobe->ListIndex());
    const QRect row = entry ? Wardrobe->visualItemRect(entry) : QRect();
    ItemRename->setGeometry(QRect(Wardrobe->viewport()->mapTo(ItemRename->parentWidget(), row.topLeft()), row.size()));
    return !row.isEmpty() && Wardrobe->viewport()->rect().contains(row);
}

// The box follows its row as the list scrolls; a row scrolled out of sight
// ends the renaming as a click elsewhere does.
void ItemRenamer::onScroll()
{
    if (!renamedItem_.isEmpty() && !place())
        context_.runFileStep([this] { onLostFocus(); });
}

void ItemRenamer::onReturn()
{
    if (renamedItem_.isEmpty())
        return;
    if (!renameItem(true))
        ItemRename->selectAll();
}

// The renaming's messages go with it.
void ItemRenamer::onEscape()
{
    endRename(true);
    messages_.clearMessage();
}

void ItemRenamer::onLostFocus()
{
    if (renamedItem_.isEmpty())
        return;
    if (!renameItem(false))
        endRename(false);
}

// While the box renames an item in place, the name is kept by Enter, not
// by UpdateItem, which keeps the state it had (on only for a nudge not
// stored yet); a refused name's red goes as the name is edited.
void ItemRenamer::onNameTyped()
{
    if (renamedItem_.isEmpty())
        return;
    UpdateItem->setEnabled(updateItemBeforeRename_);
    ItemRename->setBackColor(Colour::White);
}

// Escape, and the focus going elsewhere in the window. Another window or a
// menu coming up only interrupts the typing: the box waits.
bool ItemRenamer::event(QEvent* event)
{
    if (renamedItem_.isEmpty())
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        onEscape();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            context_.runFileStep([this] { onLostFocus(); });
    }
    return false;
}

// Hides the box and gives it back its design place and text; UpdateItem
// is as it was before the renaming began. backToList: the focus goes back
// to the wardrobe, where it was.
void ItemRenamer::endRename(bool backToList)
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
bool ItemRenamer::renameItem(bool backToList)
{
    const QString old = renamedItem_;
    const QString name = ItemRename->Text();
    if (name == old) {
        endRename(backToList);
        return true;
    }
    if (const int problem = context_.nameProblem(name, old)) {
        Platform::Beep();
        messages_.showMessage(problem == Text::MsgItemWithoutName ? Text::MsgItemWithoutNewName : problem);
        ItemRename->setBackColor(TextBox::kRefusedColour);
        return false;
    }
    endRename(backToList);
    const WindowSnapshot before = context_.takeSnapshot();

    // The outfit file is read first: one that is there but cannot be read
    // stops the rename before anything is written.
    const QString outfits = files_.outfitPath();
    QByteArray outfitBytes;
    if (FileAccess::isThere(FileAccess::resolvePath(outfits))) {
        const FileAccess::Result read = FileAccess::readAll(outfits, outfitBytes);
        if (!read) {
            Platform::Beep();
            messages_.showMessage(Text::MsgNotRenamed, read.error);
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
        context_.store.begin(files_.itemDataPath() + QLatin1String(FileAccess::kWorkingSuffix));
    const QString heading = ItemFormat::heading(old), newHeading = ItemFormat::heading(name);
    const FileAccess::Result renamed =
        context_.store.rewrite(change->data, change->dataWorking, change->record.recording([&](QIODevice& in, QIODevice& out) {
            return ItemRewrite::copyRenamed(in, out, heading, newHeading);
        }), FileKind::Kind::ItemData);
    if (!renamed || !change->record.changed()) {
        Platform::Beep();
        messages_.showMessage(Text::MsgItemNotChanged, renamed.error);
        return true;
    }
    if (outfitsRenamed != outfitBytes) {
        change->outfits = outfits;
        change->outfitsWorking =
            ProjectFolder::projectPath(state_.BaseDir, state_.ProjectBaseName, ProjectFolder::kOutfitWorkingExtension);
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
            context_.store.rewrite(change->data, change->dataWorking, change->record.back(&differs), FileKind::Kind::Any);
            Platform::Beep();
            messages_.showMessage(Text::MsgNotRenamed, followed.error);
            return true;
        }
    }
    context_.store.rebuildItemTable();
    change->tableAfter = change->tableNow();
    const std::function<bool(bool back)> followed = follower_ ? follower_(old, name) : nullptr;
    followNewName(old, name);
    messages_.showNamedMessage(Text::MsgItemRenamed, name);
    context_.keepStep(
        [this, change, followed] {
            if (!context_.store.replay(*change, true))
                return false;
            if (followed)
                followed(true);
            messages_.clearMessage();
            return true;
        },
        [this, change, name, followed] {
            if (!context_.store.replay(*change, false))
                return false;
            if (followed)
                followed(false);
            messages_.showNamedMessage(Text::MsgItemRenamed, name);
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
void ItemRenamer::followNewName(const QString& old, const QString& name)
{
    const QString outfit = OutfitList->List(OutfitList->ListIndex());
    context_.store.fillWardrobeList();
    chooseEntry(Wardrobe, name);
    if (!outfit.isEmpty())
        chooseEntry(OutfitList, outfit);
    for (int i = 0; i < Dressed->ListCount(); ++i)
        if (Dressed->List(i) == old)
            Dressed->setList(i, name);
    if (state_.ItemToUpdate == old) {
        state_.ItemToUpdate = name;
        DressItem->setToolTipText(name + QLatin1Char(' ') + state_.Texts[Text::TipDressItem]);
    }
    if (state_.CurrentItemName == old)
        state_.CurrentItemName = name;
    context_.repaintDressed();
}

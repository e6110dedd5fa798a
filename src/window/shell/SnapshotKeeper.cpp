/*
 * Copies the parts of the window that an undoable change may alter into a WindowSnapshot, and
 * writes them back from one. takeSnapshot reads the Dressed list, the three list indexes, the
 * EditorState marks and offsets, the button states, the figure and the WornOnShow record.
 * restoreSnapshot writes the same fields back in nearly the same order. EditorState and WornOnShow
 * are held by reference, so a restore changes the window's own copies.
 */
#include "window/shell/SnapshotKeeper.h"

#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/wardrobe/StoredView.h"

SnapshotKeeper::SnapshotKeeper(const Controls& controls, EditorState& state, WornOnShow& wornOnShow,
                               const StoredView& storedView, std::function<void()> preview)
    : c_(controls), State(state), wornOnShow_(wornOnShow), storedView_(storedView), preview_(std::move(preview))
{
}

WindowSnapshot SnapshotKeeper::takeSnapshot() const
{
    WindowSnapshot s;
    // The entries are copied one by one, so the snapshot keeps its own list and is not touched by
    // later edits of Dressed.
    for (int i = 0; i < c_.Dressed->ListCount(); ++i)
        s.dressed.append(c_.Dressed->List(i));
    s.dressedIndex = c_.Dressed->ListIndex();
    s.wardrobeIndex = c_.Wardrobe->ListIndex();
    s.outfitIndex = c_.OutfitList->ListIndex();
    s.dressingMark = State.DressingMark;
    s.pictureMark = State.PictureMark;
    s.itemToUpdate = State.ItemToUpdate;
    s.currentItemName = State.CurrentItemName;
    s.dressItemTip = c_.DressItem->ToolTipText();
    s.itemShiftX = State.ItemShiftX;
    s.itemShiftY = State.ItemShiftY;
    s.offsetX = State.OffsetX;
    s.offsetY = State.OffsetY;
    s.updateItemEnabled = c_.UpdateItem->isEnabled();
    s.saveOutfitEnabled = c_.SaveOutfit->isEnabled();
    s.saveOutfitVisible = c_.SaveOutfit->Visible();
    s.deleteOutfitEnabled = c_.DeleteOutfit->isEnabled();
    s.deleteSkirtEnabled = c_.DeleteSkirt->isEnabled();
    // Either view of the import is a way of looking at the preview, not a
    // change: the step keeps the picture ANDed over the body, and putting
    // it back shows it in the view of that moment.
    s.figure = storedView_.canShowAsStored() ? storedView_.andPreviewFigure() : c_.BodyPic->surface();
    s.wornOnShow = wornOnShow_;
    return s;
}

void SnapshotKeeper::restoreSnapshot(const WindowSnapshot& s)
{
    // Clear comes first, so the entries are not added twice on top of those already listed.
    c_.Dressed->Clear();
    for (const QString& entry : s.dressed)
        c_.Dressed->AddItem(entry);
    // The index is set only after the list is filled again, because it points into those entries;
    // -1 leaves no entry chosen.
    c_.Dressed->setListIndex(s.dressedIndex);
    c_.Wardrobe->setListIndex(s.wardrobeIndex);
    c_.OutfitList->setListIndex(s.outfitIndex);
    State.DressingMark = s.dressingMark;
    State.PictureMark = s.pictureMark;
    State.ItemToUpdate = s.itemToUpdate;
    State.CurrentItemName = s.currentItemName;
    c_.DressItem->setToolTipText(s.dressItemTip);
    State.ItemShiftX = s.itemShiftX;
    State.ItemShiftY = s.itemShiftY;
    State.OffsetX = s.offsetX;
    State.OffsetY = s.offsetY;
    c_.UpdateItem->setEnabled(s.updateItemEnabled);
    c_.SaveOutfit->setEnabled(s.saveOutfitEnabled);
    c_.SaveOutfit->setVisible(s.saveOutfitVisible);
    c_.DeleteOutfit->setEnabled(s.deleteOutfitEnabled);
    c_.DeleteSkirt->setEnabled(s.deleteSkirtEnabled);
    // The stored surface goes back first; where the stored view can show, preview_ then paints the
    // import preview over it in the view now chosen.
    c_.BodyPic->restoreSurface(s.figure);
    wornOnShow_ = s.wornOnShow;
    if (storedView_.canShowAsStored())
        preview_();
}

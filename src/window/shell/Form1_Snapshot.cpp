// The window as an undo step keeps it (see History): taken before and
// after a change, and put back by undo and redo.
#include "window/shell/Form1.h"

WindowSnapshot Form1::TakeSnapshot() const
{
    WindowSnapshot s;
    for (int i = 0; i < Dressed->ListCount(); ++i)
        s.dressed.append(Dressed->List(i));
    s.dressedIndex = Dressed->ListIndex();
    s.wardrobeIndex = Wardrobe->ListIndex();
    s.outfitIndex = OutfitList->ListIndex();
    s.dressingMark = State.DressingMark;
    s.pictureMark = State.PictureMark;
    s.itemToUpdate = State.ItemToUpdate;
    s.currentItemName = State.CurrentItemName;
    s.dressItemTip = DressItem->ToolTipText();
    s.itemShiftX = State.ItemShiftX;
    s.itemShiftY = State.ItemShiftY;
    s.offsetX = State.OffsetX;
    s.offsetY = State.OffsetY;
    s.updateItemEnabled = UpdateItem->isEnabled();
    s.saveOutfitEnabled = SaveOutfit->isEnabled();
    s.saveOutfitVisible = SaveOutfit->Visible();
    s.deleteOutfitEnabled = DeleteOutfit->isEnabled();
    s.deleteSkirtEnabled = DeleteSkirt->isEnabled();
    // Either view of the import is a way of looking at the preview, not a
    // change: the step keeps the picture ANDed over the body, and putting
    // it back shows it in the view of that moment.
    s.figure = storedView_->canShowAsStored() ? storedView_->andPreviewFigure() : BodyPic->surface();
    s.wornOnShow = wornOnShow_;
    return s;
}

// Selections are put back by code, which runs no click handler.
void Form1::RestoreSnapshot(const WindowSnapshot& s)
{
    Dressed->Clear();
    for (const QString& entry : s.dressed)
        Dressed->AddItem(entry);
    Dressed->setListIndex(s.dressedIndex);
    Wardrobe->setListIndex(s.wardrobeIndex);
    OutfitList->setListIndex(s.outfitIndex);
    State.DressingMark = s.dressingMark;
    State.PictureMark = s.pictureMark;
    State.ItemToUpdate = s.itemToUpdate;
    State.CurrentItemName = s.currentItemName;
    DressItem->setToolTipText(s.dressItemTip);
    State.ItemShiftX = s.itemShiftX;
    State.ItemShiftY = s.itemShiftY;
    State.OffsetX = s.offsetX;
    State.OffsetY = s.offsetY;
    UpdateItem->setEnabled(s.updateItemEnabled);
    SaveOutfit->setEnabled(s.saveOutfitEnabled);
    SaveOutfit->setVisible(s.saveOutfitVisible);
    DeleteOutfit->setEnabled(s.deleteOutfitEnabled);
    DeleteSkirt->setEnabled(s.deleteSkirtEnabled);
    BodyPic->restoreSurface(s.figure);
    wornOnShow_ = s.wornOnShow;
    if (storedView_->canShowAsStored())
        PreviewItemOnBody();
}

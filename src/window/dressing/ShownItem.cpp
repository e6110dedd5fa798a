/*
 * Tracks one wardrobe item shown alone on the figure, which holds while a wardrobe entry is
 * chosen, an item name is current and PictureMark is "7". A drag adds to the shift kept in
 * EditorState and redraws through drawItem. A wardrobe click passes straight to wardrobeClick
 * unless the shift is non-zero. In that case a snapshot taken before the click becomes a history
 * step, and the message line names the item whose shift was left behind.
 */
#include "window/dressing/ShownItem.h"

#include "formats/localisation/TextNumber.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/shell/History.h"
#include "window/shell/MessageLine.h"
#include "window/shell/SnapshotKeeper.h"

ShownItem::ShownItem(const Controls& controls, EditorState& state, MessageLine& messages, SnapshotKeeper& snapshots,
                     History& history, Routines routines)
    : c_(controls), State(state), messages_(messages), snapshots_(snapshots), history_(history),
      routines_(std::move(routines))
{
}

bool ShownItem::onShow() const
{
    return c_.Wardrobe->ListIndex() >= 0 && !State.CurrentItemName.isEmpty() &&
           State.PictureMark == QLatin1String("7");
}

bool ShownItem::hasNudgeToKeep() const { return onShow() && (State.ItemShiftX != 0 || State.ItemShiftY != 0); }

void ShownItem::dragBy(int dx, int dy)
{
    if (!onShow())
        return;
    State.ItemShiftX += dx;
    State.ItemShiftY += dy;
    // Only the axis just moved decides: with shift (3,0), dragBy(0,1) gives ShiftY 1 and enables
    // UpdateItem, and a further dragBy(0,-1) gives ShiftY 0 and disables it while ShiftX stays 3.
    c_.UpdateItem->setEnabled((dy != 0 ? State.ItemShiftY : State.ItemShiftX) != 0);
    // The picture is cleared first so the item at its old shift does not stay under the redrawn
    // one.
    c_.BodyPic->Cls();
    routines_.drawItem();
}

void ShownItem::entryChosen()
{
    if (!hasNudgeToKeep()) {
        routines_.wardrobeClick();
        return;
    }
    // Taken before wardrobeClick runs, so the step holds the state that still has the nudge.
    WindowSnapshot before = snapshots_.takeSnapshot();
    // The list has the new entry chosen already; the step goes back to
    // the entry of the nudged item.
    before.wardrobeIndex = c_.Wardrobe->IndexOf(State.CurrentItemName);
    // The name is kept before the click routine runs, so the message names the nudged item
    // whatever the routine sets.
    const QString nudged = State.CurrentItemName;
    routines_.wardrobeClick();
    messages_.showNamedMessage(Text::MsgNudgeNotKept, nudged);
    history_.recordStep(before);
}

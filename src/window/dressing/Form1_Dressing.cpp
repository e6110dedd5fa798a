// The worn list: putting items on and taking them off, and the layered
// repaint of the figure, first entry lowest. Two marks tell whether the
// figure already shows the worn items.
#include "formats/dressing/Wearing.h"
#include "window/controls/Platform.h"
#include "window/dressing/DressUp.h"
#include "window/shell/Form1.h"

// Paints every worn item over what BodyPic shows, in list order; the
// items marked behind the figure first, under the body, where its
// background lets them show. The figure then shows the dressed figure,
// which a click can pick from.
void Form1::RedrawDressed()
{
    const ItemMarks& marks = capabilities_.dressUp->marking().marks();
    QStringList painted;
    for (int entry = 0; entry < Dressed->ListCount(); ++entry)
        if (marks.isBehind(Dressed->List(entry)))
            painted.append(Dressed->List(entry));
    const int behind = int(painted.size());
    if (behind > 0)
        capabilities_.dressUp->behindFigure().paint(painted, State.ItemShiftX, State.ItemShiftY);
    store_->layers().setKeeping(true);
    for (State.ListPos = 0; State.ListPos < Dressed->ListCount(); ++State.ListPos) {
        State.CurrentItemName = Dressed->List(State.ListPos);
        if (behind > 0 && marks.isBehind(State.CurrentItemName))
            continue;
        DrawItem();
        painted.append(State.CurrentItemName);
    }
    State.CurrentItemName.clear();
    store_->layers().setKeeping(false);
    capabilities_.wornOnShow = WornOnShow{true, painted, State.ItemShiftX, State.ItemShiftY, behind};
}

// Putting an item on takes off the worn item of its kind, where its kind
// is one of which only one is worn.
void Form1::DressItem_Click()
{
    const int selected = Wardrobe->ListIndex();
    if (selected < 0)
        return;
    const QString item = Wardrobe->List(selected);
    if (item.isEmpty())
        return;
    if (Dressed->IndexOf(item) >= 0)
        return;
    QStringList takenOff;
    QStringList worn;
    for (int entry = 0; entry < Dressed->ListCount(); ++entry)
        worn.append(Dressed->List(entry));
    Wearing::putOn(worn, item, capabilities_.dressUp->marking().marks(), &takenOff);
    for (const QString& off : std::as_const(takenOff))
        for (int entry = Dressed->ListCount() - 1; entry >= 0; --entry)
            if (Dressed->List(entry) == off)
                Dressed->RemoveItem(entry);
    Dressed->AddItem(item);
    State.PictureMark = QStringLiteral("-");
}

void Form1::Dressed_Click()
{
    State.ItemShiftX = 0;
    State.ItemShiftY = 0;
    if (State.PictureMark != State.DressingMark) {
        BodyPic->Cls();
        State.PictureMark = State.DressingMark;
        RedrawDressed();
    }
    SaveOutfit->setEnabled(true);
    SaveOutfit->setVisible(true);
}

void Form1::RemoveItem_Click()
{
    const int selected = Dressed->ListIndex();
    if (selected < 0 || Dressed->ListCount() == 0) {
        Platform::Beep();
    } else {
        BodyPic->Cls();
        Dressed->RemoveItem(selected);
        Dressed->setListIndex(-1);
        RedrawDressed();
    }
    State.DressingMark.clear();
}

void Form1::RemoveAllItems_Click()
{
    BodyPic->Cls();
    Dressed->Clear();
    State.DressingMark.clear();
    State.PictureMark.clear();
}

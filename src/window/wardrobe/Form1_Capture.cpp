// Capturing the placed picture as a new item of the wardrobe.
#include "formats/dressing/OutfitFile.h"
#include "formats/files/FileAccess.h"
#include "formats/text/Cp1252.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

void Form1::AddToWardrobe_Click()
{
    State.TransColor = capabilities_.storedView->keyColourToStore();
    if (!AcceptItemName())
        return;
    messages_->showMessage(MsgStoringItem);
    Platform::DoEvents();

    // The old file and the record go to a working file that then takes the
    // file's place: a kill in the middle of an append of a megabyte record
    // would leave a record without its end, and the next item's heading
    // run on from its last line.
    const QByteArray record = ItemFormat::record(NameSkirt->Text(), State.OffsetX, State.OffsetY, State.ItemReserved,
                                                 capabilities_.storedView->pictureToStore(), State.TransColor, capabilities_.importMarks->seeThrough());
    const QString data = store_->itemDataPath();
    const FileAccess::Result stored =
        store_->rewrite(data, data + QLatin1String(FileAccess::kWorkingSuffix), [&record](QIODevice& in, QIODevice& out) {
            return ItemRewrite::copyAdding(in, out, record);
        });
    if (!stored) {
        Platform::Beep();
        messages_->showMessage(MsgItemNotStored, stored.error);
        return;
    }

    // The "storing" message goes before the lists are read again, so that
    // a problem reading them stays on show.
    Warnings->setCaption(QString());
    NameSkirt->setText(QString());
    FillWardrobeList();
    BodyPic->Cls();
    HideAllPanels();
    ShowDressingPanel();
    State.WorkMode = 1;
    UpdateHelpLabel();
    EnterProjectName->setText(QString());
    EnterLadyName->setText(QString());
    RebuildItemTable();
}

// A new item needs a name that no stored item has, in any letter case,
// and that its files can hold.
bool Form1::AcceptItemName()
{
    const int problem = ItemNameProblem(NameSkirt->Text(), QString());
    if (problem == 0)
        return true;
    Platform::Beep();
    Warnings->setEnabled(true);
    Warnings->setLeft(230);
    messages_->showMessage(problem);
    // A name taken keeps the box as it is; any other refusal turns it red.
    if (problem != MsgItemExists)
        NameSkirt->setBackColor(kRefusedNameColour);
    return false;
}

// The message that refuses name as an item's name, or 0 for a name the
// item can take: one that is there, that the rule of every name allows
// (NameRule::listName), that the item files can hold, that
// does not begin like an outfit's heading, of at most kMaxItemName
// characters, and that no other item has in any letter case. renamed is
// the item that is to take the name (empty for a new one); it may take its
// own name in other letters.
int Form1::ItemNameProblem(const QString& name, const QString& renamed) const
{
    if (name.isEmpty())
        return MsgItemWithoutName;
    // Names the list could not tell apart, or Windows would take for a
    // device, are refused as for every name the user gives.
    if (const int problem = MessageLine::nameRefusal(NameRule::listName(name), MsgNameNotStorable))
        return problem;
    // The item files hold Windows-1252 text; a name they cannot hold would
    // come back changed.
    if (!Cp1252::canEncode(name))
        return MsgNameNotStorable;
    // Every line of the outfit file that begins so is an outfit's heading:
    // a worn item of this name would be read as another outfit.
    if (name.startsWith(QLatin1String(OutfitFile::kHeadingWord)))
        return MsgNameLikeOutfit;
    if (name.size() > kMaxItemName)
        return MsgItemNameTooLong;
    for (int i = 0; i < Wardrobe->ListCount(); ++i)
        if (Wardrobe->List(i) != renamed && Wardrobe->List(i).toUpper() == name.toUpper())
            return MsgItemExists;
    return 0;
}

// Outfits: the worn list saved under a name in the project's outfit file,
// loaded back, and deleted; a deletion can be undone.
#include "formats/dressing/OutfitFile.h"
#include "formats/files/FileAccess.h"
#include "formats/files/RewriteRecord.h"
#include "formats/project/ProjectFolder.h"
#include "formats/text/Cp1252.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <QBuffer>
#include <QFileInfo>

// A missing or unreadable outfit file lists no outfits; reading never
// writes it. A file that is there but cannot be read is told.
void Form1::FillOutfitList()
{
    // An outfit's picture in the making is of the list as it was.
    capabilities_.tips->dropOutfitTip();
    OutfitList->Clear();
    // No outfit is chosen in the list as filled anew.
    DeleteOutfit->setEnabled(false);
    QByteArray bytes;
    if (!store_->readOutfits(bytes))
        return;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    bool cut = false;
    for (const QString& name : OutfitFile::names(in, &cut))
        OutfitList->AddItem(name);
    if (cut)
        messages_->report(MsgOutfitsCut, FileAccess::resolvePath(store_->outfitPath()));
}

void Form1::SaveOutfit_Click()
{
    const QString name = NameOfOutfit->Text();
    if (name.isEmpty()) {
        Platform::Beep();
        Warnings->setLeft(300);
        messages_->showMessage(MsgOutfitWithoutName);
        return;
    }
    if (const int problem = MessageLine::nameRefusal(NameRule::listName(name), MsgNameNotStorable)) {
        Platform::Beep();
        messages_->showMessage(problem);
        return;
    }
    for (int i = 0; i < OutfitList->ListCount(); ++i) {
        if (OutfitList->List(i).toUpper() == name.toUpper()) {
            Platform::Beep();
            messages_->showMessage(MsgOutfitExists);
            return;
        }
    }
    // The file holds Windows-1252 text; a name it cannot hold would not be
    // found again.
    if (!Cp1252::canEncode(name)) {
        Platform::Beep();
        messages_->showMessage(MsgNameNotStorable);
        return;
    }
    QStringList worn;
    for (int i = 0; i < Dressed->ListCount(); ++i)
        worn.append(Dressed->List(i));
    // Through a working file, as every rewrite: a kill in the middle of an
    // append could leave part of an outfit, whose last line would swallow
    // the heading of the next one saved.
    const QByteArray added = OutfitFile::outfit(name, worn);
    const FileAccess::Result saved = FileAccess::rewriteThrough(
        store_->outfitPath(), store_->outfitPath() + QLatin1String(FileAccess::kWorkingSuffix),
        [&added](QIODevice& in, QIODevice& out) { return OutfitFile::copyAdding(in, out, added); },
        FileKind::Kind::Outfit);
    if (!saved) {
        Platform::Beep();
        messages_->showMessage(MsgOutfitsNotSaved, saved.error);
        return;
    }
    FillOutfitList();
    NameOfOutfit->setText(QString());
    Warnings->setCaption(QString());
    SaveOutfit->setEnabled(false);
    DeleteOutfit->setEnabled(false);
}

// Puts the chosen outfit on: the worn list becomes its entries.
void Form1::OutfitList_Click()
{
    State.ItemShiftX = 0;
    State.ItemShiftY = 0;
    DeleteOutfit->setEnabled(true);
    const QString heading = QLatin1String(OutfitFile::kHeadingPrefix) + OutfitList->List(OutfitList->ListIndex());
    QByteArray bytes;
    store_->readOutfits(bytes);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    bool found = false, cut = false;
    const QStringList worn = OutfitFile::entries(in, heading, found, &cut);
    if (found) {
        Dressed->Clear();
        for (const QString& entry : worn)
            Dressed->AddItem(entry);
    }
    BodyPic->Cls();
    RedrawDressed();
    SaveOutfit->setEnabled(false);
    State.DressingMark.clear();
    if (cut)
        messages_->showNamedMessage(MsgOutfitCut, OutfitList->List(OutfitList->ListIndex()));
}

// Rewrites the outfit file without the chosen outfit, through the working
// file; the old file stays whole until the copy is complete. The outfit's
// lines are kept, for Ctrl+Z to put back.
void Form1::DeleteOutfit_Click()
{
    if (OutfitList->ListIndex() < 0)
        return;  // nothing chosen: nothing to delete, and the worn list stays
    const WindowSnapshot before = capabilities_.snapshots->takeSnapshot();
    const QString name = OutfitList->List(OutfitList->ListIndex());
    // With nothing selected the heading is the bare prefix, which no saved
    // outfit has.
    const QString heading = QLatin1String(OutfitFile::kHeadingPrefix) + name;
    const QString file = store_->outfitPath();
    const QString working =
        ProjectFolder::projectPath(State.BaseDir, State.ProjectBaseName, ProjectFolder::kOutfitWorkingExtension);
    auto record = std::make_shared<RewriteRecord>();
    if (FileAccess::exists(file)) {
        const FileAccess::Result rewritten = FileAccess::rewriteThrough(
            file, working,
            record->recording(
                [&heading](QIODevice& in, QIODevice& out) { return OutfitFile::copyWithout(in, out, heading); }),
            FileKind::Kind::Outfit);
        if (!rewritten) {
            Platform::Beep();
            messages_->showMessage(MsgOutfitsNotSaved, rewritten.error);
            return;
        }
    }
    Dressed->Clear();
    BodyPic->Cls();
    FillOutfitList();
    SaveOutfit->setEnabled(false);
    DeleteOutfit->setEnabled(false);
    if (!record->changed())
        return;
    messages_->showNamedMessage(MsgOutfitDeleted, name);
    capabilities_.history->keepDeletion([=, this] { return capabilities_.changes->replayOutfitDeletion(*record, true, file, working, name); },
                           [=, this] { return capabilities_.changes->replayOutfitDeletion(*record, false, file, working, name); }, before);
}

void Form1::NameOfOutfit_Change()
{
    SaveOutfit->setEnabled(true);
    if (Dressed->ListCount() == 0)
        SaveOutfit->setEnabled(false);
    Warnings->setCaption(QString());
    if (NameOfOutfit->Text() == QLatin1String(" "))
        NameOfOutfit->setText(QString());
    // A name set longer than 30 characters keeps its first 30, as the box
    // keeps them when typing goes on.
    if (NameOfOutfit->Text().size() > kMaxOutfitName)
        NameOfOutfit->setText(NameOfOutfit->Text().left(kMaxOutfitName));
}

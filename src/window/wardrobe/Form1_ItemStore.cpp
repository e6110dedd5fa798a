// The item store of the current project as the window's design lists it:
// the wardrobe list, the item table, and drawing one stored item.
#include "formats/files/FileAccess.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/shell/Form1.h"


#include <limits>

namespace {

constexpr int kMaxListedName = 100;

}  // namespace

// Lists every heading of the item data file with its line number. The
// table is written whole and then put in place, so a failure leaves the old
// table, which painting can do without. It indexes the file the wardrobe
// is painted from, whatever its name; the table keeps the project's name.
void Form1::RebuildItemTable()
{
    State.ItemLineNumber = 0;
    // A project file without a data file's name leaves nothing to index;
    // the table stays as it is.
    if (State.WardrobeFile.isEmpty())
        return;
    // A table made from a file that could not be read would lose every entry.
    const ItemIndex* index = store_->indexOf(State.WardrobeFile);
    if (!index)
        return;
    const QByteArray table = index->table();
    State.ItemLineNumber = int(qMin<qint64>(index->lineCount(), std::numeric_limits<int>::max()));
    const QString tableName = store_->itemTablePath();
    QByteArray old;
    if (FileAccess::readAll(tableName, old) && old == table)
        return;
    const FileAccess::Result written = FileAccess::replaceWith(
        tableName, tableName + QLatin1String(FileAccess::kWorkingSuffix), table, FileKind::Kind::ItemTable);
    if (!written)
        messages_->report(MsgItemTableNotSaved, written.error);
}

void Form1::FillWardrobeList()
{
    Wardrobe->Clear();
    if (const ItemIndex* index = store_->indexOf(State.WardrobeFile)) {
        for (const ItemIndex::Heading& heading : index->headings())
            Wardrobe->AddItem(heading.text.mid(sizeof(ItemFormat::kHeadingPrefix) - 1, kMaxListedName));
        if (index->cut())
            messages_->report(MsgWardrobeCut, FileAccess::resolvePath(store_->itemDataPath()));
    }
    FillOutfitList();
}

// The line number of CurrentItemName's heading by the item table, or -1.
void Form1::LocateItem()
{
    State.ItemLineNumber =
        store_->layers().tableLineOf(QLatin1String(ItemFormat::kHeadingPrefix) + State.CurrentItemName);
}

// Paints CurrentItemName over what BodyPic shows, moved by the shifts. The
// table says where to start looking, two lines before the heading it
// names; the search goes on from there to the end of the file, so a
// missing or stale table only makes it start earlier or find nothing. The
// index of the file tells where the first matching heading from there on
// stands, so only the item's own lines are read.
void Form1::DrawItem()
{
    LocateItem();
    const qint64 start = State.ItemLineNumber;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ItemIndex* index = store_->indexOf(State.WardrobeFile);
        if (!index || store_->paintItem(*index, start))
            return;
        // The heading is not where the index says: the file was changed
        // without its size or times telling it. It is indexed again.
        store_->forgetItemIndex();
    }
}

// A click in the wardrobe shows that item alone on the bare body.
void Form1::Wardrobe_Click()
{
    State.ItemShiftY = 0;
    State.ItemShiftX = 0;
    BodyPic->Cls();
    State.CurrentItemName = Wardrobe->List(Wardrobe->ListIndex());
    State.DressingMark = QStringLiteral("#");
    State.PictureMark = QStringLiteral("7");
    DrawItem();
    ChooseWardrobeItem();
}

// The menu of a wardrobe entry, from a right click or the menu key: Rename
// (as F2 does) and Copy to project, which adds the item's record, byte for
// byte as stored here, to another project's wardrobe and rebuilds that
// project's item table.
#include "formats/files/FileAccess.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>

// A right click over an entry, or the menu key on the chosen one; a right
// click beside the entries shows nothing.
bool Form1::WardrobeMenuEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    const auto* request = static_cast<QContextMenuEvent*>(event);
    int entry = -1;
    QPoint at = request->globalPos();
    if (request->reason() == QContextMenuEvent::Mouse) {
        const QPoint inList = watched == Wardrobe ? Wardrobe->viewport()->mapFrom(Wardrobe, request->pos()) : request->pos();
        if (const QListWidgetItem* item = Wardrobe->itemAt(inList))
            entry = Wardrobe->row(item);
    } else if ((entry = Wardrobe->ListIndex()) >= 0) {
        at = Wardrobe->viewport()->mapToGlobal(Wardrobe->visualItemRect(Wardrobe->item(entry)).bottomLeft());
    }
    if (entry >= 0)
        ShowWardrobeMenu(entry, at);
    return true;
}

void Form1::ShowWardrobeMenu(int entry, const QPoint& at)
{
    if (AskMe->Visible() || !Wardrobe->isEnabled() || entry < 0 || entry >= Wardrobe->ListCount())
        return;
    // The menu acts on the chosen item: an entry not chosen yet is chosen
    // and shown, as a click does.
    if (Wardrobe->ListIndex() != entry || State.ItemToUpdate != Wardrobe->List(entry)) {
        Wardrobe->setListIndex(entry);
        Wardrobe_Click();
    }
    const QString item = Wardrobe->List(entry);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("WardrobeMenu"));
    menu->setAccessibleName(AddedText(TextItemMenu).replace(QLatin1String("#NAME#"), item));
    QAction* rename = menu->addAction(AddedText(TextRename), this, &Form1::RenameChosenItem);
    rename->setObjectName(QStringLiteral("Rename"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    QMenu* projects = menu->addMenu(AddedText(TextCopyToProject));
    projects->setObjectName(QStringLiteral("CopyToProject"));
    for (const QString& project : OtherProjects())
        projects->addAction(ProjectFile::baseName(project), this, [this, project] { CopyItemToProject(project); });
    projects->menuAction()->setEnabled(!projects->isEmpty());
    menu->popup(at);
}

QStringList Form1::OtherProjects() const
{
    QStringList others = FileListBox::filesIn(ProjectFileList->Path(), ProjectFileList->Pattern());
    others.removeIf([this](const QString& project) {
        return project.compare(State.CurrentProject, Qt::CaseInsensitive) == 0;
    });
    return others;
}

// Copies the record of the item of that name, as the item data file holds
// it (the first of that heading, as painting finds it), to out. The record
// streams from file to file, and no more of it is read than a record can
// hold: a larger one is damage and refused (tooLarge).
Form1::RecordCopy Form1::CopyItemRecord(const QString& name, QIODevice& out)
{
    const QString heading = ItemFormat::heading(name);
    const ItemIndex* index = StoreIndex(State.WardrobeFile);
    const ItemIndex::Heading* found = index ? index->find(heading, 1) : nullptr;
    QFile data;
    if (!found || !OpenStoreFile(data, WardrobePath()) || !data.seek(found->offset))
        return RecordCopy::Unreadable;
    bool tooLarge = false;
    if (ItemRewrite::copyRecord(data, out, heading, &tooLarge))
        return RecordCopy::Copied;
    return tooLarge ? RecordCopy::TooLarge : RecordCopy::Unreadable;
}

void Form1::CopyItemToProject(const QString& projectFile)
{
    const int chosen = Wardrobe->ListIndex();
    if (chosen < 0)
        return;
    const QString item = Wardrobe->List(chosen);
    const QString project = ProjectFile::baseName(projectFile);
    const auto refuse = [&](int textNumber, const QString& detail) {
        Platform::Beep();
        ShowItemProjectWarning(textNumber, item, project, detail);
    };

    // The other project's item data file, as its project file names it.
    const QString projectPath = ProjectFolder::path(State.BaseDir, projectFile);
    QByteArray projectBytes;
    const FileAccess::Result read = FileAccess::isPlainName(projectFile)
                                        ? FileAccess::readAll(projectPath, projectBytes)
                                        : FileAccess::Result::failure(QStringLiteral("not a file name"));
    QBuffer projectIn(&projectBytes);
    projectIn.open(QIODevice::ReadOnly);
    const ProjectFile::Values values = ProjectFile::read(projectIn);
    if (!read || !values.Wardrobe)
        return refuse(MsgProjectFilesUnusable, projectPath + QStringLiteral(": ") +
                                                   (read ? QStringLiteral("no ") + QLatin1String(ProjectFile::kWardrobeMarker) : read.error));
    // A value that names a path is never followed out of the folder.
    if (!FileAccess::isPlainName(*values.Wardrobe)) {
        Platform::Beep();
        ShowWarning(MsgNotAPlainName, QLatin1String(ProjectFile::kWardrobeMarker) + QStringLiteral(": ") + *values.Wardrobe);
        return;
    }
    const QString data = ProjectFolder::path(State.BaseDir, *values.Wardrobe);
    // Only the project's own item data file and table take the record.
    const QString table = ProjectFolder::projectPath(State.BaseDir, project, ProjectFolder::kTableExtension);
    for (const auto& [file, kind] : {std::pair{data, FileKind::Kind::ItemData}, std::pair{table, FileKind::Kind::ItemTable}})
        if (const QString wrongKind = FileKind::mismatchAt(kind, FileAccess::resolvePath(file)); !wrongKind.isEmpty())
            return refuse(MsgProjectFilesUnusable, wrongKind);

    // No item of that name, in any letter case, there already. A missing
    // file is an empty wardrobe.
    ItemIndex there;
    if (FileAccess::isThere(FileAccess::resolvePath(data))) {
        QFile file;
        const FileAccess::Result opened = FileAccess::openForReading(file, data);
        // A file that holds a line longer than any the program writes, or
        // more items than a wardrobe, is damage: it is read no further, and
        // not written.
        if (!opened || !ItemIndex::scan(file, there) || there.cut())
            return refuse(MsgProjectFilesUnusable,
                          FileAccess::resolvePath(data) + QStringLiteral(": ") +
                              (!opened ? opened.error : file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("damaged")));
    }
    const QString prefixed = ItemFormat::heading(item).toUpper();
    for (const ItemIndex::Heading& heading : there.headings())
        if (heading.text.toUpper() == prefixed)
            return refuse(MsgItemInProjectAlready, QString());

    // The record goes at the end through a working copy, straight from
    // this project's file, and the table is made from the bytes as they
    // are written. Where the heading is not where the index says, the file
    // was changed without its size or times telling it: it is indexed
    // again, and the copy tried once more.
    ItemIndex::Builder builder;
    RecordCopy copied = RecordCopy::Unreadable;
    FileAccess::Result added = FileAccess::Result::success();
    for (int attempt = 0; attempt < 2; ++attempt) {
        builder = ItemIndex::Builder();
        copied = RecordCopy::Copied;  // unless the copy gets as far as the record
        added = FileAccess::rewriteThrough(data, data + QLatin1String(FileAccess::kWorkingSuffix),
                                           [&](QIODevice& in, QIODevice& out) {
                                               IndexingWriter indexed(out, builder);
                                               if (!ItemRewrite::copyAdding(in, indexed, QByteArray()))
                                                   return false;
                                               copied = CopyItemRecord(item, indexed);
                                               return copied == RecordCopy::Copied;
                                           });
        if (added || copied != RecordCopy::Unreadable)
            break;
        storeIndex_.forget();
    }
    if (copied == RecordCopy::TooLarge)
        return refuse(MsgItemTooLarge, FileAccess::resolvePath(WardrobePath()));
    if (copied == RecordCopy::Unreadable)
        return refuse(MsgItemNotCopied, FileAccess::resolvePath(WardrobePath()));
    if (!added)
        return refuse(MsgProjectFilesUnusable, added.error);
    const FileAccess::Result indexed =
        FileAccess::replaceWith(table, table + QLatin1String(FileAccess::kWorkingSuffix), builder.finish().table());
    if (!indexed) {
        // The item is there; the table is only an aid to finding it.
        ShowWarning(MsgItemTableNotSaved, indexed.error);
        return;
    }
    ShowItemProjectWarning(MsgItemCopied, item, project);
}

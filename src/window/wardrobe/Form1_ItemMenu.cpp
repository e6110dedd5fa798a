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

// The record of the item of that name as the item data file holds it: the
// first of that heading, as painting finds it.
bool Form1::ReadItemRecord(const QString& name, QByteArray& record)
{
    const QString heading = ItemFormat::heading(name);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ItemIndex* index = StoreIndex(State.WardrobeFile);
        const ItemIndex::Heading* found = index ? index->find(heading, 1) : nullptr;
        QFile data;
        if (!found || !OpenStoreFile(data, WardrobePath()) || !data.seek(found->offset))
            return false;
        record.clear();
        QBuffer out(&record);
        out.open(QIODevice::WriteOnly);
        if (ItemRewrite::copyRecord(data, out, heading))
            return true;
        // The heading is not where the index says: the file was changed
        // without its size or times telling it. It is indexed again.
        storeIndex_.forget();
    }
    return false;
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
        if (!opened || !ItemIndex::scan(file, there))
            return refuse(MsgProjectFilesUnusable, opened ? file.errorString() : opened.error);
    }
    const QString prefixed = ItemFormat::heading(item).toUpper();
    for (const ItemIndex::Heading& heading : there.headings())
        if (heading.text.toUpper() == prefixed)
            return refuse(MsgItemInProjectAlready, QString());

    QByteArray record;
    if (!ReadItemRecord(item, record))
        return refuse(MsgItemNotCopied, FileAccess::resolvePath(WardrobePath()));

    // The record goes at the end through a working copy, and the table is
    // made from the bytes as they are written.
    ItemIndex::Builder builder;
    const FileAccess::Result added =
        FileAccess::rewriteThrough(data, data + QLatin1String(FileAccess::kWorkingSuffix), [&](QIODevice& in, QIODevice& out) {
            IndexingWriter indexed(out, builder);
            return ItemRewrite::copyAdding(in, indexed, record);
        });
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

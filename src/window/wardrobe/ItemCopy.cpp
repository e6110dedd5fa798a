// Copying a wardrobe item to another project: its record, byte for byte as
// stored here, goes to the end of that project's item data file, and that
// project's item table is made again.
#include "window/wardrobe/ItemCopy.h"
#include "formats/files/FileAccess.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "window/controls/Platform.h"

#include <QBuffer>
#include <QFile>

ItemCopy::ItemCopy(ListBox* wardrobe, FileListBox* projectFileList, const EditorState& state,
                   WindowServices::Messages& messages, WindowServices::ProjectFiles& files,
                   WindowServices::ItemStore& store)
    : Wardrobe(wardrobe), ProjectFileList(projectFileList), state_(state), messages_(messages), files_(files),
      store_(store)
{
}

QStringList ItemCopy::otherProjects() const
{
    QStringList others = FileListBox::filesIn(ProjectFileList->Path(), ProjectFileList->Pattern());
    others.removeIf([this](const QString& project) {
        return project.compare(state_.CurrentProject, Qt::CaseInsensitive) == 0;
    });
    return others;
}

// Copies the record of the item of that name, as the item data file holds
// it (the first of that heading, as painting finds it), to out. The record
// streams from file to file, and no more of it is read than a record can
// hold: a larger one is damage and refused (tooLarge).
ItemCopy::RecordCopy ItemCopy::copyItemRecord(const QString& name, QIODevice& out)
{
    const QString heading = ItemFormat::heading(name);
    const ItemIndex* index = store_.itemIndex();
    const ItemIndex::Heading* found = index ? index->find(heading, 1) : nullptr;
    QFile data;
    if (!found || !store_.openItemData(data) || !data.seek(found->offset))
        return RecordCopy::Unreadable;
    bool tooLarge = false;
    if (ItemRewrite::copyRecord(data, out, heading, &tooLarge))
        return RecordCopy::Copied;
    return tooLarge ? RecordCopy::TooLarge : RecordCopy::Unreadable;
}

void ItemCopy::copyToProject(const QString& projectFile)
{
    const int chosen = Wardrobe->ListIndex();
    if (chosen < 0)
        return;
    const QString item = Wardrobe->List(chosen);
    const QString project = ProjectFile::baseName(projectFile);
    const auto refuse = [&](int textNumber, const QString& detail) {
        Platform::Beep();
        messages_.showItemProjectMessage(textNumber, item, project, detail);
    };

    // The other project's item data file, as its project file names it.
    const QString projectPath = ProjectFolder::path(state_.BaseDir, projectFile);
    QByteArray projectBytes;
    const FileAccess::Result read = FileAccess::isPlainName(projectFile)
                                        ? FileAccess::readAll(projectPath, projectBytes)
                                        : FileAccess::Result::failure(QStringLiteral("not a file name"));
    QBuffer projectIn(&projectBytes);
    projectIn.open(QIODevice::ReadOnly);
    const ProjectFile::Values values = ProjectFile::read(projectIn);
    if (!read || !values.Wardrobe)
        return refuse(Text::MsgProjectFilesUnusable, projectPath + QStringLiteral(": ") +
                                                   (read ? QStringLiteral("no ") + QLatin1String(ProjectFile::kWardrobeMarker) : read.error));
    // A value that names a path is never followed out of the folder.
    if (!FileAccess::isPlainName(*values.Wardrobe)) {
        Platform::Beep();
        messages_.showMessage(Text::MsgNotAPlainName, QLatin1String(ProjectFile::kWardrobeMarker) + QStringLiteral(": ") + *values.Wardrobe);
        return;
    }
    const QString data = ProjectFolder::path(state_.BaseDir, *values.Wardrobe);
    // Only the project's own item data file and table take the record.
    const QString table = ProjectFolder::projectPath(state_.BaseDir, project, ProjectFolder::kTableExtension);
    for (const auto& [file, kind] : {std::pair{data, FileKind::Kind::ItemData}, std::pair{table, FileKind::Kind::ItemTable}})
        if (const QString wrongKind = FileKind::mismatchAt(kind, FileAccess::resolvePath(file)); !wrongKind.isEmpty())
            return refuse(Text::MsgProjectFilesUnusable, wrongKind);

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
            return refuse(Text::MsgProjectFilesUnusable,
                          FileAccess::resolvePath(data) + QStringLiteral(": ") +
                              (!opened ? opened.error : file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("damaged")));
    }
    const QString prefixed = ItemFormat::heading(item).toUpper();
    for (const ItemIndex::Heading& heading : there.headings())
        if (heading.text.toUpper() == prefixed)
            return refuse(Text::MsgItemInProjectAlready, QString());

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
                                               copied = copyItemRecord(item, indexed);
                                               return copied == RecordCopy::Copied;
                                           });
        if (added || copied != RecordCopy::Unreadable)
            break;
        store_.forgetItemIndex();
    }
    if (copied == RecordCopy::TooLarge)
        return refuse(Text::MsgItemTooLarge, FileAccess::resolvePath(files_.itemDataPath()));
    if (copied == RecordCopy::Unreadable)
        return refuse(Text::MsgItemNotCopied, FileAccess::resolvePath(files_.itemDataPath()));
    if (!added)
        return refuse(Text::MsgProjectFilesUnusable, added.error);
    // What follows the item tells its own failure, which then stays.
    const bool followed = !itemCopied_ || itemCopied_(item, project);
    const FileAccess::Result indexed =
        FileAccess::replaceWith(table, table + QLatin1String(FileAccess::kWorkingSuffix), builder.finish().table());
    if (!indexed) {
        // The item is there; the table is only an aid to finding it.
        messages_.showMessage(Text::MsgItemTableNotSaved, indexed.error);
        return;
    }
    if (followed)
        messages_.showItemProjectMessage(Text::MsgItemCopied, item, project);
}

// The desktop's trash: a deleted project's files go there, where a file
// manager can restore them, and come back from there when the deletion is
// undone.
#include "formats/files/FileAccess.h"
#include "formats/files/FileAccessDetail.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

using namespace FileAccess::detail;

namespace FileAccess {

namespace {

// Qt 6.4 puts a file it cannot trash in the user's trash into "files" of
// the current folder, the data folder here. So the trash of the user's data
// folder must be there, or be one that can be made: only then is a file
// moved to a trash.
bool userTrashUsable()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QFileInfo folder(data);
    if (data.isEmpty() || !folder.isAbsolute() || !folder.isDir())
        return false;
    const QFileInfo trash(QDir(data).filePath(QStringLiteral("Trash")));
    if (!trash.exists())
        return folder.isWritable();
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return trash.isDir() && (trash.permissions() & owner) == owner;
}

// The trash's note on a file it holds: "info/NAME.trashinfo" beside the
// trash's "files/NAME".
QString trashNoteOf(const QString& inTrash)
{
    const QFileInfo file(inTrash);
    QDir trash(file.absolutePath());
    trash.cdUp();
    return trash.filePath(QStringLiteral("info/") + file.fileName() + QStringLiteral(".trashinfo"));
}

// Puts the bytes of a file written by someone else on the disk.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) == 0)
        madeDurable(Durable::FileBytes, path);
    ::close(fd);
}

// Empty when path is in the trash now (where: inTrash), else why not.
QString trashOne(const QString& path, QString& inTrash)
{
    if (faulted(Step::Rename, path))
        return faultMessage(Step::Rename);
    QFile file(path);
    if (!file.moveToTrash())
        return file.errorString().isEmpty() ? QStringLiteral("the trash refused it") : file.errorString();
    inTrash = file.fileName();
    // A relative place is Qt's fallback of the current folder: no trash.
    return QFileInfo(inTrash).isAbsolute() ? QString() : QStringLiteral("there is no trash to take it");
}

// Takes files moved to the trash back to where they were.
void takeBackFromTrash(const QList<QPair<QString, QString>>& moved)
{
    for (auto entry = moved.crbegin(); entry != moved.crend(); ++entry) {
        std::rename(QFile::encodeName(entry->second).constData(), QFile::encodeName(entry->first).constData());
        QFile::remove(trashNoteOf(entry->second));
    }
}

}  // namespace

namespace {

bool identify(const QString& path, quint64& device, quint64& inode)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    device = quint64(info.st_dev);
    inode = quint64(info.st_ino);
    return true;
}

// The bytes of a note, as far as any note goes.
QByteArray noteBytes(const QString& note)
{
    QFile file;
    if (!openRegular(file, note, Links::Refuse))
        return QByteArray();
    return file.read(64 * 1024);
}

// Whether a note was written whole: its heading, where the file came from
// and when, and the line end of its last line.
bool noteIsWhole(const QByteArray& note)
{
    return note.startsWith("[Trash Info]\n") && note.contains("\nPath=") && note.contains("\nDeletionDate=") &&
           note.endsWith('\n');
}

// A full disk while the trash writes its note, as a test makes it: the note
// keeps half of its bytes.
void noteWrittenHalf(const QString& note)
{
    const QByteArray bytes = noteBytes(note);
    ::truncate(QFile::encodeName(note).constData(), bytes.size() / 2);
}

}  // namespace

Result moveToTrash(const QStringList& names, QList<TrashedFile>* trashed, bool* notesIncomplete)
{
    if (notesIncomplete)
        *notesIncomplete = false;
    if (!userTrashUsable())
        return Result::failure(QStringLiteral("there is no trash"));
    for (const QString& name : names)
        if (const QString wrongKind = FileKind::mismatchAt(FileKind::Kind::ByName, resolvePath(name)); !wrongKind.isEmpty())
            return Result::failure(wrongKind);
    QList<QPair<QString, QString>> moved;  // original path, path in the trash
    for (const QString& name : names) {
        const QString path = resolvePath(name);
        if (!QFileInfo::exists(path))
            continue;
        QString inTrash;
        const QString refused = trashOne(path, inTrash);
        if (!inTrash.isEmpty())
            moved.append({path, inTrash});
        if (!refused.isEmpty()) {
            takeBackFromTrash(moved);
            syncFolders({path});
            return Result::failure(QStringLiteral("cannot move %1 to the trash: %2").arg(path, refused));
        }
    }
    QList<TrashedFile> files;
    QStringList places;
    for (const auto& [original, inTrash] : moved) {
        const QString note = trashNoteOf(inTrash);
        const bool full = faulted(Step::Write, note);
        if (full)
            noteWrittenHalf(note);
        TrashedFile file{inTrash, 0, 0, noteBytes(note)};
        if (!noteIsWhole(file.note) || !identify(inTrash, file.device, file.inode)) {
            takeBackFromTrash(moved);
            syncFolders({original});
            if (notesIncomplete)
                *notesIncomplete = true;
            return Result::failure(QStringLiteral("the trash's note on %1 was not written whole (%2); every file is back in its place")
                                       .arg(original, full ? faultMessage(Step::Write) : QStringLiteral("is the disk full?")));
        }
        files.append(file);
        places << original << inTrash << note;
        syncFile(note);
    }
    syncFolders(places);
    if (trashed)
        *trashed += files;
    return Result::success();
}

Result removeFromTrash(const QList<TrashedFile>& trashed)
{
    for (const TrashedFile& file : trashed) {
        quint64 device = 0, inode = 0;
        if (identify(file.path, device, inode) && device == file.device && inode == file.inode) {
            const Result removed = remove(file.path);
            if (!removed)
                return Result::failure(QStringLiteral("%1: %2").arg(file.path, removed.error));
        }
        const QString note = trashNoteOf(file.path);
        if (isThere(note) && noteBytes(note) == file.note) {
            const Result removed = remove(note);
            if (!removed)
                return Result::failure(QStringLiteral("%1: %2").arg(note, removed.error));
        }
    }
    return Result::success();
}

}  // namespace FileAccess

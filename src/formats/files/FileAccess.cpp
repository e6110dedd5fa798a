/*
 * Reads, creates, replaces and removes files named in the handlers' form, where backslashes become
 * slashes and each path part is matched to an existing entry without regard to case. openRegular
 * admits only regular files, judged by fstat on the opened descriptor. Rewriting copies the old
 * file into a fresh working file, syncs it, renames it over the target and syncs the folder, so
 * the target holds either the old or the new content. Settable hooks inject faults at chosen steps
 * and hear what was made durable.
 */
#include "formats/files/FileAccess.h"
#include "formats/files/FileAccessDetail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

using namespace FileAccess::detail;

namespace {

// Both stay empty unless set through setFaultHook and setDurabilityHook; an empty hook does
// nothing.
FileAccess::FaultHook faultHook;
FileAccess::DurabilityHook durabilityHook;

// What stands at a path instead of a regular file, in words for the window.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISLNK(mode))
        return QStringLiteral("a link");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    // An empty string also comes back for a regular file or a type not named above.
    return QString();
}

// The entry of folder whose name equals part without regard to case; the
// exact spelling wins when both exist.
QString matchEntry(const QString& folder, const QString& part)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The exact name is tried first, so when Items and items both exist, the spelling asked for is
    // taken.
    if (dir.exists(part))
        return part;
    // Hidden and system entries count too; among several case-insensitive matches the first in the
    // listing wins.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

QString joinPath(const QString& folder, const QString& part)
{
    if (folder.isEmpty())
        return part;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + part;
    return folder + QLatin1Char('/') + part;
}


// Puts temp in the place of target in one step: rename(2) replaces an
// existing file atomically, so there is never a moment without either.
FileAccess::Result moveOver(const QString& temp, const QString& target)
{
    const bool refused = faulted(FileAccess::Step::Rename, target);
    if (refused || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = refused ? faultMessage(FileAccess::Step::Rename) : QString::fromLocal8Bit(std::strerror(errno));
        // The working copy is removed on failure, so none is left behind beside the target.
        QFile::remove(temp);
        return FileAccess::Result::failure(QStringLiteral("cannot rename %1 to %2: %3").arg(temp, target, why));
    }
    // The rename lives in the folder's entries, so the folder is synced for it to last a crash.
    FileAccess::syncFolder(folderOf(target));
    return FileAccess::Result::success();
}

// A working copy takes the permission bits of the file it replaces, so a
// file the user made private stays private after the program rewrote it.
void keepPermissions(const QString& target, QFile& copy)
{
    struct stat old;
    // Only when the target can be stat'ed; the mask keeps the permission, setuid, setgid and
    // sticky bits and drops the file type.
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(copy.handle(), old.st_mode & 07777);
}

}  // namespace

namespace FileAccess::detail {

bool faulted(Step step, const QString& path)
{
    return faultHook && faultHook(step, path);
}

QString faultMessage(Step step)
{
    // Injected faults use the system's wording: disk full for write and flush steps, refusal for
    // every other step.
    const bool disk = step == Step::Write || step == Step::Flush;
    return disk ? QStringLiteral("No space left on device") : QStringLiteral("Permission denied");
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void madeDurable(Durable what, const QString& path)
{
    if (durabilityHook)
        durabilityHook(what, path);
}

QString folderOf(const QString& path)
{
    // Example: "p/a.txt" gives "p", "/a.txt" gives "/", "a.txt" gives ".".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

void syncFolders(const QStringList& paths)
{
    QStringList folders;
    for (const QString& path : paths)
        if (!folders.contains(folderOf(path)))
            folders.append(folderOf(path));
    for (const QString& folder : folders)
        syncFolder(folder);
}

int openRegularDescriptor(const QString& path, QString& why, Links links, bool* notRegular)
{
    // With O_NOFOLLOW a link as the last part makes open fail with ELOOP instead of opening what
    // it points to.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; fstat then turns the
    // pipe away, and for a regular file the flag is cleared before returning.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | noFollow | O_NONBLOCK);
    if (notRegular)
        *notRegular = fd < 0 && errno == ELOOP && noFollow;
    if (fd < 0) {
        why = errno == ELOOP ? QStringLiteral("not a regular file: a link") : systemError();
        return -1;
    }
    struct stat info;
    // Checking the opened descriptor rather than the path means the file judged is the very file
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = QStringLiteral("not a regular file: %1").arg(kindOf(info.st_mode));
        if (notRegular)
            *notRegular = true;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace FileAccess::detail

namespace FileAccess {

QString resolvePath(const QString& name)
{
    QString path = name;
    // Example: "Projects\Foo.Extras" with a folder named projects and no Foo.Extras in it gives
    // "projects/Foo.Extras"; empty parts drop, so doubled slashes fold.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool matching = true;
    for (const QString& part : parts) {
        QString entry = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString found = matchEntry(resolved, part);
            if (found.isEmpty())
                matching = false;  // nothing below a missing folder can exist
            else
                entry = found;
        }
        resolved = joinPath(resolved, entry);
    }
    return resolved;
}

bool allowedInFileName(QChar ch)
{
    const char16_t code = ch.unicode();
    const bool control = code < 32 || (code >= 127 && code < 160);
    return !control && !QStringLiteral("/\\<>:\"|?*").contains(ch);
}

bool exists(const QString& name)
{
    const QString path = resolvePath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isPlainName(const QString& value)
{
    // Refuses only the empty name, . and .., control codes, slashes, backslashes and colons;
    // characters such as ? or * pass here, unlike in allowedInFileName.
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        return false;
    for (const QChar ch : value) {
        const char16_t code = ch.unicode();
        const bool control = code < 32 || (code >= 127 && code < 160);
        if (control || ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':'))
            return false;
    }
    return true;
}

bool isThere(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString notRegularReason(const QString& path)
{
    struct stat info;
    // Empty both when nothing is there and when a regular file is.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return QString();
    return kindOf(info.st_mode);
}

Result readAll(const QString& name, QByteArray& bytes)
{
    GuardedFile file(resolvePath(name));
    if (!file.openRegular())
        return Result::failure(file.errorString());
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxWholeFile)
        return Result::failure(QStringLiteral("larger than any such file can be (%1 bytes)").arg(file.size()));
    bytes = file.readAll();
    // A read that breaks off sets the file's error, and the short bytes are then reported as a
    // failure.
    if (file.error() != QFileDevice::NoError)
        return Result::failure(file.errorString());
    return Result::success();
}

Result replaceWith(const QString& name, const QString& tempName, const QByteArray& content, FileKind::Kind kind)
{
    return rewriteThrough(
        name, tempName, [&content](QIODevice&, QIODevice& out) { return out.write(content) == content.size(); }, kind);
}

Result rewriteThrough(const QString& name, const QString& tempName, const CopyFunction& copy, FileKind::Kind kind)
{
    const SettleWorkingFiles settle;
    const QString target = resolvePath(name);
    const QString temp = resolvePath(tempName);

    // A missing file reads as an empty one: the copy then writes only what
    // it adds.
    GuardedFile file(target);
    QBuffer empty;
    QIODevice* in = &empty;
    // QFileInfo::exists follows links, so a dangling link reads as missing; notRegularReason
    // catches it and any other non-regular entry, so the open reports it instead of the file
    // counting as empty.
    if (QFileInfo::exists(target) || !notRegularReason(target).isEmpty()) {
        if (!file.openRegular())
            return Result::failure(QStringLiteral("%1: %2").arg(target, file.errorString()));
        in = &file;
    } else {
        empty.open(QIODevice::ReadOnly);
    }
    // The input is judged against the expected kind before anything is written; the last argument
    // tells whether there was no file at all.
    if (const QString wrongKind = FileKind::mismatch(kind, target, *in, in == &empty); !wrongKind.isEmpty())
        return Result::failure(wrongKind);

    GuardedFile out(temp);
    if (!out.openFresh())
        return Result::failure(QStringLiteral("%1: %2").arg(temp, out.errorString()));
    // Only a real old file passes its bits on; a new target keeps the default of a freshly made
    // file.
    if (in == &file)
        keepPermissions(target, out);

    // A read that breaks off would look like the end of the old file: the
    // copy would be short, so it must not take the old file's place.
    const bool copied = copy(*in, out);
    // When the input is the empty buffer, the file was never opened and has no error, so this
    // holds.
    const bool readWhole = file.error() == QFileDevice::NoError;
    // Syncing comes only after a whole read and a whole copy, and before the rename, so the
    // replacing file is on disk before it takes the name.
    const bool synced = copied && readWhole && out.syncToDisk();
    const QString why = readWhole ? out.errorString() : file.errorString();
    out.close();
    in->close();
    if (!copied || !synced) {
        QFile::remove(temp);
        return Result::failure(why.isEmpty() ? QStringLiteral("write failed") : why);
    }
    return moveOver(temp, target);
}

Result createEmpty(const QString& name)
{
    GuardedFile file(resolvePath(name));
    if (faulted(Step::Open, file.path()))
        return Result::failure(faultMessage(Step::Open));
    if (!file.openNew())
        return Result::failure(QStringLiteral("%1: %2").arg(file.path(), file.errorString()));
    // A new file that cannot be synced is removed, so a failed create leaves no empty file.
    if (!file.syncToDisk()) {
        const QString why = file.errorString();
        file.close();
        QFile::remove(file.path());
        return Result::failure(why);
    }
    syncFolder(folderOf(file.path()));
    return Result::success();
}

Result remove(const QString& name)
{
    QFile file(resolvePath(name));
    if (faulted(Step::Remove, file.fileName()))
        return Result::failure(faultMessage(Step::Remove));
    if (!file.remove())
        return Result::failure(file.errorString());
    syncFolder(folderOf(file.fileName()));
    return Result::success();
}

void syncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail for anything but a folder; a folder that cannot be opened is
    // passed over silently.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The rename or creation before this has already happened; a folder
    // that cannot be synced (some file systems refuse it) keeps it by the
    // file system's own rules, and telling the change as failed would be
    // untrue.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (synced)
        madeDurable(Durable::FolderEntries, folder);
}

Result openForReading(QFile& file, const QString& name)
{
    file.setFileName(resolvePath(name));
    if (faulted(Step::Open, file.fileName()))
        return Result::failure(faultMessage(Step::Open));
    return openRegular(file, file.fileName(), Links::Refuse);
}

Result openRegular(QFile& file, const QString& path, Links links, bool* notRegular)
{
    QString why;
    const int fd = openRegularDescriptor(path, why, links, notRegular);
    if (fd < 0)
        return Result::failure(why);
    // On failure the descriptor is closed here, since the QFile did not take it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Result::failure(file.errorString());
    }
    return Result::success();
}

// Passing an empty hook switches injected faults off again.
void setFaultHook(FaultHook hook) { faultHook = std::move(hook); }

void setDurabilityHook(DurabilityHook hook) { durabilityHook = std::move(hook); }

}  // namespace FileAccess

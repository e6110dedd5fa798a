// Files that come and go together: the files of one thing removed as one
// (set aside first, so that a failure puts every one back), one new file
// made under a name nothing has, and several new files made as one.
#include "formats/files/FileAccess.h"
#include "formats/files/FileAccessDetail.h"

#include <QFileInfo>

#include <cstdio>

using namespace FileAccess::detail;

namespace FileAccess {

namespace {

// Empty when path is now away, else why not.
QString renameAside(const QString& path, const QString& away)
{
    if (faulted(Step::Rename, path))
        return faultMessage(Step::Rename);
    QFile file(path);
    return file.rename(away) ? QString() : file.errorString();
}

// Empty when away is deleted, else why not.
QString deleteAside(const QString& away)
{
    if (faulted(Step::Remove, away))
        return faultMessage(Step::Remove);
    QFile file(away);
    return file.remove() ? QString() : file.errorString();
}
}  // namespace

Result removeTogether(const QStringList& names, QStringList* leftovers)
{
    const SettleWorkingFiles settle;
    // The copies set aside are working files too: recorded, all at once,
    // before the first rename, so that the sweep knows each by its inode.
    QList<QPair<QString, QString>> planned;
    for (const QString& name : names) {
        const QString path = resolvePath(name);
        if (!QFileInfo::exists(path))
            continue;
        if (const QString wrongKind = FileKind::mismatchAt(FileKind::Kind::ByName, path); !wrongKind.isEmpty())
            return Result::failure(wrongKind);
        const QString away = path + QLatin1String(kAsideSuffix);
        const QString blocked = WorkingFiles::clearWay(away);
        if (!blocked.isEmpty())
            return Result::failure(QStringLiteral("cannot remove %1: %2").arg(path, blocked));
        planned.append({path, away});
    }
    const QString unrecorded = WorkingFiles::recordRenames(planned);
    if (!unrecorded.isEmpty())
        return Result::failure(unrecorded);
    QList<QPair<QString, QString>> aside;  // original path, path set aside
    for (const auto& [path, away] : planned) {
        const QString refused = renameAside(path, away);
        if (!refused.isEmpty()) {
            for (const auto& [original, moved] : aside)
                QFile::rename(moved, original);
            return Result::failure(QStringLiteral("cannot remove %1: %2").arg(path, refused));
        }
        aside.append({path, away});
    }
    // Every name is gone now, on the disk too; a file set aside that cannot
    // be deleted only takes room until the next sweep.
    QStringList paths;
    for (const auto& entry : aside)
        paths.append(entry.first);
    syncFolders(paths);
    // A copy that cannot be deleted stops the deleting: the copies before
    // it, the first name's among them, stay for the sweep to know them by.
    for (auto entry = aside.crbegin(); entry != aside.crend(); ++entry) {
        const QString refused = deleteAside(entry->second);
        if (refused.isEmpty())
            continue;
        if (leftovers)
            for (auto left = entry; left != aside.crend(); ++left)
                leftovers->append(left->second + (left == entry ? QStringLiteral(": ") + refused : QString()));
        break;
    }
    syncFolders(paths);
    return Result::success();
}

namespace {

// Writes one file of createTogether to its working copy; empty when done,
// else why not.
QString writeWorkingCopy(const NewFile& file, const QString& temp)
{
    GuardedFile out(temp);
    if (!out.openFresh())
        return QStringLiteral("%1: %2").arg(temp, out.errorString());
    if (file.permissions >= 0)
        ::fchmod(out.handle(), mode_t(file.permissions));
    const bool written = file.write(out) && out.syncToDisk();
    const QString why = out.errorString();
    out.close();
    if (written)
        return QString();
    QFile::remove(temp);
    return QStringLiteral("%1: %2").arg(temp, why.isEmpty() ? QStringLiteral("write failed") : why);
}

// Gives the file at temp the name target unless something has that name:
// in one rename where the file system can refuse to replace, else by a
// second link and the removal of the working name.
bool renameNoReplace(const QByteArray& temp, const QByteArray& target)
{
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if ((errno != EINVAL && errno != ENOSYS) || ::link(temp.constData(), target.constData()) != 0)
        return false;
    ::unlink(temp.constData());
    return true;
}

}  // namespace

Result createWith(const QString& name, const QString& tempName, const QByteArray& content)
{
    const SettleWorkingFiles settle;
    const QString target = resolvePath(name);
    const QString temp = resolvePath(tempName);
    if (isThere(target))
        return Result::failure(QStringLiteral("%1 is there already").arg(target));
    const NewFile file{name, [&content](QIODevice& out) { return out.write(content) == content.size(); }};
    const QString refused = writeWorkingCopy(file, temp);
    if (!refused.isEmpty())
        return Result::failure(refused);
    // The rename fails rather than replace a file made meanwhile.
    const bool faultedRename = faulted(Step::Rename, target);
    if (faultedRename || !renameNoReplace(QFile::encodeName(temp), QFile::encodeName(target))) {
        const QString why = faultedRename ? faultMessage(Step::Rename) : systemError();
        QFile::remove(temp);
        syncFolder(folderOf(target));
        return Result::failure(QStringLiteral("cannot rename %1 to %2: %3").arg(temp, target, why));
    }
    syncFolder(folderOf(target));
    return Result::success();
}

namespace {

// The names of new files made together and of their working copies (each
// name + ".new"); blocked tells why not when anything has a name already.
struct NewNames {
    QStringList targets, temps;
    QString blocked;

    explicit NewNames(const QList<NewFile>& files)
    {
        for (const NewFile& file : files) {
            targets.append(resolvePath(file.name));
            temps.append(targets.last() + QLatin1String(kWorkingSuffix));
            if (blocked.isEmpty() && isThere(targets.last()))
                blocked = QStringLiteral("%1 is there already").arg(targets.last());
        }
    }

    // Only the copies this call made are its to remove: the first made.
    void discard(qsizetype made) const
    {
        for (qsizetype i = 0; i < made; ++i)
            QFile::remove(temps[i]);
    }

    // Gives each copy its name, the last first, and syncs the folders; on a
    // failure the files placed so far (which were not there before) and the
    // copies go. With noReplace a name taken meanwhile fails the rename.
    QString place(bool noReplace) const
    {
        for (qsizetype i = targets.size() - 1; i >= 0; --i) {
            const QByteArray temp = QFile::encodeName(temps[i]), target = QFile::encodeName(targets[i]);
            const bool refused = faulted(Step::Rename, targets[i]);
            if (refused || !(noReplace ? renameNoReplace(temp, target) : std::rename(temp.constData(), target.constData()) == 0)) {
                const QString why = refused ? faultMessage(Step::Rename) : systemError();
                for (qsizetype placed = i + 1; placed < targets.size(); ++placed)
                    QFile::remove(targets[placed]);
                discard(i + 1);
                syncFolders(targets);
                return QStringLiteral("cannot rename %1 to %2: %3").arg(temps[i], targets[i], why);
            }
        }
        syncFolders(targets);
        return QString();
    }
};

}  // namespace

Result createTogether(const QList<NewFile>& files)
{
    const SettleWorkingFiles settle;
    const NewNames names(files);
    if (!names.blocked.isEmpty())
        return Result::failure(names.blocked);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString refused = writeWorkingCopy(files[i], names.temps[i]);
        if (!refused.isEmpty()) {
            names.discard(i);
            return Result::failure(refused);
        }
    }
    const QString refused = names.place(false);
    return refused.isEmpty() ? Result::success() : Result::failure(refused);
}

Result addTogether(const QList<NewFile>& files, QList<MadeFile>* made)
{
    const SettleWorkingFiles settle;
    const NewNames names(files);
    if (!names.blocked.isEmpty())
        return Result::failure(names.blocked);
    QList<QPair<QString, QString>> renames;
    QList<MadeFile> copies;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString refused = writeWorkingCopy(files[i], names.temps[i]);
        struct stat info;
        if (refused.isEmpty() && ::lstat(QFile::encodeName(names.temps[i]).constData(), &info) != 0) {
            refused = QStringLiteral("%1: %2").arg(names.temps[i], systemError());
            QFile::remove(names.temps[i]);
        }
        if (!refused.isEmpty()) {
            names.discard(i);
            return Result::failure(refused);
        }
        renames.append({names.temps[i], names.targets[i]});
        copies.append({names.targets[i], quint64(info.st_dev), quint64(info.st_ino)});
    }
    // From here on the journal names the files under their own names: an
    // interruption leaves nothing that the next start does not take away.
    if (const QString why = WorkingFiles::recordRenames(renames); !why.isEmpty()) {
        names.discard(files.size());
        return Result::failure(why);
    }
    if (const QString refused = names.place(true); !refused.isEmpty())
        return Result::failure(refused);
    // In place for good: the journal lets them go, or they go too.
    if (const QString why = WorkingFiles::forget(names.targets); !why.isEmpty()) {
        for (const QString& target : names.targets)
            QFile::remove(target);
        syncFolders(names.targets);
        return Result::failure(why);
    }
    if (made)
        *made = copies;
    return Result::success();
}

}  // namespace FileAccess

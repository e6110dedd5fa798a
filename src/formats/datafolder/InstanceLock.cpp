#include "formats/datafolder/InstanceLock.h"

#include "formats/datafolder/SettingsFile.h"
#include "formats/files/FileAccess.h"
#include "formats/localisation/LanguageFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {


// Whether the lock file could be read as naming a process. After a failed
// tryLock, one that can is held by a running Tavolin: QLockFile itself
// takes over a lock whose process is gone or runs another program.
bool namesOwner(const QLockFile& lock)
{
    qint64 pid = 0;
    QString hostName, appName;
    return lock.getLockInfo(&pid, &hostName, &appName);
}

// The line a lock adds to what QLockFile writes, naming the folder.
constexpr char kFolderLine[] = "folder ";

struct FolderId {
    quint64 device = 0;
    quint64 inode = 0;
};

std::optional<FolderId> folderId(const QString& folder)
{
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    return FolderId{quint64(info.st_dev), quint64(info.st_ino)};
}

// What a lock file says beyond QLockFile's reading: the machine, and the
// folder it was taken for (when it names one).
struct LockNames {
    QString machine;
    std::optional<FolderId> folder;
};

LockNames namesIn(const QString& lockFile)
{
    LockNames names;
    QFile file;
    if (!FileAccess::openRegular(file, lockFile, FileAccess::Links::Refuse))
        return names;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    names.machine = QString::fromUtf8(lines.value(2));
    for (const QByteArray& line : lines)
        if (line.startsWith(kFolderLine)) {
            const QList<QByteArray> fields = line.mid(int(sizeof kFolderLine) - 1).split(' ');
            bool deviceOk = false, inodeOk = false;
            const FolderId id{fields.value(0).toULongLong(&deviceOk), fields.value(1).toULongLong(&inodeOk)};
            if (deviceOk && inodeOk)
                names.folder = id;
        }
    return names;
}

// Adds the folder's line to the lock just taken.
void nameFolder(const QLockFile& lock, const QString& folder)
{
    const std::optional<FolderId> id = folderId(folder);
    if (!id)
        return;
    const int fd = ::open(QFile::encodeName(lock.fileName()).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray line = kFolderLine + QByteArray::number(id->device) + ' ' + QByteArray::number(id->inode) + '\n';
    (void)!::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}

bool onThisMachine(const QString& machine)
{
    return machine.isEmpty() || machine == QSysInfo::machineHostName();
}

// Whether a lock names another folder than the one it lies in: copied
// with the folder's files from elsewhere. Another computer numbers the
// devices of a shared folder its own way: there the inode alone counts.
bool guardsAnotherFolder(const LockNames& names, const QString& folder)
{
    const std::optional<FolderId> here = folderId(folder);
    if (!names.folder || !here)
        return false;
    if (names.folder->inode != here->inode)
        return true;
    return onThisMachine(names.machine) && names.folder->device != here->device;
}

QString whyNoLock(const QLockFile& lock)
{
    const QString path = QDir::toNativeSeparators(lock.fileName());
    switch (lock.error()) {
    case QLockFile::PermissionError:
        return QStringLiteral("%1: no permission to create it").arg(path);
    case QLockFile::LockFailedError:
        return QStringLiteral("%1: it can be neither read nor removed").arg(path);
    default:
        return QStringLiteral("%1: it could not be created or written").arg(path);
    }
}

InstanceLock::Outcome outcomeOf(std::unique_ptr<QLockFile> lock, const QString& folder)
{
    InstanceLock::Outcome outcome;
    if (lock->isLocked()) {
        nameFolder(*lock, folder);
        outcome.lock = std::move(lock);
    } else if (lock->error() == QLockFile::LockFailedError && namesOwner(*lock)) {
        outcome.inUse = true;
        const LockNames names = namesIn(lock->fileName());
        if (!onThisMachine(names.machine)) {
            outcome.otherMachine = names.machine;
            outcome.since = QFileInfo(lock->fileName()).lastModified();
        }
    } else {
        outcome.noLock = true;
        outcome.noLockReason = whyNoLock(*lock);
    }
    return outcome;
}

// The texts of the language the folder's settings name.
QString textOfFolder(const QString& folder, int number)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QString language;
    QByteArray settings;
    if (FileAccess::readAll(base + QLatin1String(SettingsFile::kFileName), settings)) {
        QBuffer in(&settings);
        in.open(QIODevice::ReadOnly);
        language = SettingsFile::read(in).Language.value_or(QString());
    }
    if (FileAccess::isPlainName(language)) {
        TextTable texts;
        QStringList later;
        QFile file;
        // A FIFO in the language file's place is not waited on.
        if (FileAccess::openForReading(file, FileAccess::resolvePath(base + language)))
            LanguageFile::read(file, texts, &later);
        const QString text = number >= LanguageFile::kFirstLaterText
                                 ? later.value(number - LanguageFile::kFirstLaterText)
                                 : texts[size_t(number)];
        if (!text.isEmpty())
            return text;
    }
    return LanguageFile::builtInText(QString(), number);
}

}  // namespace

namespace InstanceLock {

Outcome acquire(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(kFileName)));
    // Never stale by age: a program may stay open for days. A lock whose
    // process no longer runs is stale all the same.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError &&
        (!namesOwner(*lock) || guardsAnotherFolder(namesIn(lock->fileName()), folder))) {
        // An empty or damaged lock file names no process, and with no age
        // limit QLockFile would respect it for ever; a lock copied from
        // another folder guards that folder, not this one. A Tavolin holds
        // its lock file locked from just after creating it, so one that is
        // still being written, or held here, is not removed.
        lock->removeStaleLockFile();
        lock->tryLock(0);
    }
    return outcomeOf(std::move(lock), folder);
}

Outcome takeOver(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(kFileName)));
    lock->setStaleLockTime(0);
    // Removing fails while a Tavolin of this computer holds the file.
    if (!lock->tryLock(0) && lock->removeStaleLockFile())
        lock->tryLock(0);
    return outcomeOf(std::move(lock), folder);
}

QString inUseMessage(const QString& folder)
{
    return textOfFolder(folder, Text::MsgFolderInUse);
}

QString takeOverQuestion(const QString& folder, const QString& machine, const QDateTime& since)
{
    return textOfFolder(folder, Text::AskTakeOverLock)
        .replace(QLatin1String("#NAME#"), machine)
        .replace(QLatin1String("#TIME#"), since.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

}  // namespace InstanceLock

#include "formats/files/WorkingFiles.h"

#include "formats/files/FileAccessDetail.h"

#include <QDir>
#include <QFileInfo>

using namespace FileAccess;
using namespace FileAccess::detail;

namespace WorkingFiles {

namespace {

// No journal the program writes comes near this: it holds the working
// files of one action.
constexpr qint64 kMaxJournal = 1 << 20;

QString journalPath;
// The records written since the journal was last emptied.
QList<Record> outstanding;

struct Identity {
    bool found = false;
    bool regular = false;
    quint64 device = 0;
    quint64 inode = 0;
};

Identity identityOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, S_ISREG(info.st_mode), quint64(info.st_dev), quint64(info.st_ino)};
}

QString journalFolder() { return QFileInfo(journalPath).absolutePath(); }

// The place of path as the journal keeps it: relative to the journal's
// folder where it lies inside it. Links in the way are not resolved: the
// place is the one the program names.
QString placeOf(const QString& path, const QString& folder)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString relative = QDir(folder).relativeFilePath(absolute);
    return relative.startsWith(QLatin1String("../")) ? absolute : relative;
}

QString pathOf(const Record& record, const QString& folder)
{
    return QFileInfo(record.path).isAbsolute() ? record.path : QDir(folder).filePath(record.path);
}

bool stillAsMade(const Record& record, const QString& folder)
{
    const Identity now = identityOf(pathOf(record, folder));
    return now.found && now.regular && now.device == record.device && now.inode == record.inode;
}

void removeJournal(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        syncFolder(QFileInfo(path).absolutePath());
}

// Adds records to the journal and waits until they are on the disk; the
// journal is made when it is not there, and its folder synced.
QString append(const QList<Record>& records)
{
    if (journalPath.isEmpty() || records.isEmpty())
        return QString();
    if (faulted(Step::Open, journalPath))
        return QStringLiteral("%1: %2").arg(journalPath, faultMessage(Step::Open));
    const bool made = !isThere(journalPath);
    // Never through a link, and never waiting on a FIFO in its place.
    const int fd = ::open(QFile::encodeName(journalPath).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(journalPath, systemError());
    struct stat before;
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        ::close(fd);
        return QStringLiteral("%1: not a regular file").arg(journalPath);
    }
    QByteArray bytes;
    for (const Record& record : records)
        bytes += line(record);
    const off_t size = before.st_size;
    QString why;
    if (faulted(Step::Write, journalPath)) {
        (void)!::write(fd, bytes.constData(), size_t(bytes.size() / 2));
        why = faultMessage(Step::Write);
    } else if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
        why = systemError();
    } else if (faulted(Step::Flush, journalPath)) {
        why = faultMessage(Step::Flush);
    } else if (::fdatasync(fd) != 0) {
        why = systemError();
    }
    if (!why.isEmpty()) {
        // A record that is not whole on the disk records nothing: the
        // journal is as it was, or gone when it was made for it.
        (void)!::ftruncate(fd, size);
        ::close(fd);
        if (size == 0)
            removeJournal(journalPath);
        return QStringLiteral("%1: %2").arg(journalPath, why);
    }
    ::close(fd);
    madeDurable(Durable::FileBytes, journalPath);
    if (made)
        syncFolder(journalFolder());
    outstanding += records;
    return QString();
}

}  // namespace

void useJournal(const QString& path)
{
    journalPath = path;
    outstanding.clear();
}

QString journal() { return journalPath; }

QByteArray line(const Record& record)
{
    return QByteArray::number(record.device) + ' ' + QByteArray::number(record.inode) + ' ' + record.path.toUtf8() +
           '\n';
}

QList<Record> parse(const QByteArray& bytes)
{
    QList<Record> records;
    for (const QByteArray& text : bytes.split('\n')) {
        const QList<QByteArray> fields = text.split(' ');
        if (fields.size() < 3)
            continue;
        bool deviceOk = false, inodeOk = false;
        Record record;
        record.device = fields[0].toULongLong(&deviceOk);
        record.inode = fields[1].toULongLong(&inodeOk);
        record.path = QString::fromUtf8(text.mid(fields[0].size() + fields[1].size() + 2));
        if (deviceOk && inodeOk && !record.path.isEmpty())
            records.append(record);
    }
    return records;
}

QString clearWay(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info;
    if (::lstat(encoded.constData(), &info) != 0)
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("%1: a folder has the working file's name").arg(path);
    if (!S_ISLNK(info.st_mode) && !isRecorded(path))
        return QStringLiteral("%1: a file that is not Tavolin's working file has its name; it is left as it is").arg(path);
    if (::unlink(encoded.constData()) != 0)
        return QStringLiteral("%1: %2").arg(path, systemError());
    return QString();
}

namespace {

// Where a file system cannot make a nameless file (a FAT stick shared with
// Windows, some network shares), the working file is made under its name
// and recorded right after: an interruption between the two leaves an
// empty file the journal does not name, which stays.
int createNamed(const QByteArray& encoded, const QString& place, QString& why)
{
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = systemError();
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) == 0)
        why = append({{quint64(info.st_dev), quint64(info.st_ino), place}});
    else
        why = systemError();
    if (!why.isEmpty()) {
        ::close(fd);
        ::unlink(encoded.constData());
        return -1;
    }
    return fd;
}

}  // namespace

int create(const QString& path, QString& why)
{
    why = clearWay(path);
    if (!why.isEmpty())
        return -1;
    const QByteArray encoded = QFile::encodeName(path);
    if (journalPath.isEmpty()) {
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            why = systemError();
        return fd;
    }
    const QString place = placeOf(path, journalFolder());
    // Nameless first: what identifies the file is recorded before anything
    // has its name.
    const int fd = ::open(QFile::encodeName(folderOf(path)).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return createNamed(encoded, place, why);
        why = systemError();
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        why = systemError();
        ::close(fd);
        return -1;
    }
    why = append({{quint64(info.st_dev), quint64(info.st_ino), place}});
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (why.isEmpty() && ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded.constData(), AT_SYMLINK_FOLLOW) != 0)
        why = systemError();
    if (!why.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString recordRenames(const QList<QPair<QString, QString>>& renames)
{
    QList<Record> records;
    for (const auto& [from, to] : renames) {
        const Identity now = identityOf(from);
        if (now.found)
            records.append({now.device, now.inode, placeOf(to, journalFolder())});
    }
    return append(records);
}

bool isRecorded(const QString& path)
{
    if (journalPath.isEmpty())
        return false;
    QFile file(journalPath);
    QString why;
    const int fd = openRegularDescriptor(journalPath, why);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    const QString folder = journalFolder();
    const QString place = placeOf(path, folder);
    for (const Record& record : parse(file.read(kMaxJournal)))
        if (record.path == place && stillAsMade(record, folder))
            return true;
    return false;
}

QString forget(const QStringList& paths)
{
    if (journalPath.isEmpty())
        return QString();
    const QString folder = journalFolder();
    QStringList places;
    for (const QString& path : paths)
        places.append(placeOf(path, folder));
    QList<Record> left;
    for (const Record& record : std::as_const(outstanding))
        if (!places.contains(record.path) && stillAsMade(record, folder))
            left.append(record);
    outstanding = left;
    if (outstanding.isEmpty()) {
        if (::unlink(QFile::encodeName(journalPath).constData()) != 0 && errno != ENOENT)
            return QStringLiteral("%1: %2").arg(journalPath, systemError());
        syncFolder(folder);
        return QString();
    }
    // Others still outstanding: the journal is written anew with theirs.
    const int fd = ::open(QFile::encodeName(journalPath).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(journalPath, systemError());
    QByteArray bytes;
    for (const Record& record : std::as_const(outstanding))
        bytes += line(record);
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fdatasync(fd) == 0;
    const QString why = written ? QString() : systemError();
    ::close(fd);
    if (written)
        madeDurable(Durable::FileBytes, journalPath);
    return why.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(journalPath, why);
}

void settle()
{
    if (journalPath.isEmpty() || outstanding.isEmpty())
        return;
    const QString folder = journalFolder();
    QList<Record> left;
    for (const Record& record : std::as_const(outstanding))
        if (stillAsMade(record, folder))
            left.append(record);
    outstanding = left;
    if (outstanding.isEmpty())
        removeJournal(journalPath);
}

QStringList sweep(const QString& path)
{
    QStringList removed;
    QByteArray bytes;
    QString why;
    const int fd = openRegularDescriptor(path, why);
    if (fd < 0) {
        // A link or anything else in the journal's place is no journal of ours.
        return removed;
    }
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        bytes = file.read(kMaxJournal);
    file.close();
    const QString folder = QFileInfo(path).absolutePath();
    QStringList folders;
    for (const Record& record : parse(bytes)) {
        // The program records only its own places in the data folder.
        const bool inside = !QFileInfo(record.path).isAbsolute() &&
                            !record.path.split(QLatin1Char('/')).contains(QLatin1String(".."));
        const QString place = pathOf(record, folder);
        if (!inside || !stillAsMade(record, folder) || ::unlink(QFile::encodeName(place).constData()) != 0)
            continue;
        removed.append(record.path);
        if (!folders.contains(folderOf(place)))
            folders.append(folderOf(place));
    }
    for (const QString& changed : folders)
        syncFolder(changed);
    removeJournal(path);
    if (path == journalPath)
        outstanding.clear();
    return removed;
}

}  // namespace WorkingFiles

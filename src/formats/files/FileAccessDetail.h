#pragma once
// What the file functions share among their files: the hooks tests use to
// fail a step or to watch what reached the disk, the system's words for a
// failure, and the file whose writes pass the fault hook. Nothing outside
// src/formats/files/ includes this.
#include "formats/files/FileAccess.h"
#include "formats/files/WorkingFiles.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess::detail {

// Whether a test asked for this step to fail.
bool faulted(Step step, const QString& path);

// What the system says when such a step fails for real.
QString faultMessage(Step step);

// The system's words for the last failed call.
QString systemError();

// Tells a test's hook that what is at path reached the disk.
void madeDurable(Durable what, const QString& path);

// The folder a path lies in, "." for a bare name.
QString folderOf(const QString& path);

// Syncs the folder of each path, each folder once.
void syncFolders(const QStringList& paths);

// Ends a file operation: the records of working files that took their
// place or went are dropped from the journal.
struct SettleWorkingFiles {
    SettleWorkingFiles() = default;
    SettleWorkingFiles(const SettleWorkingFiles&) = delete;
    SettleWorkingFiles& operator=(const SettleWorkingFiles&) = delete;
    ~SettleWorkingFiles() { WorkingFiles::settle(); }
};

// Opens path for reading when it is a regular file, not through a link
// unless links follow. O_NONBLOCK keeps a FIFO from holding the program
// until a writer comes; the file itself is then read as usual. -1 with the
// reason on failure; notRegular tells that something else stands there.
int openRegularDescriptor(const QString& path, QString& why, Links links = Links::Refuse, bool* notRegular = nullptr);

// A file whose writes pass the fault hook: a failing write puts down half
// of its bytes, as a disk that fills up in the middle of a write does.
class GuardedFile : public QFile {
public:
    // The path is kept apart: a QFile opened on a descriptor forgets its name.
    explicit GuardedFile(const QString& path) : QFile(path), path_(path) {}
    const QString& path() const { return path_; }

    // Opens the file for reading if it is a regular file (see
    // openRegularDescriptor).
    bool openRegular()
    {
        if (faulted(Step::Open, path_)) {
            setErrorString(faultMessage(Step::Open));
            return false;
        }
        QString why;
        const int fd = openRegularDescriptor(path_, why);
        if (fd < 0) {
            setErrorString(why);
            return false;
        }
        return QFile::open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    }

    // Creates the file afresh for writing, as a working file of the
    // program's: recorded before it has its name, and made only where
    // nothing has that name but a link or a leftover working file of the
    // program's, so no write lands behind a link and no one else's file is
    // removed.
    bool openFresh()
    {
        if (faulted(Step::Open, path_)) {
            setErrorString(faultMessage(Step::Open));
            return false;
        }
        QString why;
        const int fd = WorkingFiles::create(path_, why);
        if (fd < 0) {
            setErrorString(why);
            return false;
        }
        return QFile::open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }

    // Creates the file, failing when anything has its name.
    bool openNew()
    {
        const int fd = ::open(QFile::encodeName(path_).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            setErrorString(systemError());
            return false;
        }
        return QFile::open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }

    bool open(OpenMode mode) override
    {
        if (faulted(Step::Open, path_)) {
            setErrorString(faultMessage(Step::Open));
            return false;
        }
        return QFile::open(mode);
    }

    // Writes what is buffered and waits until the bytes are on the disk.
    bool syncToDisk()
    {
        if (faulted(Step::Flush, path_)) {
            setErrorString(faultMessage(Step::Flush));
            return false;
        }
        if (!flush())
            return false;
        if (::fsync(handle()) != 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        madeDurable(Durable::FileBytes, path_);
        return true;
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (faulted(Step::Write, path_)) {
            QFile::writeData(data, length / 2);
            setErrorString(faultMessage(Step::Write));
            return -1;
        }
        return QFile::writeData(data, length);
    }

private:
    QString path_;
};

}  // namespace FileAccess::detail

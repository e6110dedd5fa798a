#pragma once
#include "formats/share/SharedDoll.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QIODevice;

// A shared doll as a zip archive, written and read through libarchive. The
// entries stand at the top of the archive under the names the files have
// in the project folder (UTF-8, marked so), each a regular file.
namespace DollArchive {

// One file to write: its name, where its bytes come from (open for
// reading, at its start) and how many there are.
struct Entry {
    QString name;
    QIODevice* content = nullptr;
    qint64 size = 0;
    QDateTime modified;
};

// Writes entries to out as a zip archive. Empty when done, else why,
// naming the entry where the writing stopped.
QString write(QIODevice& out, const QList<Entry>& entries);

// What reading an archive gave: the files, or the refusal of the first
// entry that makes it no shared doll; and how much was read and unpacked,
// which stays bounded whatever the archive claims.
struct Contents {
    QList<SharedDoll::File> files;
    SharedDoll::Refusal refusal;
    qint64 packedRead = 0;  // bytes taken from the device
    qint64 unpacked = 0;    // bytes of the entries unpacked, refused ones included
};

// Reads the archive in in, block by block: through its central directory
// where the device can seek (a file, a buffer), which alone tells a link
// or a device from a file in a zip archive; front to back where it cannot,
// every entry then a file of the bytes it holds. Refused, as soon as it
// shows: an entry
// whose name is no plain file name (SharedDoll::nameProblem); a link, a
// folder, a device or an encrypted entry; two entries of the same name in
// any letter case; an entry of no doll's kind; more entries than a doll
// has; an entry larger than its kind's bound, more unpacked in all than a
// doll holds, or more unpacked than SharedDoll::kMaxRatio times what was
// read. Reading stops at the first refusal. archiveName names the
// archive in refusals that concern it as a whole.
Contents read(QIODevice& in, const QString& archiveName);

// Reads the archive and checks its files as one doll (SharedDoll::check).
SharedDoll::Doll open(QIODevice& in, const QString& archiveName, SharedDoll::Refusal* refusal,
                      Contents* counts = nullptr);

}  // namespace DollArchive

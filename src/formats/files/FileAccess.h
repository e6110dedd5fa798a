#pragma once
#include "formats/files/FileKind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QFile;
class QIODevice;

// Every file name the program forms goes through this layer. Names are the
// handlers' own ("Projects\" + name): the backslash is the folder separator,
// and each part of the path is matched without regard to case, so that a
// file written as "Default.Data" is the file opened as "Default.DATA" on a
// case-sensitive file system too.
namespace FileAccess {

// The outcome of a file operation; on failure, a short description for the
// window (the handlers show their own message from the text table and keep
// this as detail).
struct Result {
    bool ok = true;
    QString error;

    static Result success() { return {}; }
    static Result failure(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

// The path of an existing file or folder that matches name in every part
// without regard to case (an exact match is preferred), or, where a part
// does not exist yet, the name as given from that part on.
QString resolvePath(const QString& name);

bool exists(const QString& name);

// Whether a file name can hold ch on this machine and on Windows: no
// folder separator, no control character, none of < > : " | ? *.
bool allowedInFileName(QChar ch);

// Whether a value read from a file (a project, a language file, a body
// picture, an item data file) is a plain file name inside its folder: not
// empty, no folder separator, not "." or "..", no drive letter or other
// colon, no control character. Nothing a file says may lead the program
// outside its data folder.
bool isPlainName(const QString& value);

// Opens a file of the program for reading; fails for a missing or
// unreadable file, which the readers take as an empty one. Only a regular
// file is opened, never through a link: a folder, a device, a FIFO (which
// would keep the program waiting) or a link in its place is refused at once.
Result openForReading(QFile& file, const QString& name);

// Whether a read may reach its file through a link: the program's own
// files never do; a picture the user picks may be a link to a regular file.
enum class Links { Refuse, Follow };

// Opens path (already resolved) for reading when it is a regular file, as
// openForReading does; notRegular tells that a folder, a device, a FIFO or
// a refused link stands there.
Result openRegular(QFile& file, const QString& path, Links links, bool* notRegular = nullptr);

// The most readAll takes: every file read whole is small (settings,
// language, project, outfits, table), and a larger one is damage.
inline constexpr qint64 kMaxWholeFile = 8 << 20;

// Whole contents of a file; fails for a missing, unreadable or
// non-regular file and for one larger than kMaxWholeFile.
Result readAll(const QString& name, QByteArray& bytes);

// Whether anything at all has the name path: a file, a folder, a FIFO, a
// link (dangling or not).
bool isThere(const QString& path);

// Why path is no regular file ("a folder", "a named pipe", "a link"...),
// or empty when it is one; a missing file is none of these.
QString notRegularReason(const QString& path);

// Writes a new file, or replaces an existing one, with content: the bytes go
// to a temporary file of the name tempName first, which then replaces the
// file in one atomic rename. The temporary file is made afresh: whatever
// has its name (a leftover copy, a link, dangling or not) is removed first,
// so nothing is ever written through a link; a rename over a link replaces
// the link. A failure leaves the old file whole and removes
// the temporary file. The new file keeps the old one's permission bits, and
// both its bytes and its folder entry are on the disk before this returns.
// A file that is there and not of kind (by name and first line, see
// FileKind) is refused with its name, and nothing is written.
Result replaceWith(const QString& name, const QString& tempName, const QByteArray& content,
                   FileKind::Kind kind = FileKind::Kind::Any);

// Streams a rewrite: copy reads the old file and writes the new one; the new
// one takes the old one's place only when copy succeeds and every byte is
// on disk. The old file must be of kind, as for replaceWith.
using CopyFunction = std::function<bool(QIODevice& in, QIODevice& out)>;
Result rewriteThrough(const QString& name, const QString& tempName, const CopyFunction& copy,
                      FileKind::Kind kind = FileKind::Kind::Any);

// Makes a new file with content, for a file that must never replace
// another: the bytes go to a working copy of the name tempName first
// (made afresh, as in replaceWith) and are on the disk before the copy takes
// the file's name, which it takes only while nothing has that name. Fails,
// making nothing, when anything has the name already in any letter case,
// or has it by the time the copy is ready; after a failure neither the
// file nor the working copy is there.
Result createWith(const QString& name, const QString& tempName, const QByteArray& content);

// Creates a new empty file; fails when anything has its name already (a
// link too, dangling or not). Its folder entry is on the disk before this
// returns.
Result createEmpty(const QString& name);

// Removes a file; the removal is on the disk before this returns.
Result remove(const QString& name);

// Puts the folder's entries on the disk, so that a file created, renamed
// or removed in it stays so after a power cut. A file system that cannot
// sync a folder keeps its entries by its own rules; that is no failure.
void syncFolder(const QString& folder);

// Deletes several files as one, each of them only when it is of the kind
// its name gives (see FileKind): each is first renamed aside, and only when
// every rename has worked are they deleted; after a failed rename the
// files renamed so far go back. Files that do not exist are passed over.
// The copies set aside are deleted in the reverse order of names, and a
// copy that cannot be deleted stops the deleting, so that while any copy is
// left, so is the first name's.
// A file that was renamed aside but could not be deleted afterwards is
// named in leftovers with the reason (the operation still counts as done: none of the
// names exists any more); the start-up sweep removes such files later.
Result removeTogether(const QStringList& names, QStringList* leftovers = nullptr);

// The name ending of files set aside by removeTogether.
inline constexpr char kAsideSuffix[] = ".deleted";

// The name ending of the working copy that takes a file's place in a
// rewrite of the whole file (replaceWith, createTogether).
inline constexpr char kWorkingSuffix[] = ".new";

// A file for createTogether: its name, what writes its bytes, and its
// permission bits (-1: as a new file gets them).
struct NewFile {
    QString name;
    std::function<bool(QIODevice& out)> write;
    int permissions = -1;
};

// Makes new files as one: each is written whole to a working copy (its
// name + ".new") and synced first, in the order given; then they take
// their names in the reverse order, so the first is the last to appear,
// and one sync of the folder puts them on the disk together. Fails, making
// none, when anything has one of the names already; after any failure
// none of them is left.
Result createTogether(const QList<NewFile>& files);

// A file made by addTogether: where it is and what identifies it.
struct MadeFile {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
};

// Adds new files as one step, each under a name nothing has in any letter
// case, never replacing anything: each is written whole to a working copy
// and synced; then the journal names each under its own name by its
// copy's identity, the copies take their names (the first file last) and
// the folder is synced, and only then does the journal let them go. An
// interruption at any moment leaves either none of them or all of them
// once the start-up sweep has removed what the journal names. Fails,
// leaving none, when anything has one of the names or any step fails.
// made gets each file as made, in the order given.
Result addTogether(const QList<NewFile>& files, QList<MadeFile>* made);

// A file moved to the trash: where it went there, what identifies it, and
// the note the trash holds on it, as they were right after the move.
struct TrashedFile {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray note;
};

// Moves files to the desktop's trash as one, each of them only when it is
// of the kind its name gives, so that the file manager can put them back:
// each goes there with the trash's note of where it came from. After a
// failed move the files moved so far come back and none is left in the
// trash; where there is no trash, nothing is moved and this fails. Files
// that do not exist are passed over. trashed gets each file moved, in the
// order of names. The folders the files left are synced, and so are the
// trash's folders and notes. A note the trash could not write whole (a full
// disk) would leave a file no file manager can put back: then every file
// comes back from the trash, this fails and notesIncomplete is set, and
// the files must not be removed by other means either.
Result moveToTrash(const QStringList& names, QList<TrashedFile>* trashed, bool* notesIncomplete = nullptr);

// Deletes files moved to the trash by moveToTrash, with their notes there:
// the copies of files that were put back in their place. Only the very
// file moved (the same device and inode) and the very note written (the
// same bytes) go; a file put in the trash under that name since, and its
// note, stay.
Result removeFromTrash(const QList<TrashedFile>& trashed);

// The steps of file operations, for tests that make one of them fail.
enum class Step { Open, Write, Flush, Rename, Remove };

// Called before every step with the path it acts on; when it returns true,
// that step fails as a full disk or a refused permission would (a failing
// write puts half of its bytes down first). Empty by default; a test sets
// it and clears it again.
using FaultHook = std::function<bool(Step step, const QString& path)>;
void setFaultHook(FaultHook hook);

// What has reached the disk for good: a file's bytes (after fsync) or a
// folder's entries (after the folder's fsync). Told with the path, for
// tests that work out what a power cut at any moment would leave.
enum class Durable { FileBytes, FolderEntries };
using DurabilityHook = std::function<void(Durable what, const QString& path)>;
void setDurabilityHook(DurabilityHook hook);

}  // namespace FileAccess

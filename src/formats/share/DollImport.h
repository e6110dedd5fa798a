#pragma once
#include "formats/files/FileAccess.h"
#include "formats/share/SharedDoll.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A shared doll added to the project folder: planned first (its name, and
// what becomes of its body picture), then written as one step that nothing
// in the folder is replaced by and that leaves nothing behind when it
// fails, and taken out again on undo.
namespace DollImport {

// Whether a project of this name has any file in the project folder of the
// data folder baseDir (in any letter case).
bool nameTaken(const QString& baseDir, const QString& project);

// A name for a project of the name project that nothing has yet: "Name 2",
// "Name 3", ..., cut so that it holds at most 15 characters, and within the
// rule for every name. Empty when none up to "Name 999" is free.
QString proposeName(const QString& baseDir, const QString& project);

// One file the addition writes: its name in the project folder and bytes.
struct PlannedFile {
    QString name;
    QByteArray bytes;
};

struct Plan {
    QString project;            // the name the project is added under
    QString bodyPicture;        // the body picture the project file names
    bool bodyPictureShared = false;  // one of the same name and bytes is there: it is not written
    QList<PlannedFile> files;   // the project file first
    QString problem;            // why the doll cannot go in under that name; empty when it can
    explicit operator bool() const { return problem.isEmpty(); }
};

// Plans doll's addition under the name project (the doll's own, or one the
// user confirmed): its files renamed to it, the project file's
// "#WARDROBE#" naming the item data file's new name; a body picture of the
// same name and bytes shared, one of the same name and other bytes added
// under a new free name that "#BODYPIC#" then names. The project file
// keeps every other byte.
Plan plan(const QString& baseDir, const SharedDoll::Doll& doll, const QString& project);

struct Added {
    FileAccess::Result result;
    QList<FileAccess::MadeFile> written;  // each file as written, for the undo
};

// Writes the plan's files as one step (FileAccess::addTogether).
Added add(const Plan& plan, const QString& baseDir);

// Whether file is still the very file written: a regular file of its name,
// device and inode.
bool stillThere(const FileAccess::MadeFile& file);
// The files of written that are no longer the very files written.
QStringList goneSince(const QList<FileAccess::MadeFile>& written);
// The files of written that are no longer the very files written or no
// longer hold the bytes plan wrote: a file removed and made anew may get
// the same inode.
QStringList changedSince(const Plan& plan, const QList<FileAccess::MadeFile>& written);

// Takes the files an addition wrote out again as one, each only while it is
// still the very file written (its name, device and inode); others are
// named in kept and stay. A file set aside that could not be deleted is
// named in leftovers with the reason (see FileAccess::removeTogether).
FileAccess::Result undo(const QList<FileAccess::MadeFile>& written, QStringList* kept,
                        QStringList* leftovers = nullptr);

}  // namespace DollImport

#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The record of the working files the program makes: before a working copy
// (a rewrite's "TMP.txt" or "<file>.new", a file set aside by a deletion)
// gets its name, a line in the journal beside the settings file names it
// with the device and inode it has, and that line is on the disk first. The
// start-up sweep removes only what the journal names and is still the very
// file the program made: a file of the same name that someone else put
// there, a link, or one a Windows version left, stays.
//
// A working copy is made nameless in its folder (O_TMPFILE), recorded, and
// only then linked under its name; so an interruption at any moment leaves
// either nothing of the program's or a file the journal names. Once no
// recorded file is left under its name, the journal goes.
namespace WorkingFiles {

inline constexpr char kJournalName[] = "Tavolin.journal";

// From now on working files are recorded in the journal at path (an
// absolute path in the data folder); empty: no journal, as in the tests of
// single file functions, where a working copy is made without a record.
void useJournal(const QString& path);
QString journal();

// One line of the journal: the file's place and what identifies it.
struct Record {
    quint64 device = 0;
    quint64 inode = 0;
    QString path;  // relative to the journal's folder where it lies inside it
    bool operator==(const Record&) const = default;
};
QByteArray line(const Record& record);
// The records of a journal's bytes; a damaged line is passed over.
QList<Record> parse(const QByteArray& bytes);

// Creates the working file path, recorded, for writing; returns its
// descriptor, or -1 with why. Whatever had the name is removed first only
// when it is a link (which holds nothing) or a working file the journal
// names; a file of anyone else's makes this fail and stays as it is.
int create(const QString& path, QString& why);

// Makes room for a working name: nothing there, a link (removed), or a
// recorded working file of the program's (removed). Empty when the name is
// free now, else why not.
QString clearWay(const QString& path);

// Records that the files renamed are about to take the names away (a
// deletion sets them aside), each by what identifies it now. Empty when the
// records are on the disk, else why not.
QString recordRenames(const QList<QPair<QString, QString>>& renames);

// Drops the records of the files at paths, which are in their place for
// good: the journal is written without them, or goes when nothing else is
// left in it. Empty when that is on the disk, else why not.
QString forget(const QStringList& paths);

// Whether path is now a working file the journal names, as it made it.
bool isRecorded(const QString& path);

// Drops the records of files no longer under their name; when none is left,
// the journal goes. Each file operation calls it when it ends.
void settle();

// Removes what the journal at journalPath names and is still the very file
// made, and the journal; returns the paths removed. A project file set
// aside ("P.Project.deleted") whose project is not there again names a
// deletion the user confirmed: it is finished by interruptedDeletions'
// caller.
QStringList sweep(const QString& journalPath);

}  // namespace WorkingFiles

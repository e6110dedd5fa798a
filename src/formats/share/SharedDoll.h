#pragma once
#include "formats/localisation/TextNumber.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A doll shared as one file: the files of one project exactly as they stand
// in the project folder (project file, item data, item table, outfits, the
// side file, the body picture), side by side at the top of a zip archive,
// so that unpacking it into a project folder, of this program or of the
// Windows version, gives the project. Whatever such an archive holds that
// the program would not have put there is refused, with the entry it
// concerns and why.
namespace SharedDoll {

// What a file of a shared doll is to its project.
enum class Role { Project, ItemData, ItemTable, Outfits, Extras, BodyPicture };

struct File {
    QString name;  // as in the project folder, and as the archive's entry
    Role role = Role::Project;
    QByteArray bytes;
    QDateTime modified;  // when it was last written, where known
};

// Why an archive is refused: the text the window shows (its "#NAME#" the
// entry), the entry, and the reason in the system's words for the tooltip.
struct Refusal {
    Text::Number text = Text::Number(0);
    QString entry;
    QString detail;
    explicit operator bool() const { return text != Text::Number(0); }
};

// The files of one project: the project file names its item data and body
// picture; the other files are named after the project.
struct Doll {
    QString project;  // the project's name: its project file's name without ".Project"
    QList<File> files;

    const File* file(Role role) const;
};

// A shared doll holds at most one file of each role.
inline constexpr int kMaxEntries = 6;
// The longest project name the program gives (its name box holds 15).
inline constexpr int kMaxProjectName = 15;

// The most bytes a file of role can hold: what the program reads of such a
// file, and for the item data about four times the benchmarks' large store
// of 60 items of 200 x 320 opaque pixels (74.5 MB).
qint64 maxBytes(Role role);
// The most bytes a whole doll holds unpacked.
inline constexpr qint64 kMaxUnpacked = 320 << 20;
// How much larger than the bytes read a doll may unpack: the default
// doll's item data packs about 1 to 5, its body picture 1 to 12, a zip bomb
// about 1 to 1000. Judged once a doll has unpacked kRatioFloor, where a
// small file of one repeated line cannot mislead it.
inline constexpr qint64 kMaxRatio = 200;
inline constexpr qint64 kRatioFloor = 1 << 20;

// The role an entry of this name can have by its ending (in any letter
// case), or false when no file of a doll ends so.
bool roleOfName(const QString& name, Role* role);

// Why name cannot be an entry of a shared doll (it holds a path, "..", a
// drive letter or a control character, or Windows cannot hold it as a file
// name), or empty when it can.
QString nameProblem(const QString& name);

// Checks that files make one doll: one project file, whose values are
// plain names of files the archive holds; the item table, outfits and side
// file named after the project; every file of the kind its name gives (by
// its first line) and the body picture a picture within the program's
// limits. The doll, or a refusal naming the entry.
Doll check(const QList<File>& files, Refusal* refusal);

}  // namespace SharedDoll

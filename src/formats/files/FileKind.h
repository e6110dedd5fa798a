#pragma once
#include <QString>

class QIODevice;

// What kind of file of the program's a file is, by its name and by its
// first line: the program replaces, appends to or removes a file only when
// it is already of the kind it writes there. A user's notes that a project
// file names as its wardrobe, or an outfit file named as another project's
// item data, are refused before a byte is written.
namespace FileKind {

enum class Kind {
    Any,       // no check: a file of the program's own making (settings, language, pictures)
    ByName,    // the kind its name ending gives, or Any for another ending
    ItemData,  // *.Data: empty, or beginning with an item heading "ITEM: "
    ItemTable, // *.Table: empty, or beginning with an item heading
    Outfit,    // *.Outfit: empty, or with an outfit heading "OUTFIT:" among its first lines
    Project,   // *.Project: beginning with one of a project file's markers
    Extras,    // *.Extras: empty, or beginning with its own first line "#TAVOLIN_EXTRAS#"
};

// The kind a file name's ending gives (in any letter case); Any for an
// ending that is none of the program's.
Kind ofName(const QString& name);

// Why the file named name, whose bytes content holds (read from its start,
// and put back there), is not of kind, or empty when it is. A missing file
// (missing: content holds nothing) is of its kind when its name is.
QString mismatch(Kind kind, const QString& name, QIODevice& content, bool missing = false);

// The same for the file at path (already resolved), read through the file
// layer: a missing file is of its kind when its name is; one that cannot be
// read is of none.
QString mismatchAt(Kind kind, const QString& path);

// The file a refusal of mismatch names, found in a failure's message
// (its first line), or empty when the failure is no such refusal.
QString refusedFile(const QString& message);

}  // namespace FileKind

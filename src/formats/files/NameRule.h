#pragma once
#include <QString>

// The one rule for the names a user gives: items, outfits, projects and
// body pictures. A name stands in a list, and the names of projects and
// body pictures are file names on this machine and on Windows, where the
// data folder may move. Emptiness and length are each name's own rule and
// are judged where the name is typed.
namespace NameRule {

enum class Problem {
    None,
    // Blanks at the start or the end: two entries would read alike, and
    // Windows drops the blanks at the end of a file name.
    Blanks,
    // A leading ".": the file would be hidden and never listed.
    Hidden,
    // CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9, in any letter case
    // and with any ending: Windows opens a device by that name.
    WindowsDevice,
    // A character a file name cannot hold here or on Windows, one the
    // program's Windows-1252 files cannot hold, or the name "." or ".."
    // (file names only).
    Characters,
};

// What keeps name from being an item's or an outfit's name.
Problem listName(const QString& name);

// What keeps name from being a project's or a body picture's name, which
// become file names: the rule of listName, then the characters.
Problem fileName(const QString& name);

}  // namespace NameRule

#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class QIODevice;

// Copies a text file as it stands, byte for byte, and changes single lines
// on the way: the copies whose other bytes must stay exactly as they were
// (a renamed item's heading, an outfit's entry) and taking one record out
// of the file. Each line keeps its own line end (CR LF, a lone LF or CR,
// or none for a last line), also a line that is changed, unless the copy
// is told to end every line with CR LF. The file
// is read in chunks, so a file of many megabytes costs one pass.
namespace LineCopy {

enum class Action {
    Keep,        // the line goes on as it is
    Change,      // its text becomes what the visitor put in changed
    StopBefore,  // the copy ends before this line
    StopAfter,   // the copy ends after this line and its line end
};

// Sees the text of each line (without its line end); changed is empty
// each time it is called.
using Visit = std::function<Action(QByteArrayView text, QByteArray& changed)>;

// What each line copied ends with: its own line end, or CR LF whatever it
// had (a last line without one gets it too), for a copy into a file of the
// program's own form.
enum class LineEnds { AsTheyAre, CrLf };

// Copies in from its reading position to its end, or to where the visitor
// stops it, to out. Lines longer than longest bytes are passed on as they
// are without being shown to the visitor, whatever their length, so that
// a damaged file without line ends costs no more memory than that. False
// when a read or a write fails.
bool copy(QIODevice& in, QIODevice& out, qsizetype longest, const Visit& visit,
          LineEnds ends = LineEnds::AsTheyAre);

}  // namespace LineCopy

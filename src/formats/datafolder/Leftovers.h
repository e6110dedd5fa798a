#pragma once
#include <QString>
#include <QStringList>

// What an interrupted write of the program leaves in a data folder: the
// working files its journal names (see WorkingFiles), and the rest of a
// project deletion that stopped part-way. A file the journal does not name
// as the very file the program made is someone else's and stays, whatever
// its name ("notes.new", "tmp.TXT", "P.txt" beside "P.Outfit").
namespace Leftovers {

// The journal of the data folder.
QString journalOf(const QString& dataFolder);

// Removes the leftovers the journal of the data folder names, and returns
// the projects whose deletion was confirmed and interrupted: their project
// file set aside (P + ".Project.deleted") was among them and no project of
// that name is there again. Their other files go with them.
QStringList sweep(const QString& dataFolder);

// What the program does with the leftovers as it starts in the data
// folder: its journal becomes the one working files are recorded in, the
// leftovers it names are removed, and a project whose file was set aside
// loses its other files too where they are the project's files by name
// and content (a project made again since under the same name keeps its
// files).
void sweepAtStart(const QString& dataFolder);

}  // namespace Leftovers

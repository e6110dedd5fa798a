#pragma once
#include "formats/files/FileAccess.h"
#include "formats/share/SharedDoll.h"

#include <QString>

class QIODevice;

// Sharing a project: its files gathered from the project folder exactly as
// they stand there, and written as one zip archive.
namespace ProjectShare {

// The files of project (its name, without ".Project") in the project
// folder of the data folder baseDir (the handlers' form, "" for the
// working folder): the project file, the item data file its "#WARDROBE#"
// names, the item table, the outfits and the side file where they are
// there, and the body picture its "#BODYPIC#" names, under the names they
// have in the folder. Each is read as the program reads its own files: a
// regular file, never through a link, of the kind its name gives and
// within the bounds of a shared doll. A failure names the file.
SharedDoll::Doll gather(const QString& baseDir, const QString& project, FileAccess::Result* result);

// Writes doll as a zip archive to out.
FileAccess::Result write(const SharedDoll::Doll& doll, QIODevice& out);

// Shares project as the archive file archivePath (a path of the system),
// which is written through a synced working copy and then takes its name
// in one step, replacing a file of that name.
FileAccess::Result shareTo(const QString& baseDir, const QString& project, const QString& archivePath);

}  // namespace ProjectShare

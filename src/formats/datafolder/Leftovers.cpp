/*
 * Removes what interrupted writes left in a data folder. sweep lets the journal's sweep remove its
 * working files. It then picks out, among the removed files, set-aside project files inside the
 * project folder, and returns their base names when no project of that name exists again.
 * sweepAtStart first makes the folder's journal the active one. It then deletes those projects'
 * companion files, but only the ones whose content matches their kind by name.
 */
#include "formats/datafolder/Leftovers.h"

#include "formats/files/FileAccess.h"
#include "formats/files/FileKind.h"
#include "formats/files/WorkingFiles.h"
#include "formats/project/ProjectFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Leftovers {

QString journalOf(const QString& dataFolder)
{
    // An empty data folder stands for the current directory.
    return QDir(dataFolder.isEmpty() ? QStringLiteral(".") : dataFolder)
        .absoluteFilePath(QLatin1String(WorkingFiles::kJournalName));
}

QStringList sweep(const QString& dataFolder)
{
    const QString prefix = QLatin1String(ProjectFolder::kName) + QLatin1Char('/');
    const QString asideProject = QLatin1String(ProjectFolder::kProjectExtension) + QLatin1String(FileAccess::kAsideSuffix);
    QStringList bases;
    for (const QString& removed : WorkingFiles::sweep(journalOf(dataFolder))) {
        const QString name = removed.mid(removed.lastIndexOf(QLatin1Char('/')) + 1);
        // Only files under the project folder whose name ends in the project extension followed by
        // the aside suffix count, in any letter case.
        if (!removed.startsWith(prefix, Qt::CaseInsensitive) || !name.endsWith(asideProject, Qt::CaseInsensitive))
            continue;
        // For a name P + kProjectExtension + kAsideSuffix this leaves P.
        const QString base = name.chopped(asideProject.size());
        if (!FileAccess::exists(ProjectFolder::projectPath(dataFolder, base, ProjectFolder::kProjectExtension)))
            bases.append(base);
    }
    return bases;
}

void sweepAtStart(const QString& dataFolder)
{
    WorkingFiles::useJournal(journalOf(dataFolder));
    for (const QString& base : sweep(dataFolder))
        for (const char* extension : ProjectFolder::kCompanionExtensions) {
            const QString file = ProjectFolder::projectPath(dataFolder, base, extension);
            // A companion file is removed only when FileKind finds no mismatch between its name
            // and its content.
            if (FileAccess::exists(file) &&
                FileKind::mismatchAt(FileKind::Kind::ByName, FileAccess::resolvePath(file)).isEmpty())
                FileAccess::remove(file);
        }
}

}  // namespace Leftovers

/*
 * Plans and carries out the adding of a shared doll to the project folder as a new project. plan
 * checks that the doll has its project file, item data and body picture and that the project name
 * is free. It renames the companion files when the project is renamed, and rewrites the project
 * file's value lines to match. add writes the planned files together through
 * FileAccess::addTogether. changedSince and undo then judge those made files by device, inode and
 * content, and remove only the ones that are still the same files.
 */
#include "formats/share/DollImport.h"

#include "formats/files/NameRule.h"
#include "formats/picture/PictureFile.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace DollImport {

namespace {

using SharedDoll::Role;

// The highest number tried for a free name; past it freePictureName and proposeName give up with
// an empty name.
constexpr int kMostTries = 999;

bool taken(const QString& baseDir, const QString& file)
{
    return FileAccess::isThere(FileAccess::resolvePath(ProjectFolder::path(baseDir, file)));
}

// The project file with the value line after each marker line changed to
// value; every other byte as it was, line ends included.
QByteArray withValue(const QByteArray& project, const char* marker, const QString& value)
{
    QByteArray changed;
    bool valueNext = false;
    qsizetype at = 0;
    while (at < project.size()) {
        // A last line without '\n' runs to the end of project.
        const qsizetype end = project.indexOf('\n', at);
        const qsizetype next = end < 0 ? project.size() : end + 1;
        QByteArray line = project.mid(at, next - at);
        QByteArray ending;
        // Trailing CR and LF are split off into ending, so the marker comparison ignores them and
        // a replaced value keeps the old line end; "#WARDROBE#\r\n" gives line "#WARDROBE#" and
        // ending "\r\n".
        while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r'))) {
            ending.prepend(line.back());
            line.chop(1);
        }
        // The whole value line is replaced; a marker on the last line gets nothing added after it.
        if (valueNext) {
            changed += Cp1252::encode(value) + ending;
            valueNext = false;
        } else {
            changed += project.mid(at, next - at);
            // Only lines that were copied unchanged are compared, so a replaced value line equal
            // to the marker does not start another replacement.
            valueNext = line == marker;
        }
        at = next;
    }
    return changed;
}

// The bytes of the body picture of this name in the project folder, when
// there is a regular file of that name; false otherwise.
bool bodyPictureThere(const QString& baseDir, const QString& name, QByteArray& bytes)
{
    const QString path = FileAccess::resolvePath(ProjectFolder::path(baseDir, name));
    if (!FileAccess::isThere(path))
        return false;
    QFile file;
    // A name that is there but cannot be opened by openRegular, or is larger than a picture file
    // may be, still counts as there, with bytes left as passed in. plan then compares those bytes
    // with the doll's picture.
    if (!FileAccess::openRegular(file, path, FileAccess::Links::Refuse) ||
        file.size() > PictureFile::kMaxPictureFileBytes)
        return true;
    bytes = file.read(PictureFile::kMaxPictureFileBytes);
    return true;
}

// A name for the body picture that nothing in the folder has: its stem and
// " 2", " 3", ... before its ending.
QString freePictureName(const QString& baseDir, const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "Pic.bmp" gives "Pic 2.bmp", "Pic 3.bmp" and so on, up to "Pic 999.bmp".
    for (int number = 2; number <= kMostTries; ++number) {
        const QString candidate = name.left(dot) + QLatin1Char(' ') + QString::number(number) + name.mid(dot);
        if (!taken(baseDir, candidate))
            return candidate;
    }
    return QString();
}

}  // namespace

bool nameTaken(const QString& baseDir, const QString& project)
{
    // All five endings are checked, the optional extras included, so a new project never takes
    // over a file that another left.
    for (const char* ending : {ProjectFolder::kProjectExtension, ProjectFolder::kDataExtension, ProjectFolder::kTableExtension,
                               ProjectFolder::kOutfitExtension, ProjectFolder::kExtrasExtension})
        if (taken(baseDir, project + QLatin1String(ending)))
            return true;
    return false;
}

QString proposeName(const QString& baseDir, const QString& project)
{
    for (int number = 2; number <= kMostTries; ++number) {
        const QString suffix = QLatin1Char(' ') + QString::number(number);
        // The stem is cut so that stem plus suffix stays within kMaxProjectName. Trailing spaces
        // are dropped so that one space stands before the number. Were the bound 10, "Long doll
        // name" with " 2" gives "Long dol 2", and "My doll" with a bound of 5 gives "My 2".
        QString stem = project.left(SharedDoll::kMaxProjectName - suffix.size());
        while (stem.endsWith(QLatin1Char(' ')))
            stem.chop(1);
        const QString candidate = stem + suffix;
        // Each cut candidate is checked against NameRule and against every file of that name.
        if (NameRule::fileName(candidate) == NameRule::Problem::None && !nameTaken(baseDir, candidate))
            return candidate;
    }
    return QString();
}

Plan plan(const QString& baseDir, const SharedDoll::Doll& doll, const QString& project)
{
    Plan planned;
    planned.project = project;
    const SharedDoll::File* projectFile = doll.file(Role::Project);
    const SharedDoll::File* itemData = doll.file(Role::ItemData);
    const SharedDoll::File* picture = doll.file(Role::BodyPicture);
    // Without these three nothing is planned: files stays empty and problem says why.
    if (!projectFile || !itemData || !picture) {
        planned.problem = QStringLiteral("the doll lacks its project file, item data or body picture");
        return planned;
    }
    if (project.isEmpty() || project.size() > SharedDoll::kMaxProjectName ||
        NameRule::fileName(project) != NameRule::Problem::None) {
        planned.problem = QStringLiteral("%1: no name for a project").arg(project);
        return planned;
    }
    if (nameTaken(baseDir, project)) {
        planned.problem = QStringLiteral("%1: a project of this name is there").arg(project);
        return planned;
    }

    QByteArray projectBytes = projectFile->bytes;
    // When project equals the doll's own name, the table, outfit and extras files keep their names
    // as the doll has them.
    const bool renamed = project != doll.project;
    // The item data takes the project's name unless it has it already.
    QString dataName = project + QLatin1String(ProjectFolder::kDataExtension);
    // A match ignores letter case and keeps the doll's spelling, leaving the wardrobe line as
    // written; otherwise that line is rewritten to the new data name.
    if (itemData->name.compare(dataName, Qt::CaseInsensitive) == 0)
        dataName = itemData->name;
    else
        projectBytes = withValue(projectBytes, ProjectFile::kWardrobeMarker, dataName);

    planned.bodyPicture = picture->name;
    QByteArray there;
    // When the name is already there, the picture is reused, and not written, only if its bytes
    // are identical. Otherwise it gets a free name, and the project file's body picture line
    // follows it.
    if (bodyPictureThere(baseDir, picture->name, there)) {
        planned.bodyPictureShared = there == picture->bytes;
        if (!planned.bodyPictureShared) {
            planned.bodyPicture = freePictureName(baseDir, picture->name);
            if (planned.bodyPicture.isEmpty()) {
                planned.problem = QStringLiteral("%1: no free name for the body picture").arg(picture->name);
                return planned;
            }
            projectBytes = withValue(projectBytes, ProjectFile::kBodyPicMarker, planned.bodyPicture);
        }
    }

    // The order is the project file, the item data, the optional files in the doll's order, and
    // last the body picture when it is written.
    planned.files.append({project + QLatin1String(ProjectFolder::kProjectExtension), projectBytes});
    // Not renamed, the project file keeps the doll's spelling of its name, which may differ in
    // letter case from project.
    if (!renamed)
        planned.files.first().name = projectFile->name;
    planned.files.append({dataName, itemData->bytes});
    for (const SharedDoll::File& file : doll.files) {
        const char* ending = file.role == Role::ItemTable ? ProjectFolder::kTableExtension
                             : file.role == Role::Outfits ? ProjectFolder::kOutfitExtension
                             : file.role == Role::Extras  ? ProjectFolder::kExtrasExtension
                                                          : nullptr;
        if (ending)
            planned.files.append({renamed ? project + QLatin1String(ending) : file.name, file.bytes});
    }
    if (!planned.bodyPictureShared)
        planned.files.append({planned.bodyPicture, picture->bytes});
    return planned;
}

Added add(const Plan& plan, const QString& baseDir)
{
    Added added;
    // A plan that tests false writes nothing and fails with its problem.
    if (!plan) {
        added.result = FileAccess::Result::failure(plan.problem);
        return added;
    }
    QList<FileAccess::NewFile> files;
    for (const PlannedFile& file : plan.files) {
        const QByteArray bytes = file.bytes;
        // Each writer holds its own copy of the bytes and succeeds only if every byte was written.
        files.append({ProjectFolder::path(baseDir, file.name),
                      [bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }});
    }
    added.result = FileAccess::addTogether(files, &added.written);
    return added;
}

bool stillThere(const FileAccess::MadeFile& file)
{
    struct stat info;
    // lstat does not follow a link, so only a regular file at path with the device and inode
    // recorded when it was made counts. A file replaced at the same path under a new inode does
    // not.
    return ::lstat(QFile::encodeName(file.path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           quint64(info.st_dev) == file.device && quint64(info.st_ino) == file.inode;
}

QStringList goneSince(const QList<FileAccess::MadeFile>& written)
{
    QStringList gone;
    for (const FileAccess::MadeFile& file : written)
        if (!stillThere(file))
            gone.append(file.path);
    return gone;
}

// Whether the file at path holds exactly bytes, read a block at a time.
bool holdsExactly(const QString& path, const QByteArray& bytes)
{
    QFile file;
    // Sizes are compared first. A read that comes back empty before the end, as when the file
    // shrank, counts as different.
    if (!FileAccess::openRegular(file, path, FileAccess::Links::Refuse) || file.size() != bytes.size())
        return false;
    constexpr qint64 kBlock = 1 << 20;
    for (qint64 at = 0; at < bytes.size(); at += kBlock) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty() || QByteArrayView(bytes).sliced(at, block.size()) != block)
            return false;
    }
    return true;
}

QStringList changedSince(const Plan& plan, const QList<FileAccess::MadeFile>& written)
{
    QStringList changed = goneSince(written);
    // Files already gone are listed once. Each other made file is matched to its planned file by
    // file name alone, then compared byte for byte; one with no planned file of that name counts
    // as changed.
    for (const FileAccess::MadeFile& file : written) {
        if (changed.contains(file.path))
            continue;
        const QString name = QFileInfo(file.path).fileName();
        const auto planned = std::find_if(plan.files.cbegin(), plan.files.cend(),
                                          [&name](const PlannedFile& made) { return made.name == name; });
        if (planned == plan.files.cend() || !holdsExactly(file.path, planned->bytes))
            changed.append(file.path);
    }
    return changed;
}

FileAccess::Result undo(const QList<FileAccess::MadeFile>& written, QStringList* kept, QStringList* leftovers)
{
    QStringList names;
    // Only files that are still the same made files are removed. The others, replaced or gone, go
    // to kept when it is given, and removeTogether reports in leftovers what it could not remove.
    for (const FileAccess::MadeFile& file : written) {
        if (stillThere(file))
            names.append(file.path);
        else if (kept)
            kept->append(file.path);
    }
    return FileAccess::removeTogether(names, leftovers);
}

}  // namespace DollImport

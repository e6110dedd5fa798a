/*
 * Classifies and checks the files of a shared doll. A file's role comes from its name's ending, a
 * size limit comes from its role, and a name is checked against the path rules and the Windows
 * name rules. check builds a Doll from a flat list of files taken from an archive or a folder. It
 * finds the single project file, takes the item data and body picture names from its values,
 * derives the table, outfits and side file names from the project's name, and refuses any file
 * outside that set. Only then does it check each file's content. Each refusal fills the caller's
 * Refusal, and success clears it.
 */
#include "formats/share/SharedDoll.h"

#include "formats/files/FileAccess.h"
#include "formats/files/FileKind.h"
#include "formats/files/NameRule.h"
#include "formats/picture/PictureFile.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/wardrobe/ItemTable.h"

#include <QBuffer>

namespace SharedDoll {

namespace {

struct Ending {
    const char* ending;
    Role role;
};
// A body picture is a bitmap as the program stores one, or a PNG an
// earlier version stored.
constexpr Ending kEndings[] = {
    {ProjectFolder::kProjectExtension, Role::Project}, {ProjectFolder::kDataExtension, Role::ItemData},
    {ProjectFolder::kTableExtension, Role::ItemTable}, {ProjectFolder::kOutfitExtension, Role::Outfits},
    {ProjectFolder::kExtrasExtension, Role::Extras},   {".bmp", Role::BodyPicture},
    {".png", Role::BodyPicture},
};

// Returns an empty Doll, so every refusal in check is a single return; the Refusal is filled only
// when one is given.
Doll refuse(Refusal* refusal, Text::Number text, const QString& entry, const QString& detail)
{
    if (refusal)
        *refusal = {text, entry, detail};
    return {};
}

// Compares names without letter case, because the project file may name a file in another case
// than the archive holds it.
const File* named(const QList<File>& files, const QString& name)
{
    for (const File& file : files)
        if (file.name.compare(name, Qt::CaseInsensitive) == 0)
            return &file;
    return nullptr;
}

// Why file is not what its name says, by its first line, or for a picture
// by loading it within the program's limits; empty when it is.
QString contentProblem(const File& file)
{
    // A body picture is judged by actually loading it, and the loader's error becomes part of the
    // reason.
    if (file.role == Role::BodyPicture) {
        const PictureFile::LoadedPicture picture = PictureFile::fromBytes(file.bytes);
        return picture.image.isNull() ? QStringLiteral("not a picture the program loads: %1").arg(picture.error)
                                      : QString();
    }
    // Copied because QBuffer needs a non-const array; the other files are judged by their first
    // line, against the kind their name gives.
    QByteArray bytes = file.bytes;
    QBuffer content(&bytes);
    content.open(QIODevice::ReadOnly);
    return FileKind::mismatch(FileKind::Kind::ByName, file.name, content);
}

}  // namespace

// Returns the first file of the role, or nullptr when the doll has none.
const File* Doll::file(Role role) const
{
    for (const File& entry : files)
        if (entry.role == role)
            return &entry;
    return nullptr;
}

qint64 maxBytes(Role role)
{
    switch (role) {
    // 256 << 20 is 268,435,456 bytes.
    case Role::ItemData: return qint64(256) << 20;
    case Role::ItemTable: return ItemTable::kMaxBytes;
    case Role::BodyPicture: return PictureFile::kMaxPictureFileBytes;
    // These roles, like any role not listed, fall through to the whole-file limit.
    case Role::Project:
    case Role::Outfits:
    case Role::Extras: break;
    }
    return FileAccess::kMaxWholeFile;
}

bool roleOfName(const QString& name, Role* role)
{
    // The first matching ending wins, and the name must be longer than the ending. "Anna.PNG" is a
    // body picture, but ".png" alone matches no role.
    for (const Ending& ending : kEndings)
        if (name.endsWith(QLatin1String(ending.ending), Qt::CaseInsensitive) &&
            name.size() > qsizetype(qstrlen(ending.ending))) {
            *role = ending.role;
            return true;
        }
    return false;
}

QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("an entry without a name");
    // The checks run from the most specific to the most general, so "a/b" is reported as a path
    // before isPlainName sees it. A name such as "a..b.bmp" is refused for its "..".
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("the name holds a path");
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("the name holds \"..\"");
    if (!FileAccess::isPlainName(name))
        return QStringLiteral("the name holds a drive letter, a colon or a control character");
    switch (NameRule::fileName(name)) {
    case NameRule::Problem::None: return QString();
    case NameRule::Problem::Blanks: return QStringLiteral("Windows cannot hold a name that begins or ends with a blank");
    case NameRule::Problem::Hidden: return QStringLiteral("a name beginning with a dot would be hidden");
    case NameRule::Problem::WindowsDevice: return QStringLiteral("Windows opens a device by this name");
    // Forbidden characters share the message after the switch.
    case NameRule::Problem::Characters: break;
    }
    return QStringLiteral("the name holds a character a file name cannot hold here or on Windows");
}

Doll check(const QList<File>& files, Refusal* refusal)
{
    // A single pass finds the project file; a second one is refused under its own name.
    const File* project = nullptr;
    for (const File& file : files) {
        if (file.role != Role::Project)
            continue;
        if (project)
            return refuse(refusal, Text::MsgEntryNotOfDoll, file.name, QStringLiteral("a second project file"));
        project = &file;
    }
    if (!project)
        return refuse(refusal, Text::MsgEntryNotOfDoll, QString(), QStringLiteral("the archive holds no project file"));

    Doll doll;
    doll.project = ProjectFile::baseName(project->name);
    // The name is checked without ".Project": a project name of 16 characters is refused, one of
    // 15 passes.
    if (doll.project.size() > kMaxProjectName)
        return refuse(refusal, Text::MsgEntryNotOfDoll, project->name,
                      QStringLiteral("a project name longer than %1 characters").arg(kMaxProjectName));

    QByteArray bytes = project->bytes;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const ProjectFile::Values values = ProjectFile::read(in);
    // The files the project names, each a plain name the archive holds.
    QList<QPair<Role, QString>> wanted;
    // Each named file must be present, must pass the name rules, must end as its role requires and
    // must be in the list. If the project file names no such file, the refusal names the project
    // file itself. A "#WARDROBE#" of "Anna.bmp" gives BodyPicture and not ItemData, so it is
    // refused.
    for (const auto& [role, value] : {qMakePair(Role::ItemData, values.Wardrobe), qMakePair(Role::BodyPicture, values.BodyPic)}) {
        const QString name = value.value_or(QString());
        const QString problem = value ? nameProblem(name) : QStringLiteral("the project file names none");
        if (!problem.isEmpty())
            return refuse(refusal, Text::MsgEntryNotPlainName, value ? name : project->name, problem);
        Role byName = Role::Project;
        if (!roleOfName(name, &byName) || byName != role)
            return refuse(refusal, Text::MsgEntryNotOfDoll, name,
                          QStringLiteral("the project file names it where another kind of file belongs"));
        if (!named(files, name))
            return refuse(refusal, Text::MsgEntryMissing, name, QStringLiteral("the project file names it"));
        wanted.append({role, name});
    }
    // The files named after the project are allowed but not required; unlike the two named above,
    // none is checked for presence.
    wanted.append({Role::ItemTable, doll.project + QLatin1String(ProjectFolder::kTableExtension)});
    wanted.append({Role::Outfits, doll.project + QLatin1String(ProjectFolder::kOutfitExtension)});
    wanted.append({Role::Extras, doll.project + QLatin1String(ProjectFolder::kExtrasExtension)});

    // Every file is one the project has, of the kind its name gives.
    for (const File& file : files) {
        // The project file is recognised by its address, so it is taken as it is, without a name
        // match.
        if (&file == project) {
            doll.files.append(file);
            continue;
        }
        bool belongs = false;
        // A file belongs only when both its role and its name match one wanted entry.
        for (const auto& [role, name] : wanted)
            belongs = belongs || (file.role == role && file.name.compare(name, Qt::CaseInsensitive) == 0);
        if (!belongs)
            return refuse(refusal, Text::MsgEntryNotOfDoll, file.name, QStringLiteral("the project has no such file"));
        doll.files.append(file);
    }
    // Content is checked last, only once the set of files is known to be right.
    for (const File& file : doll.files)
        if (const QString problem = contentProblem(file); !problem.isEmpty())
            return refuse(refusal, Text::MsgEntryNotOfDoll, file.name, problem);
    // Clears a Refusal the caller may reuse, so that success never carries an earlier reason.
    if (refusal)
        *refusal = {};
    return doll;
}

}  // namespace SharedDoll

/*
 * Gathers a project's files from the project folder and packs them into a zip archive. The project
 * file is read first, and its "#WARDROBE#" and "#BODYPIC#" values decide which item data and body
 * picture are read next. Every file read is passed through SharedDoll::check, so only a set that
 * an import would accept goes out. write wraps each file's bytes in a read-only buffer for
 * DollArchive, and shareTo runs gather and then write through a working copy of the archive path.
 */
#include "formats/share/ProjectShare.h"

#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/share/DollArchive.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace ProjectShare {

namespace {

using FileAccess::Result;
using SharedDoll::Role;

// Reads the file name of the project folder whole, as a file of role; the
// file under the name it has there. Empty role-less name when it is not
// there and may be missing.
Result readFile(const QString& baseDir, const QString& name, Role role, bool mayBeMissing, SharedDoll::Doll& doll)
{
    // The path is resolved once, so the check for a missing file, the open and the name recorded
    // all refer to the same file.
    const QString path = FileAccess::resolvePath(ProjectFolder::path(baseDir, name));
    // A missing optional file counts as success and adds nothing, so the doll simply has no file
    // of that role.
    if (mayBeMissing && !FileAccess::isThere(path))
        return Result::success();
    QFile file;
    if (const Result opened = FileAccess::openRegular(file, path, FileAccess::Links::Refuse); !opened)
        return Result::failure(QStringLiteral("%1: %2").arg(path, opened.error));
    if (const QString wrongKind = FileKind::mismatch(FileKind::Kind::ByName, path, file); !wrongKind.isEmpty())
        return Result::failure(wrongKind);
    // Reading one byte more than the limit catches a file that grew after the size check. With a
    // limit of 1000 and a file that becomes 1500 bytes long, the read returns 1001 bytes and the
    // check below refuses the file.
    const qint64 most = SharedDoll::maxBytes(role);
    if (file.size() > most)
        return Result::failure(QStringLiteral("%1: larger than a shared doll's file may be (%2 bytes)").arg(path).arg(most));
    // The entry takes the file name of the resolved path rather than the name asked for, and it
    // keeps the file's modification time for the archive entry.
    SharedDoll::File shared{QFileInfo(path).fileName(), role, file.read(most + 1),
                            file.fileTime(QFileDevice::FileModificationTime)};
    if (file.error() != QFileDevice::NoError)
        return Result::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (shared.bytes.size() > most)
        return Result::failure(QStringLiteral("%1: it grew while it was read").arg(path));
    // Refusing bad names here means that a name which SharedDoll::check would also reject is
    // reported against the file's full path.
    if (const QString problem = SharedDoll::nameProblem(shared.name); !problem.isEmpty())
        return Result::failure(QStringLiteral("%1: %2").arg(path, problem));
    doll.files.append(shared);
    return Result::success();
}

}  // namespace

SharedDoll::Doll gather(const QString& baseDir, const QString& project, Result* result)
{
    // result is dereferenced on every path, so callers must pass a non-null pointer.
    SharedDoll::Doll doll;
    const auto fail = [result](const Result& why) {
        *result = why;
        return SharedDoll::Doll();
    };
    // The project file must be read first and must exist: the code below takes doll.files.first()
    // as its bytes.
    Result read = readFile(baseDir, project + QLatin1String(ProjectFolder::kProjectExtension), Role::Project, false, doll);
    if (!read)
        return fail(read);
    // QBuffer needs a non-const array, so the bytes are copied first.
    QByteArray bytes = doll.files.first().bytes;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const ProjectFile::Values values = ProjectFile::read(in);
    const QString projectPath = ProjectFolder::projectPath(baseDir, project, ProjectFolder::kProjectExtension);
    // Both values must be present and must be bare file names. Otherwise the failure names the
    // project file, because no companion can be found.
    for (const auto& value : {values.Wardrobe, values.BodyPic})
        if (!value || !FileAccess::isPlainName(*value))
            return fail(Result::failure(QStringLiteral("%1: names no file of its folder").arg(FileAccess::resolvePath(projectPath))));
    // Item data and body picture are required; the table, outfits and side file are read only when
    // they exist. They are read in this order, after the project file.
    const struct {
        QString name;
        Role role;
        bool mayBeMissing;
    } companions[] = {
        {*values.Wardrobe, Role::ItemData, false},
        {project + QLatin1String(ProjectFolder::kTableExtension), Role::ItemTable, true},
        {project + QLatin1String(ProjectFolder::kOutfitExtension), Role::Outfits, true},
        {project + QLatin1String(ProjectFolder::kExtrasExtension), Role::Extras, true},
        {*values.BodyPic, Role::BodyPicture, false},
    };
    for (const auto& companion : companions)
        if (read = readFile(baseDir, companion.name, companion.role, companion.mayBeMissing, doll); !read)
            return fail(read);
    // What is shared must open again: the same checks as an archive's.
    SharedDoll::Refusal refusal;
    // The checked doll, not the gathered one, is returned because check also sets the project's
    // name.
    SharedDoll::Doll checked = SharedDoll::check(doll.files, &refusal);
    if (refusal)
        return fail(Result::failure(QStringLiteral("%1: %2").arg(
            FileAccess::resolvePath(ProjectFolder::path(baseDir, refusal.entry)), refusal.detail)));
    *result = Result::success();
    return checked;
}

Result write(const SharedDoll::Doll& doll, QIODevice& out)
{
    // Each buffer is owned through a unique_ptr, so the pointers stored in entries stay valid when
    // the vector grows, until DollArchive::write has finished.
    std::vector<std::unique_ptr<QBuffer>> buffers;
    QList<DollArchive::Entry> entries;
    for (const SharedDoll::File& file : doll.files) {
        buffers.push_back(std::make_unique<QBuffer>());
        buffers.back()->setData(file.bytes);
        buffers.back()->open(QIODevice::ReadOnly);
        entries.append({file.name, buffers.back().get(), file.bytes.size(), file.modified});
    }
    // DollArchive::write reports failure as a non-empty message.
    const QString why = DollArchive::write(out, entries);
    return why.isEmpty() ? Result::success() : Result::failure(why);
}

Result shareTo(const QString& baseDir, const QString& project, const QString& archivePath)
{
    Result gathered;
    const SharedDoll::Doll doll = gather(baseDir, project, &gathered);
    if (!gathered)
        return gathered;
    Result written;
    // The first device is ignored, because nothing of an existing archive is kept. The lambda
    // returns written.ok, so the outcome of the archive write reaches rewriteThrough.
    const Result replaced = FileAccess::rewriteThrough(
        archivePath, archivePath + QLatin1String(FileAccess::kWorkingSuffix), [&](QIODevice&, QIODevice& out) {
            written = write(doll, out);
            return written.ok;
        });
    // A failed archive write is reported with the archive's path ahead of the replacement's own
    // result.
    if (!written)
        return Result::failure(QStringLiteral("%1: %2").arg(archivePath, written.error));
    return replaced;
}

}  // namespace ProjectShare

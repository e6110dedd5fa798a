/*
 * Decides whether a file is of the kind its name ending or the caller names, judging by the ending
 * and by the first bytes. The file access layer calls it before it writes over or removes a file.
 * mismatch reads up to kFirstBytes from the device's current position and then seeks back, so the
 * caller can keep reading. mismatchAt opens the path itself, refusing links, and counts a missing
 * file as fitting when its name ends right. Every refusal has one wording, which refusedFile reads
 * back to find the file name.
 */
#include "formats/files/FileKind.h"

#include "formats/files/FileAccess.h"
#include "formats/project/ProjectFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace FileKind {

namespace {

// Every kind a name ending gives.
constexpr Kind kKinds[] = {Kind::ItemData, Kind::ItemTable, Kind::Outfit, Kind::Project, Kind::Extras};

// Enough of a file's start to tell every kind apart.
constexpr qint64 kFirstBytes = 4096;

const char* endingOf(Kind kind)
{
    switch (kind) {
    case Kind::ItemData: return ".Data";
    case Kind::ItemTable: return ".Table";
    case Kind::Outfit: return ".Outfit";
    case Kind::Project: return ".Project";
    case Kind::Extras: return ProjectFolder::kExtrasExtension;
    default: return nullptr;
    }
}

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::ItemData: return "an item data file";
    case Kind::ItemTable: return "an item table";
    case Kind::Outfit: return "an outfit file";
    case Kind::Project: return "a project file";
    case Kind::Extras: return "a file of item marks";
    default: return "a file";
    }
}

// The first line without its line end, as far as kFirstBytes reach.
QByteArray firstLine(const QByteArray& start)
{
    // With no line end the whole start is the line; for "ABC\r\nX" the line is "ABC".
    QByteArray line = start.left(start.indexOf('\n') < 0 ? start.size() : start.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool contentFits(Kind kind, const QByteArray& start)
{
    const QByteArray line = firstLine(start);
    switch (kind) {
    case Kind::ItemData:
    // An empty start passes, so an empty file, or a device that is not open, counts as an item
    // file.
    case Kind::ItemTable: return start.isEmpty() || line.startsWith("ITEM: ");
    // Every reader of outfits passes over the lines before the first
    // heading, so they may stand before it.
    case Kind::Outfit: return start.isEmpty() || line.startsWith("OUTFIT:") || start.contains("\nOUTFIT:");
    case Kind::Project:
        // A project has no exemption for an empty file: its first line must be one of these four
        // headings.
        return line == "#BODYPIC#" || line == "#WARDROBE#" || line == "#BODYNAME#" || line == "#VERSION#";
    case Kind::Extras: return start.isEmpty() || line == ProjectFolder::kExtrasFirstLine;
    default: return true;
    }
}

// Every refusal reads "<file> is not <kind>: ...".
QString refusal(const QString& name, Kind kind, const char* why)
{
    return QStringLiteral("%1 is not %2: %3; nothing was written to it").arg(name, QLatin1String(nameOf(kind)), QLatin1String(why));
}

}  // namespace

QString refusedFile(const QString& message)
{
    // Only the first line of a longer message is looked at.
    const QString first = message.section(QLatin1Char('\n'), 0, 0);
    for (Kind kind : kKinds) {
        const QString middle = QStringLiteral(" is not %1: ").arg(QLatin1String(nameOf(kind)));
        const int at = first.indexOf(middle);
        // A refusal needs some name before the middle text and the fixed ending after it; anything
        // else gives an empty name.
        if (at > 0 && first.endsWith(QLatin1String("; nothing was written to it")))
            return first.left(at);
    }
    return QString();
}

Kind ofName(const QString& name)
{
    // The first ending that matches wins; a name with none of them is Any, for which nothing is
    // checked.
    for (Kind kind : kKinds)
        if (name.endsWith(QLatin1String(endingOf(kind)), Qt::CaseInsensitive))
            return kind;
    return Kind::Any;
}

QString mismatch(Kind kind, const QString& name, QIODevice& content, bool missing)
{
    if (kind == Kind::ByName)
        kind = ofName(name);
    if (kind == Kind::Any)
        return QString();
    // For ByName this always passes, since ofName took the kind from this ending.
    if (!name.endsWith(QLatin1String(endingOf(kind)), Qt::CaseInsensitive))
        return refusal(name, kind, "its name has another ending");
    if (missing)
        return QString();
    QByteArray start;
    if (content.isOpen()) {
        // Reading from the current position and seeking back leaves the device where the caller
        // had it.
        const qint64 at = content.pos();
        start = content.read(kFirstBytes);
        content.seek(at);
    }
    if (!contentFits(kind, start))
        return refusal(name, kind, "it does not begin as one");
    return QString();
}

QString mismatchAt(Kind kind, const QString& path)
{
    // isThere counts a dangling link as there, so such a path reaches openRegular, which refuses
    // it with its own reason.
    if (!FileAccess::isThere(path)) {
        QFile none;
        return mismatch(kind, path, none, true);
    }
    QFile file;
    const FileAccess::Result opened = FileAccess::openRegular(file, path, FileAccess::Links::Refuse);
    if (!opened)
        return QStringLiteral("%1: %2").arg(path, opened.error);
    return mismatch(kind, path, file);
}

}  // namespace FileKind

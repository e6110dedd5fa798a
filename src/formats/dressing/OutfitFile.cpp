#include "formats/dressing/OutfitFile.h"

#include "formats/files/FileAccess.h"
#include "formats/text/BoundedReader.h"
#include "formats/text/Cp1252.h"
#include "formats/text/LineCopy.h"
#include "formats/text/LineReader.h"

#include <QIODevice>

namespace OutfitFile {

namespace {

bool isHeading(const QString& line) { return line.startsWith(QLatin1String(kHeadingPrefix)); }

QByteArray lineBytes(const QString& line) { return Cp1252::encode(line) + "\r\n"; }

}  // namespace

QStringList names(QIODevice& in, bool* cut)
{
    QStringList found;
    LineReader reader(in);
    const QByteArrayView word(kHeadingWord, sizeof(kHeadingWord) - 1);
    while (!reader.atEnd()) {
        const QByteArrayView line = reader.readLineView();
        if (!line.startsWith(word))
            continue;
        if (found.size() == kMaxOutfits) {
            if (cut)
                *cut = true;
            break;
        }
        const QByteArrayView name = line.sliced(qMin<qsizetype>(line.size(), sizeof(kHeadingPrefix) - 1));
        found.append(Cp1252::decode(name.first(qMin<qsizetype>(name.size(), 100)).toByteArray()));
    }
    return found;
}

QStringList entries(QIODevice& in, const QString& heading, bool& found, bool* cut)
{
    QStringList worn;
    LineReader reader(in);
    const QByteArray wanted = Cp1252::encode(heading);
    const QByteArrayView prefix(kHeadingPrefix, sizeof(kHeadingPrefix) - 1);
    found = false;
    // A heading the file's letters cannot spell is no line of it.
    while (!found && !reader.atEnd() && Cp1252::canEncode(heading))
        found = reader.readLineView() == wanted;
    while (found && !reader.atEnd()) {
        const QByteArrayView line = reader.readLineView();
        if (line.startsWith(prefix))
            break;
        if (worn.size() == kMaxEntries) {
            if (cut)
                *cut = true;
            break;
        }
        worn.append(Cp1252::decode(line.toByteArray()));
    }
    return worn;
}

QByteArray outfit(const QString& name, const QStringList& entries)
{
    QByteArray bytes = lineBytes(QLatin1String(kHeadingPrefix) + name);
    for (const QString& entry : entries)
        if (!entry.isEmpty())
            bytes += lineBytes(entry);
    return bytes;
}

bool copyWithout(QIODevice& in, QIODevice& out, const QString& heading)
{
    // No more than the program reads of an outfit file: a larger one is
    // not the program's, and stays as it is.
    BoundedReader bounded(in, FileAccess::kMaxWholeFile);
    LineReader reader(bounded);
    QByteArray copy;
    bool skipping = false;
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        if (skipping) {
            if (!isHeading(line))
                continue;
            skipping = false;  // the next heading is copied without being compared
        } else if (line == heading) {
            skipping = true;
            continue;
        }
        copy += lineBytes(line);
    }
    return !bounded.clipped() && out.write(copy) == copy.size();
}

bool copyAdding(QIODevice& in, QIODevice& out, const QByteArray& bytes)
{
    // Not at the end after reading all: a failed read, or a file larger
    // than the program reads of an outfit file, and the old file stays.
    const QByteArray old = in.read(FileAccess::kMaxWholeFile + 1);
    if (old.size() > FileAccess::kMaxWholeFile)
        return false;
    // A last line without its line end would swallow the new heading.
    const QByteArray added = lineEndBefore(old).toByteArray() + bytes;
    return in.atEnd() && out.write(old + added) == old.size() + added.size();
}

bool copyRenamed(QIODevice& in, QIODevice& out, const QString& entry, const QString& newEntry)
{
    const QByteArray wanted = Cp1252::encode(entry);
    const QByteArray renamed = Cp1252::encode(newEntry);
    const QByteArrayView prefix(kHeadingPrefix, sizeof(kHeadingPrefix) - 1);
    bool inOutfit = false;
    return LineCopy::copy(in, out, LineReader::kMaxLine, [&](QByteArrayView line, QByteArray& changed) {
        if (line.startsWith(prefix)) {
            inOutfit = true;
            return LineCopy::Action::Keep;
        }
        if (!inOutfit || line != wanted)
            return LineCopy::Action::Keep;
        changed = renamed;
        return LineCopy::Action::Change;
    });
}

}  // namespace OutfitFile

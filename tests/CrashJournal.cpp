/*
 * Reads the store's three files, hashes them, and writes and parses the crash journal's lines, so
 * that the checker can learn the last action begun and whether it ended. read feeds hashes, and
 * hashes feeds beginLine. lastEntry reads back what beginLine and endLine wrote.
 */
#include "CrashJournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>

namespace CrashJournal {

Contents read(const QString& folder)
{
    Contents contents;
    for (int i = 0; i < kFiles; ++i) {
        QFile file(QDir(folder).filePath(QLatin1String(kFileNames[i])));
        // A file that cannot be opened, including one that does not exist, leaves its slot empty,
        // and hash turns that slot into "missing".
        if (file.open(QIODevice::ReadOnly))
            contents[i] = file.readAll();
    }
    return contents;
}

QByteArray hash(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return "missing";
    return QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex();
}

Hashes hashes(const Contents& contents)
{
    Hashes result;
    for (int i = 0; i < kFiles; ++i)
        result[i] = hash(contents[i]);
    return result;
}

QByteArray beginLine(const QString& action, const Hashes& before, const Hashes& after)
{
    QByteArray line = "begin " + action.toLatin1();
    for (int i = 0; i < kFiles; ++i)
        line += ' ' + before[i] + ' ' + after[i];
    return line + '\n';
}

QByteArray endLine(const QString& action) { return "end " + action.toLatin1() + '\n'; }

Entry lastEntry(const QByteArray& journal)
{
    Entry entry;
    // Drops everything after the last line end, so a line the kill cut short is ignored. With no
    // line end at all, lastIndexOf gives -1 and left(0) leaves nothing to parse.
    const QByteArray complete = journal.left(journal.lastIndexOf('\n') + 1);
    for (const QByteArray& line : complete.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // A begin line holds the word begin, the action and two hashes per file: 2 + 2 * 3 = 8
        // words. Each begin replaces the entry whole, with ended false, so only the latest begin
        // counts.
        if (words.size() == 2 + 2 * kFiles && words[0] == "begin") {
            entry = Entry{true, QString::fromLatin1(words[1]), {}, {}, false};
            for (int i = 0; i < kFiles; ++i) {
                entry.before[i] = words[2 + 2 * i];
                entry.after[i] = words[3 + 2 * i];
            }
        } else if (words.size() == 2 && words[0] == "end" && entry.valid && words[1] == entry.action.toLatin1()) {
            entry.ended = true;
        }
    }
    return entry;
}

}  // namespace CrashJournal

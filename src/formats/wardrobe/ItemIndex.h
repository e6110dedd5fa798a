#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>

// Where the records of an item data file stand: every heading line with its
// line number and byte position, and the file's line count and last line,
// as the program's line reader counts them. It is made in one pass over the
// file, or from the bytes of a rewrite as they are written, and it lets the
// wardrobe list, the item table and painting an item do without reading
// the whole file again.
class ItemIndex {
public:
    struct Heading {
        qint64 line = 0;    // 1-based line number of the heading
        qint64 offset = 0;  // byte position of its first character
        QString text;       // the heading line, decoded
    };

    // Takes the bytes of a file in pieces of any size.
    class Builder {
    public:
        void feed(QByteArrayView bytes);
        ItemIndex finish();
        // Whether the bytes so far hold a line longer than any the program
        // reads, or more items than a wardrobe holds: what no file of the
        // program's holds.
        bool damaged() const { return overlong_ || cut_; }

    private:
        void addHeading(qint64 line, qint64 offset, QByteArrayView text);
        void endLine();
        void consider(QByteArrayView part);
        void extendLastLine(QByteArrayView part);
        const char* skipLineEnd(const char* end, const char* stop);

        QList<Heading> headings_;
        qint64 headingBytes_ = 0;
        bool cut_ = false;
        bool overlong_ = false;
        QByteArray current_;    // the current line while it may be a heading
        QByteArray lastLine_;   // the bytes of the last line begun
        bool lastLineOverlong_ = false;
        qint64 offset_ = 0;
        qint64 lines_ = 0;
        qint64 lineStart_ = 0;
        bool inLine_ = false;    // a line has begun and not yet ended
        bool candidate_ = false;  // the current line may still be a heading
        bool skipLineFeed_ = false;
        // The last whole line seen in the piece being fed.
        const char* lastLineStart_ = nullptr;
        const char* lastLineEnd_ = nullptr;
    };

    // Indexes what device holds from its reading position on; false when
    // reading fails part-way. Reading stops where the file turns out to
    // be damaged (see cut()): what lies beyond is not indexed.
    static bool scan(QIODevice& device, ItemIndex& index);

    const QList<Heading>& headings() const { return headings_; }
    qint64 lineCount() const { return lines_; }
    qint64 size() const { return size_; }
    // The last line of the file, without its line end; empty for an empty file.
    const QString& lastLine() const { return lastLine_; }

    // The first heading at line from or later that is exactly heading.
    const Heading* find(const QString& heading, qint64 from) const;
    // Whether the file holds more items, or longer headings, than a
    // wardrobe holds: the headings after those are not indexed.
    bool cut() const { return cut_ || overlong_; }
    // Whether the file holds a line longer than any the program reads,
    // which a rewrite could not copy as it stands.
    bool overlong() const { return overlong_; }
    // The bytes from heading (one of headings()) to the first heading
    // indexed after its header's five lines, or to the end of the file: the
    // most its record can take; -1 where the index stopped before the end.
    qint64 extentOf(const Heading& heading) const;

    // The item table of the indexed file: each heading line, then its line
    // number as a number line, each ended by CR LF, in the order of the file.
    QByteArray table() const;

private:
    QList<Heading> headings_;
    // Where the first heading of each text stands in headings_.
    QHash<QString, qsizetype> first_;
    bool cut_ = false;
    bool overlong_ = false;
    qint64 lines_ = 0;
    qint64 size_ = 0;
    QString lastLine_;
};

// Writes through to another device and feeds what was written to an index
// builder, so that a rewrite indexes the new file while it writes it.
class IndexingWriter : public QIODevice {
public:
    IndexingWriter(QIODevice& out, ItemIndex::Builder& builder);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& out_;
    ItemIndex::Builder& builder_;
};

// The index of the one item data file in use, kept while the file is the
// one indexed: the same size, modification and change time and, where the
// system tells it, the same file identity. A file changed by another
// program, or put back by hand, is indexed again.
class ItemIndexCache {
public:
    struct Stamp {
        qint64 size = -1;
        qint64 modified = 0, changed = 0;  // nanoseconds where the system has them
        quint64 identity = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);

    // The index of the file at path when it is still the file indexed.
    const ItemIndex* find(const QString& path) const;
    // Keeps index as the index of path, which stood as stamp when it was read.
    const ItemIndex* keep(const QString& path, const Stamp& stamp, ItemIndex index);
    void forget();
    // Counts the indexes kept and forgotten: what was read through an
    // earlier index is stale once it changes.
    quint64 generation() const { return generation_; }

private:
    quint64 generation_ = 0;
    QString path_;
    Stamp stamp_;
    ItemIndex index_;
    bool valid_ = false;
};

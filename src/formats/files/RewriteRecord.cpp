#include "formats/files/RewriteRecord.h"

#include "formats/files/ContentHash.h"
#include "formats/text/LineReader.h"

#include <QByteArrayView>
#include <QIODevice>

#include <cstring>

namespace {

using Splice = RewriteRecord::Splice;
using Version = RewriteRecord::Version;

// Adds a splice after the others; one that begins where the last ends
// joins it, so that a run of dropped lines is one piece.
void addSplice(QList<Splice>& splices, qint64 at, qint64 drop, QByteArrayView insert)
{
    if (!splices.isEmpty() && splices.last().at + splices.last().drop == at) {
        splices.last().drop += drop;
        splices.last().insert.append(insert);
        return;
    }
    splices.append({at, drop, insert.toByteArray()});
}

// One line of a version: its bytes with the line end, and the line end's
// length (0 for a last line without one).
struct Line {
    QByteArrayView bytes;
    qsizetype endLength = 0;
    QByteArrayView text() const { return bytes.first(bytes.size() - endLength); }
    QByteArrayView end() const { return bytes.last(endLength); }
};

// The bytes of one version as they pass, split into lines as the line
// reader splits them: CR LF, a lone LF or a lone CR ends a line, and the
// last line may have no end. A line is handed out once it is whole.
class LineQueue {
public:
    void feed(QByteArrayView bytes)
    {
        // The bytes already taken go once they are half the buffer; the
        // rest moves to the front by hand, so that the buffer keeps its
        // room and the new bytes are its only copy.
        const qsizetype kept = buffer_.size() - start_;
        if (start_ > 0 && start_ >= kept) {
            std::memmove(buffer_.data(), buffer_.constData() + start_, size_t(kept));
            buffer_.resize(kept);
            start_ = 0;
        }
        buffer_.append(bytes);
        hash_.addData(bytes);
        size_ += bytes.size();
    }
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    // The next whole line; false while there is none yet.
    bool peek(Line& line) const { return peekAt(0, line); }

    // The whole line that begins skip bytes after the next one; false
    // while there is none yet.
    bool peekAt(qsizetype skip, Line& line) const
    {
        const char* begin = buffer_.constData() + start_ + skip;
        const char* stop = buffer_.constData() + buffer_.size();
        if (begin >= stop)
            return false;
        const char* at = findLineEnd(begin, stop);
        qsizetype endLength = 0;
        if (at == stop) {
            if (!ended_)
                return false;
        } else if (*at == '\n') {
            endLength = 1;
        } else if (at + 1 < stop) {
            endLength = at[1] == '\n' ? 2 : 1;
        } else if (ended_) {
            endLength = 1;
        } else {
            return false;  // its line feed may come with the next bytes
        }
        line = {QByteArrayView(begin, at + endLength - begin), endLength};
        return true;
    }

    // Whether the bytes from skip on, which peekAt does not give as a line
    // yet, may turn out to be a line of the given text once the rest of it
    // comes: their text so far begins it.
    bool mayBecome(qsizetype skip, QByteArrayView text) const
    {
        QByteArrayView rest(buffer_.constData() + start_ + skip, buffer_.size() - start_ - skip);
        if (rest.isEmpty())
            return false;
        if (rest.back() == '\r')
            return text == rest.chopped(1);
        return text.startsWith(rest);
    }
    // Takes the line peek gave.
    void take(const Line& line) { skip(line.bytes.size()); }
    // The bytes not taken yet.
    QByteArrayView pending() const { return QByteArrayView(buffer_.constData() + start_, buffer_.size() - start_); }
    // Takes so many bytes, whole lines.
    void skip(qsizetype bytes)
    {
        start_ += bytes;
        position_ += bytes;
    }
    // Where the next line begins in the version.
    qint64 position() const { return position_; }
    qint64 size() const { return size_; }
    QByteArray hash() const { return hash_.result(); }

private:
    QByteArray buffer_;
    qsizetype start_ = 0;
    qint64 position_ = 0;
    qint64 size_ = 0;
    bool ended_ = false;
    ContentHash hash_;
};

// Lines up the old and the new version as the rewrite reads the one and
// writes the other. Each new line is matched with the first old line from
// there on of the same text; the old lines passed over on the way are the
// ones the rewrite dropped. A new line is written only after the old line
// it comes from has been read, so the match is always there to be found;
// a new line that matches none of the old lines read is one the rewrite
// made.
class Aligner {
public:
    void oldBytes(QByteArrayView bytes)
    {
        old_.feed(bytes);
        watch();
    }
    void newBytes(QByteArrayView bytes)
    {
        new_.feed(bytes);
        matchNewLines();
        watch();
    }
    // Whether the record would keep more than any change of the program's
    // files needs: a file someone else made, whose dropped part or line
    // runs to gigabytes. The rewrite is given up then.
    bool overflowed() const { return overflowed_; }

    // Once the copy is done: what is left of either version is dropped
    // or added at the end.
    void finish(Version& oldVersion, Version& newVersion)
    {
        old_.end();
        new_.end();
        matchNewLines();
        Line line;
        while (old_.peek(line))
            dropOld(line);
        oldVersion.size = old_.size();
        oldVersion.hash = old_.hash();
        oldVersion.fromOther = std::move(toOld_);
        newVersion.size = new_.size();
        newVersion.hash = new_.hash();
        newVersion.fromOther = std::move(toNew_);
    }

private:
    void matchNewLines()
    {
        Line line;
        for (;;) {
            takeCommonLines();
            if (!new_.peek(line) || !matchNewLine(line))
                return;
            new_.take(line);
        }
    }

    // Where both versions go on with the same bytes, each new line is the
    // first old line from there on, with the same text and line end: the
    // whole lines of that run are taken at once, without a look at each.
    // The run ends before its last line feed's line is known to be whole
    // in both; a line ended by a lone carriage return is left to the
    // line-by-line match.
    void takeCommonLines()
    {
        const QByteArrayView older = old_.pending(), newer = new_.pending();
        const qsizetype most = qMin(older.size(), newer.size());
        qsizetype same = 0;
        constexpr qsizetype kBlock = 4096;
        while (same < most) {
            const qsizetype block = qMin(kBlock, most - same);
            if (std::memcmp(older.data() + same, newer.data() + same, size_t(block)) == 0) {
                same += block;
                continue;
            }
            while (older[same] == newer[same])
                ++same;
            break;
        }
        const void* lastLineFeed = same > 0 ? ::memrchr(newer.data(), '\n', size_t(same)) : nullptr;
        if (!lastLineFeed)
            return;
        const qsizetype taken = static_cast<const char*>(lastLineFeed) - newer.data() + 1;
        old_.skip(taken);
        new_.skip(taken);
    }

    // False when the line may still come from old bytes not read whole yet.
    bool matchNewLine(const Line& fresh)
    {
        // The first old line from there on with the same text; the old
        // lines before it are the ones the rewrite dropped.
        qsizetype skipped = 0;
        Line line;
        while (old_.peekAt(skipped, line)) {
            if (line.text() == fresh.text()) {
                for (Line dropped; skipped > 0 && old_.peek(dropped); skipped -= dropped.bytes.size())
                    dropOld(dropped);
                if (line.end() != fresh.end()) {
                    const qint64 textLength = line.text().size();
                    addSplice(toOld_, new_.position() + textLength, fresh.endLength, line.end());
                    addSplice(toNew_, old_.position() + textLength, line.endLength, fresh.end());
                }
                old_.take(line);
                return true;
            }
            skipped += line.bytes.size();
        }
        // The copy writes a line only after it has read the old line it
        // comes from: none read whole has its text, so only the old line
        // still coming in can be it.
        if (!old_.ended() && old_.mayBecome(skipped, fresh.text()))
            return false;
        // No old line has its text: the rewrite made it (a changed line),
        // and the old lines stay to be matched with the new lines after it.
        addSplice(toOld_, new_.position(), fresh.bytes.size(), {});
        addSplice(toNew_, old_.position(), 0, fresh.bytes);
        return true;
    }

    void dropOld(const Line& line)
    {
        addSplice(toOld_, new_.position(), 0, line.bytes);
        addSplice(toNew_, old_.position(), line.bytes.size(), {});
        old_.take(line);
    }

    void watch()
    {
        // What the record keeps, and the bytes that wait to be lined up.
        constexpr qint64 kMostKept = 64 << 20;
        constexpr qint64 kPerSplice = 64;
        const qint64 kept = old_.pending().size() + new_.pending().size() +
                            (toOld_.size() + toNew_.size()) * kPerSplice + keptBytes_;
        overflowed_ = overflowed_ || kept > kMostKept;
    }
    void addSplice(QList<Splice>& splices, qint64 at, qint64 drop, QByteArrayView insert)
    {
        keptBytes_ += insert.size();
        ::addSplice(splices, at, drop, insert);
    }

    LineQueue old_, new_;
    QList<Splice> toOld_, toNew_;
    qint64 keptBytes_ = 0;
    bool overflowed_ = false;
};

// Reads through to the file being rewritten and shows the aligner each
// byte read.
class RecordingReader : public QIODevice {
public:
    RecordingReader(QIODevice& in, Aligner& aligner) : in_(in), aligner_(aligner)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return in_.bytesAvailable(); }
    bool atEnd() const override { return in_.atEnd(); }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 got = in_.read(data, size);
        if (got > 0)
            aligner_.oldBytes(QByteArrayView(data, got));
        // A read error: the copy stops, and the old file stays.
        return aligner_.overflowed() ? -1 : got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& in_;
    Aligner& aligner_;
};

// Writes through to the working copy and shows the aligner each byte
// written.
class RecordingWriter : public QIODevice {
public:
    RecordingWriter(QIODevice& out, Aligner& aligner) : out_(out), aligner_(aligner)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 written = out_.write(data, size);
        if (written > 0)
            aligner_.newBytes(QByteArrayView(data, written));
        return aligner_.overflowed() ? -1 : written;
    }

private:
    QIODevice& out_;
    Aligner& aligner_;
};

constexpr qint64 kPiece = LineReader::kChunk;

// Reads count bytes of in (all that is left when count is -1), passing them
// to out when out is given; false when a read or write fails, or when in
// ends first (ended is set then).
bool pass(QIODevice& in, QIODevice* out, qint64 count, ContentHash& hash, qint64& position, bool& ended)
{
    while (count != 0) {
        const QByteArray piece = in.read(count < 0 ? kPiece : qMin(count, kPiece));
        if (piece.isEmpty()) {
            ended = count > 0 && in.atEnd();
            return count < 0 && in.atEnd();
        }
        hash.addData(piece);
        position += piece.size();
        if (count > 0)
            count -= piece.size();
        if (out && out->write(piece) != piece.size())
            return false;
    }
    return true;
}

// Makes version `to` of the file in holds, which must be version `from`.
bool replay(QIODevice& in, QIODevice& out, const Version& from, const Version& to, bool* differs)
{
    ContentHash hash;
    qint64 position = 0;
    bool ended = false;
    bool whole = true;
    for (const Splice& splice : to.fromOther) {
        whole = pass(in, &out, splice.at - position, hash, position, ended) &&
                pass(in, nullptr, splice.drop, hash, position, ended) &&
                out.write(splice.insert) == splice.insert.size();
        if (!whole)
            break;
    }
    whole = whole && pass(in, &out, -1, hash, position, ended);
    // A file shorter, longer or other than that version: what the copy
    // wrote is not the other version.
    if (ended || (whole && (position != from.size || hash.result() != from.hash))) {
        *differs = true;
        return false;
    }
    return whole;
}

}  // namespace

FileAccess::CopyFunction RewriteRecord::recording(FileAccess::CopyFunction copy)
{
    return [this, copy = std::move(copy)](QIODevice& in, QIODevice& out) {
        Aligner aligner;
        RecordingReader reader(in, aligner);
        RecordingWriter writer(out, aligner);
        if (!copy(reader, writer))
            return false;
        // Whatever the copy left unread counts as dropped.
        while (!reader.read(kPiece).isEmpty()) {
        }
        if (aligner.overflowed())
            return false;
        aligner.finish(old_, new_);
        return true;
    };
}

bool RewriteRecord::changed() const { return old_.size != new_.size || old_.hash != new_.hash; }

FileAccess::CopyFunction RewriteRecord::back(bool* differs) const
{
    return [this, differs](QIODevice& in, QIODevice& out) { return replay(in, out, new_, old_, differs); };
}

FileAccess::CopyFunction RewriteRecord::forward(bool* differs) const
{
    return [this, differs](QIODevice& in, QIODevice& out) { return replay(in, out, old_, new_, differs); };
}

qint64 RewriteRecord::keptBytes() const
{
    qint64 bytes = 0;
    for (const Version* version : {&old_, &new_})
        for (const Splice& splice : version->fromOther)
            bytes += splice.insert.size();
    return bytes;
}

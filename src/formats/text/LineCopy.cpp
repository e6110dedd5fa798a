#include "formats/text/LineCopy.h"

#include "formats/text/LineReader.h"

#include <QIODevice>

namespace {

constexpr qint64 kChunk = LineReader::kChunk;
constexpr qsizetype kPiece = 1 << 20;

// Collects what is copied and writes it to the device in large pieces.
class Output {
public:
    explicit Output(QIODevice& out) : out_(out) { buffer_.reserve(kPiece + kChunk); }
    void put(QByteArrayView bytes)
    {
        buffer_.append(bytes);
        if (buffer_.size() >= kPiece)
            flush();
    }
    bool flush()
    {
        ok_ = ok_ && out_.write(buffer_) == buffer_.size();
        buffer_.resize(0);
        return ok_;
    }

private:
    QIODevice& out_;
    QByteArray buffer_;
    bool ok_ = true;
};

}  // namespace

namespace LineCopy {

bool copy(QIODevice& in, QIODevice& out, qsizetype longest, const Visit& visit, LineEnds ends)
{
    const bool crLf = ends == LineEnds::CrLf;
    const QByteArrayView kCrLf("\r\n", 2);
    Output output(out);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    QByteArray line;         // the text of the line begun, while it may still be shown
    QByteArray changed;
    bool passing = false;    // the line begun is longer than longest: it goes on unseen
    bool afterCr = false;    // the last chunk ended with a CR, whose LF may begin the next
    bool stopAfterCr = false;
    for (;;) {
        const qint64 got = in.read(chunk.data(), kChunk);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        const char* p = chunk.constData();
        const char* const end = p + got;
        if (afterCr) {
            afterCr = false;
            // The LF of a CR LF cut between chunks; the CR put down CR LF already.
            if (*p == '\n' && crLf)
                ++p;
            else if (*p == '\n')
                output.put(QByteArrayView(p++, 1));
            if (stopAfterCr)
                return output.flush();
        }
        while (p < end) {
            const char* lineEnd = findLineEnd(p, end);
            if (passing) {
                output.put(QByteArrayView(p, lineEnd - p));
            } else {
                line.append(p, lineEnd - p);
                if (line.size() > longest) {
                    output.put(line);
                    line.clear();
                    passing = true;
                }
            }
            if (lineEnd == end)
                break;  // the line goes on in the next chunk
            Action action = Action::Keep;
            if (!passing) {
                changed.clear();
                action = visit(line, changed);
                if (action == Action::StopBefore)
                    return output.flush();
                output.put(action == Action::Change ? changed : line);
                line.clear();
            }
            passing = false;
            qsizetype endLength = 1;
            if (*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n')
                endLength = 2;
            else if (*lineEnd == '\r' && lineEnd + 1 == end)
                afterCr = true;
            output.put(crLf ? kCrLf : QByteArrayView(lineEnd, endLength));
            p = lineEnd + endLength;
            if (action == Action::StopAfter) {
                if (!afterCr)
                    return output.flush();
                stopAfterCr = true;
            }
        }
    }
    // The last line, without a line end.
    bool lastLine = passing;
    if (!passing && !line.isEmpty()) {
        changed.clear();
        const Action action = visit(line, changed);
        lastLine = action != Action::StopBefore;
        if (lastLine)
            output.put(action == Action::Change ? changed : line);
    }
    if (lastLine && crLf)
        output.put(kCrLf);
    return output.flush();
}

}  // namespace LineCopy

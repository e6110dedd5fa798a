#include "formats/share/DollArchive.h"

#include <QIODevice>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <locale.h>
#include <memory>

namespace DollArchive {

namespace {

// The bytes handed to libarchive at a time, read and unpacked: small, so
// that the ratio of unpacked to read is judged often.
constexpr qsizetype kBlock = 16 << 10;

// libarchive converts entry names between UTF-8 and the locale's own
// encoding; for the time of one archive this thread's locale is UTF-8, so
// that names reach the archive, and come back from it, as UTF-8 whatever
// the program's locale is.
class Utf8Names {
public:
    Utf8Names() : utf8_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr)))
    {
        if (utf8_)
            previous_ = ::uselocale(utf8_);
    }
    ~Utf8Names()
    {
        if (utf8_) {
            ::uselocale(previous_);
            ::freelocale(utf8_);
        }
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = locale_t(nullptr);
};

struct ArchiveFree {
    void operator()(archive* a) const { archive_free(a); }
};
using Archive = std::unique_ptr<archive, ArchiveFree>;

QString errorOf(archive* a)
{
    const char* why = archive_error_string(a);
    return why ? QString::fromLocal8Bit(why) : QStringLiteral("the archive library failed");
}

// Where the archive goes. A failing write is kept here and the rest let
// go, so that libarchive still ends its entries and frees what it holds:
// after a write callback fails it leaves its compressor allocated.
struct Sink {
    QIODevice* device;
    QString error;
};

la_ssize_t writeToDevice(archive*, void* client, const void* bytes, size_t length)
{
    auto* sink = static_cast<Sink*>(client);
    if (sink->error.isEmpty() && sink->device->write(static_cast<const char*>(bytes), qint64(length)) != qint64(length))
        sink->error = sink->device->errorString();
    return la_ssize_t(length);
}

// Copies one entry's bytes into the archive, and ends the entry whatever
// happens; empty when done, else why.
QString writeEntry(archive* a, const Entry& entry, const Sink& sink)
{
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> header(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(header.get(), entry.name.toUtf8().constData());
    archive_entry_set_filetype(header.get(), AE_IFREG);
    archive_entry_set_perm(header.get(), 0644);
    archive_entry_set_size(header.get(), entry.size);
    if (entry.modified.isValid())
        archive_entry_set_mtime(header.get(), entry.modified.toSecsSinceEpoch(), 0);
    if (archive_write_header(a, header.get()) != ARCHIVE_OK)
        return errorOf(a);
    QString why;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (qint64 left = entry.size; left > 0 && why.isEmpty() && sink.error.isEmpty();) {
        const qint64 got = entry.content->read(block.data(), qMin<qint64>(left, block.size()));
        if (got <= 0)
            why = got < 0 ? entry.content->errorString() : QStringLiteral("the file ended early");
        else if (archive_write_data(a, block.constData(), size_t(got)) != got)
            why = errorOf(a);
        else
            left -= got;
    }
    // A file that grew meanwhile is not the file that was measured.
    if (why.isEmpty() && sink.error.isEmpty() && !entry.content->atEnd())
        why = QStringLiteral("the file changed while it was written");
    if (archive_write_finish_entry(a) != ARCHIVE_OK && why.isEmpty())
        why = errorOf(a);
    return why;
}

struct Source {
    QIODevice* device;
    QByteArray block = QByteArray(kBlock, Qt::Uninitialized);
    qint64 read = 0;
};

la_ssize_t readFromDevice(archive* a, void* client, const void** bytes)
{
    auto* source = static_cast<Source*>(client);
    const qint64 got = source->device->read(source->block.data(), source->block.size());
    if (got < 0) {
        archive_set_error(a, EIO, "%s", qPrintable(source->device->errorString()));
        return -1;
    }
    source->read += got;
    *bytes = source->block.constData();
    return la_ssize_t(got);
}

la_int64_t seekInDevice(archive*, void* client, la_int64_t offset, int whence)
{
    QIODevice* device = static_cast<Source*>(client)->device;
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? device->pos() : device->size();
    const qint64 target = base + offset;
    return target >= 0 && target <= device->size() && device->seek(target) ? target : ARCHIVE_FATAL;
}

// What the header of an entry says against it, before a byte is unpacked.
SharedDoll::Refusal headerRefusal(archive_entry* header, const QString& name, QSet<QString>& seen,
                                  SharedDoll::Role* role)
{
    using SharedDoll::Refusal;
    if (archive_entry_filetype(header) != AE_IFREG || archive_entry_hardlink(header) || archive_entry_symlink(header))
        return {Text::MsgEntryNotFile, name, QStringLiteral("not a regular file")};
    if (const QString problem = SharedDoll::nameProblem(name); !problem.isEmpty())
        return {Text::MsgEntryNotPlainName, name, problem};
    if (archive_entry_is_encrypted(header))
        return {Text::MsgEntryNotOfDoll, name, QStringLiteral("encrypted")};
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded))
        return {Text::MsgEntryTwice, name, QStringLiteral("a second entry of this name, in some letter case")};
    seen.insert(folded);
    if (!SharedDoll::roleOfName(name, role))
        return {Text::MsgEntryNotOfDoll, name, QStringLiteral("no file of a doll has this ending")};
    if (archive_entry_size_is_set(header) && archive_entry_size(header) > SharedDoll::maxBytes(*role))
        return {Text::MsgEntryTooLarge, name,
                QStringLiteral("%1 bytes, more than %2").arg(archive_entry_size(header)).arg(SharedDoll::maxBytes(*role))};
    return {};
}

// The entry's name as UTF-8, or empty (refused as no name) for bytes that
// are no UTF-8.
QString nameOf(archive_entry* header)
{
    const char* raw = archive_entry_pathname(header);
    if (!raw)
        return QString();
    const QByteArray bytes(raw);
    const QString name = QString::fromUtf8(bytes);
    return name.toUtf8() == bytes ? name : QString();
}

// Unpacks the entry's bytes into file, within its bounds and the archive's.
SharedDoll::Refusal unpack(archive* a, const Source& source, SharedDoll::File& file, Contents& contents)
{
    const qint64 most = SharedDoll::maxBytes(file.role);
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const la_ssize_t got = archive_read_data(a, block.data(), size_t(block.size()));
        if (got < 0)
            return {Text::MsgEntryNotOfDoll, file.name, errorOf(a)};
        if (got == 0)
            return {};
        contents.unpacked += got;
        if (file.bytes.size() + got > most)
            return {Text::MsgEntryTooLarge, file.name, QStringLiteral("more than %1 bytes").arg(most)};
        if (contents.unpacked > SharedDoll::kMaxUnpacked)
            return {Text::MsgEntryTooLarge, file.name,
                    QStringLiteral("the archive unpacks to more than %1 bytes").arg(SharedDoll::kMaxUnpacked)};
        if (contents.unpacked > SharedDoll::kRatioFloor &&
            contents.unpacked > SharedDoll::kMaxRatio * qMax<qint64>(source.read, 1))
            return {Text::MsgEntryTooLarge, file.name,
                    QStringLiteral("unpacks to more than %1 times its packed size").arg(SharedDoll::kMaxRatio)};
        file.bytes.append(block.constData(), got);
    }
}

}  // namespace

QString write(QIODevice& out, const QList<Entry>& entries)
{
    const Utf8Names names;
    Archive a(archive_write_new());
    if (!a || archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_zip_set_compression_deflate(a.get()) != ARCHIVE_OK ||
        archive_write_set_options(a.get(), "zip:hdrcharset=UTF-8") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK)
        return a ? errorOf(a.get()) : QStringLiteral("out of memory");
    Sink sink{&out, {}};
    if (archive_write_open2(a.get(), &sink, nullptr, writeToDevice, nullptr, nullptr) != ARCHIVE_OK)
        return errorOf(a.get());
    QString why;
    for (const Entry& entry : entries) {
        why = writeEntry(a.get(), entry, sink);
        if (!sink.error.isEmpty())
            why = sink.error;
        if (!why.isEmpty()) {
            why = QStringLiteral("%1: %2").arg(entry.name, why);
            break;
        }
    }
    const bool closed = archive_write_close(a.get()) == ARCHIVE_OK;
    if (why.isEmpty() && !sink.error.isEmpty())
        why = sink.error;
    if (why.isEmpty() && !closed)
        why = errorOf(a.get());
    return why;
}

Contents read(QIODevice& in, const QString& archiveName)
{
    const Utf8Names names;
    Contents contents;
    Source source{&in};
    Archive a(archive_read_new());
    if (!a) {
        contents.refusal = {Text::MsgEntryNotOfDoll, archiveName, QStringLiteral("out of memory")};
        return contents;
    }
    // A zip archive, nothing else: no other format, no compressed outer
    // layer. Read through its central directory, which alone tells a link
    // or a device from a file; a device that cannot seek is read front to
    // back, where every entry is taken for what its bytes make it.
    if (in.isSequential()) {
        archive_read_support_format_zip_streamable(a.get());
    } else {
        archive_read_support_format_zip_seekable(a.get());
        archive_read_set_seek_callback(a.get(), seekInDevice);
    }
    archive_read_set_read_callback(a.get(), readFromDevice);
    archive_read_set_callback_data(a.get(), &source);
    if (archive_read_open1(a.get()) != ARCHIVE_OK) {
        contents.refusal = {Text::MsgEntryNotOfDoll, archiveName, errorOf(a.get())};
        contents.packedRead = source.read;
        return contents;
    }
    QSet<QString> seen;
    for (;;) {
        archive_entry* header = nullptr;
        const int status = archive_read_next_header(a.get(), &header);
        if (status == ARCHIVE_EOF)
            break;
        // A warning is a name libarchive could not convert: judged below.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            contents.refusal = {Text::MsgEntryNotOfDoll, archiveName, errorOf(a.get())};
            break;
        }
        SharedDoll::File file;
        file.name = nameOf(header);
        if (contents.files.size() == SharedDoll::kMaxEntries) {
            contents.refusal = {Text::MsgEntryNotOfDoll, file.name,
                                QStringLiteral("more than the %1 files of a doll").arg(SharedDoll::kMaxEntries)};
            break;
        }
        contents.refusal = headerRefusal(header, file.name, seen, &file.role);
        if (!contents.refusal)
            contents.refusal = unpack(a.get(), source, file, contents);
        if (contents.refusal)
            break;
        contents.files.append(file);
    }
    contents.packedRead = source.read;
    if (contents.refusal)
        contents.files.clear();
    return contents;
}

SharedDoll::Doll open(QIODevice& in, const QString& archiveName, SharedDoll::Refusal* refusal, Contents* counts)
{
    Contents contents = read(in, archiveName);
    SharedDoll::Doll doll;
    if (!contents.refusal) {
        doll = SharedDoll::check(contents.files, &contents.refusal);
        if (contents.refusal.text == Text::MsgEntryNotOfDoll && contents.refusal.entry.isEmpty())
            contents.refusal.entry = archiveName;
    }
    if (refusal)
        *refusal = contents.refusal;
    if (counts) {
        counts->packedRead = contents.packedRead;
        counts->unpacked = contents.unpacked;
    }
    return doll;
}

}  // namespace DollArchive

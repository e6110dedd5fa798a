#pragma once
#include <QImage>
#include <QString>

class QIODevice;

// Picture files as the program reads them: a bitmap, PNG, GIF or JPEG, by
// the handlers' path, within limits that keep a hostile header from taking
// the memory it claims.
namespace PictureFile {

// The largest picture the program loads; larger claims in a file's header
// are refused before any memory is taken for them, and a picture that comes
// out larger than its header said is refused once read.
constexpr int kMaxPictureSide = 8192;
constexpr qint64 kMaxPicturePixels = 16 * 1024 * 1024;
// The most bytes a picture file within those limits takes: four a pixel
// and room for its headers and palette.
constexpr qint64 kMaxPictureFileBytes = kMaxPicturePixels * 4 + 1024 * 1024;

struct LoadedPicture {
    QImage image;  // null when loading failed; always opaque
    QString error;
    bool tooLarge = false;  // refused for the size its header claims
    // For a picture with an alpha channel: a one-bit mask (Format_Mono)
    // that is 1 where the alpha is below 128. Those pixels are white in
    // image. Null for a picture without alpha.
    QImage seeThrough;
    bool notRegular = false;  // a folder, a device or a FIFO has the name
    QByteArray format;        // what the file holds: "bmp", "png", "gif", "jpeg"
};

// Loads a picture file by the handlers' path (through FileAccess): a
// bitmap, PNG, GIF or JPEG.
LoadedPicture load(const QString& name);

// Reads the picture file at path (a path of the system, not in the
// handlers' form) whole into bytes and loads the picture from those bytes,
// with the limits of load: what was looked at is what bytes hold. A link
// to a regular file is followed; anything else that is no regular file is
// refused, and so is a file larger than any picture within the limits.
LoadedPicture readWhole(const QString& path, QByteArray& bytes);

// Loads the picture that bytes hold, with the limits of load.
LoadedPicture fromBytes(const QByteArray& bytes);

// Writes picture to out as a Windows bitmap of 24 bits a pixel, without
// alpha: the kind of body picture every version of the program lists and
// reads. False when the picture is null or a write fails.
bool writeBitmap(const QImage& picture, QIODevice& out);

}  // namespace PictureFile

/*
 * Reads a project file's marker lines into its three optional values, and writes a new project
 * file as eight lines encoded in Cp1252, each ended by CR LF.
 */
#include "formats/project/ProjectFile.h"

#include "formats/text/Cp1252.h"
#include "formats/text/LineReader.h"

namespace ProjectFile {

Values read(QIODevice& in)
{
    Values values;
    LineReader reader(in);
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        std::optional<QString>* field = nullptr;
        if (line == QLatin1String(kBodyPicMarker))
            field = &values.BodyPic;
        else if (line == QLatin1String(kWardrobeMarker))
            field = &values.Wardrobe;
        else if (line == QLatin1String(kBodyNameMarker))
            field = &values.BodyName;
        // The value line is consumed here, so it is never itself taken for a marker, even when its
        // text equals one; any line that is not one of the three markers, the version marker
        // included, is skipped.
        if (field && !reader.atEnd())
            *field = reader.readLine();
    }
    return values;
}

QByteArray write(const QString& bodyPic, const QString& wardrobe, const QString& bodyName,
                 const QString& version)
{
    QByteArray bytes;
    for (const QString& line : {QString::fromLatin1(kBodyPicMarker), bodyPic, QString::fromLatin1(kWardrobeMarker), wardrobe,
                                QString::fromLatin1(kBodyNameMarker), bodyName, QString::fromLatin1(kVersionMarker),
                                version})
        bytes += Cp1252::encode(line) + "\r\n";
    return bytes;
}

}  // namespace ProjectFile

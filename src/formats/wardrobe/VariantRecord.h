#pragma once
#include "formats/files/FileAccess.h"
#include "formats/picture/ColourVariant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// A colour variant stored as an item of its own: a new record of the item
// data file, in its format, with the original record's offsets, reserved
// value and pixel lines, each at the same place and in the same order, and
// only their colours changed by the variant's rule. A line of the original
// that holds no pixel (damage, which painting passes over too) has no line
// in the variant; a colour beyond 24 bits, which paints nothing, is kept.
namespace VariantRecord {

// The record of the variant named name of the record whose heading line
// heading begins at offset in data (extent as the item index gives it, see
// ItemRecord::open), into record. Fails with a message when no such record
// begins there, or when it holds more than a record can (it was cut: a
// variant of part of it would lose the rest).
FileAccess::Result make(QIODevice& data, qint64 offset, const QString& heading, qint64 extent, const QString& name,
                        const ColourVariant::Rule& rule, QByteArray& record);

// The name suggested for the variant of the item oldName in the colour
// called colourWord: "<oldName> <colourWord>", the old name shortened so
// that the whole has at most maxLength characters (and no blank at its
// end); while an item in taken has that name in any letter case, a number
// is added ("<...> 2", "<...> 3", ...). Empty when maxLength leaves no
// room for a name that is free.
QString suggestedName(const QString& oldName, const QString& colourWord, const QStringList& taken, int maxLength);

}  // namespace VariantRecord

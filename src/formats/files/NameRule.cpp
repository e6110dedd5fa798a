#include "formats/files/NameRule.h"

#include "formats/files/FileAccess.h"
#include "formats/text/Cp1252.h"

namespace NameRule {

namespace {

// Windows takes the part before the first dot, blanks at its end dropped,
// as the device's name.
bool isWindowsDevice(const QString& name)
{
    QString base = name.left(name.indexOf(QLatin1Char('.'))).toUpper();
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (base == QLatin1String(device))
            return true;
    if (base.size() != 4 || !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    // Windows counts the superscript digits of its code page as numbers too.
    const QChar number = base.at(3);
    return (number >= QLatin1Char('1') && number <= QLatin1Char('9')) || number == QChar(0xB9) ||
           number == QChar(0xB2) || number == QChar(0xB3);
}

}  // namespace

Problem listName(const QString& name)
{
    if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()))
        return Problem::Blanks;
    if (name.startsWith(QLatin1Char('.')))
        return Problem::Hidden;
    if (isWindowsDevice(name))
        return Problem::WindowsDevice;
    return Problem::None;
}

Problem fileName(const QString& name)
{
    // Not hidden files but the folder and the one above it.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return Problem::Characters;
    if (const Problem problem = listName(name); problem != Problem::None)
        return problem;
    for (QChar ch : name)
        if (!FileAccess::allowedInFileName(ch))
            return Problem::Characters;
    return Cp1252::canEncode(name) ? Problem::None : Problem::Characters;
}

}  // namespace NameRule

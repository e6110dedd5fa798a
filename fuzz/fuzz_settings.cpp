// The settings file "Tavolin.ini": read at start-up, and rewritten for each
// key the program stores; the values that name files are plain names.
//
// The input is the file, optionally followed by a NUL byte and the value to
// store (its first line); without one, each key stores its default. Every
// rewrite must read back: where the key's marker stands before "#EOF#", the
// key reads as the new value and every other key as before; where it does
// not, the file reads as it did, since a rewrite adds no missing key. Left
// out are the value "#EOF#" and files where the key's marker stands as the
// value line of another marker, which reading takes as a value and the
// rewrite as the marker.
#include "FuzzInput.h"
#include "formats/datafolder/SettingsFile.h"
#include "formats/text/Cp1252.h"
#include "formats/text/LineReader.h"

#include <iterator>

namespace {

using Field = std::optional<QString> SettingsFile::Values::*;

struct KeyField {
    const SettingsFile::Key& key;
    Field field;
};

constexpr KeyField kFields[] = {
    {SettingsFile::kHelpMode, &SettingsFile::Values::HelpMode},
    {SettingsFile::kTransColor, &SettingsFile::Values::TransColorName},
    {SettingsFile::kCurrentProject, &SettingsFile::Values::CurrentProject},
    {SettingsFile::kLanguage, &SettingsFile::Values::Language},
};
static_assert(std::size(kFields) == std::size(SettingsFile::kKeys), "every key the program keeps");

bool operator==(const SettingsFile::Values& a, const SettingsFile::Values& b)
{
    for (const KeyField& entry : kFields)
        if (a.*entry.field != b.*entry.field)
            return false;
    return true;
}

SettingsFile::Values readBytes(const QByteArray& bytes)
{
    InputDevice in(bytes);
    return SettingsFile::read(in);
}

bool isMarker(const QString& line)
{
    for (const KeyField& entry : kFields)
        if (line == QLatin1String(entry.key.marker))
            return true;
    return false;
}

// What a settings value can hold: one line of Windows-1252 text.
QString valueLine(const QByteArray& bytes)
{
    return Cp1252::decode(bytes.left(findLineEnd(bytes.constBegin(), bytes.constEnd()) - bytes.constBegin()));
}

// How the file stands to the key, with the lines paired as reading pairs
// them: every marker takes the line after it as its value.
enum class KeyStands { Missing, AsMarker, AsOtherValue };

KeyStands keyStands(const QByteArray& bytes, const QString& key)
{
    InputDevice in(bytes);
    LineReader reader(in);
    KeyStands stands = KeyStands::Missing;
    const QString end = QLatin1String(SettingsFile::kEndMarker);
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        if (line == end)
            break;
        if (line == key)
            stands = KeyStands::AsMarker;
        if (!isMarker(line) || reader.atEnd())
            continue;
        const QString value = reader.readLine();
        if (value == end)
            break;
        // The rewrite looks at every line that is not its own key's old
        // value: it would take this value line for the key's marker.
        if (line != key && value == key)
            return KeyStands::AsOtherValue;
    }
    return stands;
}

// The rewrite of entry's key to value in bytes, read back.
void checkReadsBack(const QByteArray& bytes, const KeyField& entry, const QString& value)
{
    const QString key = QLatin1String(entry.key.marker);
    InputDevice in(bytes);
    OutputDevice out;
    require(SettingsFile::rewriteValue(in, out, key, value), "a settings rewrite into memory fails");
    // The end marker as a value ends the file where it stands, and a key's
    // marker standing as another marker's value is where reading and the
    // rewrite pair the lines differently: nothing is promised there.
    const KeyStands stands = keyStands(bytes, key);
    if (value == QLatin1String(SettingsFile::kEndMarker) || stands == KeyStands::AsOtherValue)
        return;
    SettingsFile::Values expected = readBytes(bytes);
    if (stands == KeyStands::AsMarker)
        expected.*entry.field = value;
    require(readBytes(out.bytes()) == expected, "a rewritten settings file does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InputParts input = splitAtLastNul(inputBytes(data, size));
    {
        InputDevice in(input.file);
        const SettingsFile::Values values = SettingsFile::read(in);
        checkPathValue(values.CurrentProject);
        checkPathValue(values.Language);
    }
    for (const KeyField& entry : kFields)
        checkReadsBack(input.file, entry,
                       input.steering ? valueLine(*input.steering) : QLatin1String(entry.key.defaultValue));
    return 0;
}

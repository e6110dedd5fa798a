/*
 * Chooses the folder the program works in and fills it with the built-in default files. choose
 * prefers the start folder when it already holds a settings file, and otherwise takes the user
 * data folder. prepare fills the chosen folder with defaults when needed, then makes it the
 * current directory. fillDefaults passes paths relative to the folder, so it makes the folder
 * current while it writes and restores the previous directory afterwards. initResources registers
 * the compiled-in defaults resource through Q_INIT_RESOURCE.
 */
#include "formats/datafolder/DataFolder.h"

#include "formats/datafolder/SettingsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>

namespace DataFolder {

namespace {

// The defaults are built in under :/defaults, laid out as in a data folder.
constexpr char kDefaultsRoot[] = ":/defaults";

bool holdsSettings(const QString& folder)
{
    // The name is compared case-insensitively, so "tavolin.INI" also counts as the settings file
    // on a case-sensitive file system.
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(QLatin1String(SettingsFile::kFileName), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A default file goes in only where no file of that name exists, whatever
// its letter case.
FileAccess::Result writeIfMissing(const QString& relative, const QByteArray& content)
{
    // An existing file is kept as it is and counts as success.
    if (FileAccess::exists(relative))
        return FileAccess::Result::success();
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    // Only a nested path such as "img/a.png" (slash at 3) needs its folder created; a name with no
    // slash gives -1 and is skipped.
    if (slash > 0) {
        const QString folder = FileAccess::resolvePath(relative.left(slash));
        if (!QDir().mkpath(folder))
            return FileAccess::Result::failure(QStringLiteral("cannot create folder %1").arg(folder));
    }
    return FileAccess::replaceWith(relative, relative + QLatin1String(FileAccess::kWorkingSuffix), content);
}

}  // namespace

QString choose(const QString& startFolder, const QString& userDataFolder)
{
    return holdsSettings(startFolder) ? startFolder : userDataFolder;
}

QStringList defaultFiles()
{
    QStringList files = {QLatin1String(SettingsFile::kFileName)};
    // sizeof counts the closing NUL: ":/defaults" is 10 characters, so mid(11) turns
    // ":/defaults/img/a.png" into "img/a.png". The settings file heads the list because
    // fillDefaults makes it from defaultFile rather than copying it.
    QDirIterator it(QLatin1String(kDefaultsRoot), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(int(sizeof(kDefaultsRoot))));
    return files;
}

QString defaultLanguageFile()
{
    // A German system locale gets the German language file; every other language gets the English
    // one.
    return QLocale::system().language() == QLocale::German ? QLatin1String(SettingsFile::kGermanFile)
                                                           : QLatin1String(SettingsFile::kEnglishFile);
}

FileAccess::Result fillDefaults(const QString& folder, const QString& languageFile)
{
    const QString previous = QDir::currentPath();
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder))
        return FileAccess::Result::failure(QStringLiteral("cannot use folder %1").arg(folder));

    FileAccess::Result result =
        writeIfMissing(QLatin1String(SettingsFile::kFileName), SettingsFile::defaultFile(languageFile));
    QDirIterator it(QLatin1String(kDefaultsRoot), QDir::Files, QDirIterator::Subdirectories);
    // The loop stops at the first failed write, and result carries that failure out.
    while (result && it.hasNext()) {
        const QString source = it.next();
        QFile file(source);
        // A resource that cannot be opened is passed over without failing the whole fill.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        result = writeIfMissing(source.mid(int(sizeof(kDefaultsRoot))), file.readAll());
    }
    // Restored on success and on failure alike once the folder was made current.
    QDir::setCurrent(previous);
    return result;
}

FileAccess::Result prepare(const QString& startFolder, const QString& userDataFolder)
{
    const QString folder = choose(startFolder, userDataFolder);
    // Also fills when the start folder is the user data folder and holds no settings. Filling an
    // existing folder only adds the files it lacks.
    if (folder != startFolder || !holdsSettings(folder)) {
        const FileAccess::Result filled = fillDefaults(folder, defaultLanguageFile());
        if (!filled)
            return filled;
    }
    if (!QDir::setCurrent(folder))
        return FileAccess::Result::failure(QStringLiteral("cannot use folder %1").arg(folder));
    return FileAccess::Result::success();
}

}  // namespace DataFolder

// Q_INIT_RESOURCE names a function of the global namespace, so it is called
// from outside DataFolder.
static void initDefaultsResources() { Q_INIT_RESOURCE(defaults); }

namespace DataFolder {

void initResources() { initDefaultsResources(); }

}  // namespace DataFolder

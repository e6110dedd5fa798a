/*
 * Keeps Qt's German translator installed only while the window's language file is the German one,
 * compared without letter case.
 */
#include "window/localisation/ToolkitTexts.h"

#include "formats/datafolder/SettingsFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>

void ToolkitTexts::follow(const QString& languageFile)
{
    const bool german = languageFile.compare(QLatin1String(SettingsFile::kGermanFile), Qt::CaseInsensitive) == 0;
    // Nothing to do when the installed state already matches the language, or while no application
    // exists.
    if (german == (german_ != nullptr) || !QCoreApplication::instance())
        return;
    if (!german) {
        QCoreApplication::removeTranslator(german_.get());
        german_.reset();
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    // If loading fails, german_ stays empty, so a later call tries again.
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;  // the system has no German texts of Qt: its English ones stay
    QCoreApplication::installTranslator(translator.get());
    german_ = std::move(translator);
}

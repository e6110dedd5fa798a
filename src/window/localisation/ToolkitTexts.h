#pragma once
#include <QString>
#include <QTranslator>

#include <memory>

// Qt's own texts (the file dialogs, the text boxes' menus, "Strg" in the
// menus' shortcuts) in the language of the flags, from Qt's translations as
// the system has them; English is Qt's own.
class ToolkitTexts {
public:
    // Follows the language file languageFile of the window.
    void follow(const QString& languageFile);

private:
    // Installed while the flags choose German; a translator takes itself
    // out of the application as it goes.
    std::unique_ptr<QTranslator> german_;
};

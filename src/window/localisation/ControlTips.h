#pragma once
#include "formats/localisation/LanguageFile.h"

#include <QString>

// Tooltips and titles the window makes of a text and a name.
namespace ControlTips {

// A menu entry's text as the title of the dialog it opens: without the
// dots that say a dialog follows.
QString dialogTitle(QString menuEntry);

// RemoveAllItems' tooltip: the start of its text up to "#NAME#", the
// figure's name, a blank and the end of its text.
QString figureName(const TextTable& texts, const QString& figure);

// DressItem's tooltip: the chosen item's name, a blank and its text, whose
// dash joins it to the name. With no item chosen (item empty) the dash
// joins nothing and goes, and the text begins with a capital.
QString chosenItem(const TextTable& texts, const QString& item);

}  // namespace ControlTips

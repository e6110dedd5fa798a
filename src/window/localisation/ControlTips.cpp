/*
 * Builds tooltip and title strings from the text table. It splices a figure name into a tip at its
 * #NAME# marker, puts an item name before DressItem's tip, and strips the trailing dots from a
 * menu entry.
 */
#include "window/localisation/ControlTips.h"

#include "formats/localisation/TextNumber.h"

namespace ControlTips {

QString figureName(const TextTable& texts, const QString& figure)
{
    const QString& start = texts[Text::TipRemoveAllItemsStart];
    const qsizetype at = start.indexOf(QLatin1String("#NAME#"));
    // Text after the marker is dropped: "Take off #NAME# now" becomes "Take off " + figure + " " +
    // the end text.
    return (at < 0 ? start : start.left(at)) + figure + QLatin1Char(' ') + texts[Text::TipRemoveAllItemsEnd];
}

QString chosenItem(const TextTable& texts, const QString& item)
{
    const QString tip = texts[Text::TipDressItem];
    if (!item.isEmpty())
        return item + QLatin1Char(' ') + tip;
    QString alone = tip;
    // "- dress it" becomes "dress it", and the step below makes it "Dress it".
    if (alone.startsWith(QLatin1Char('-')))
        alone = alone.mid(1).trimmed();
    if (!alone.isEmpty())
        alone[0] = alone[0].toUpper();
    return alone;
}

QString dialogTitle(QString menuEntry)
{
    // "Open..." and "Open…" both become "Open".
    while (menuEntry.endsWith(QLatin1Char('.')) || menuEntry.endsWith(QChar(0x2026)))
        menuEntry.chop(1);
    return menuEntry;
}

}  // namespace ControlTips

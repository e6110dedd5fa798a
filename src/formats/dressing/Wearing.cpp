/*
 * Turns item marks into worn lists: split by the behind mark, one item put on, or a random look.
 * Each function reads marks only through isBehind and kindOf and returns a new list. An unmarked
 * item counts as in front and of no kind.
 */
#include "formats/dressing/Wearing.h"

#include <QRandomGenerator>

namespace Wearing {

Layers layers(const QStringList& worn, const ItemMarks& marks)
{
    Layers split;
    for (const QString& item : worn)
        (marks.isBehind(item) ? split.behind : split.front).append(item);
    return split;
}

QStringList putOn(const QStringList& worn, const QString& item, const ItemMarks& marks, QStringList* takenOff)
{
    if (worn.contains(item))
        return worn;
    const ItemKind kind = marks.kindOf(item);
    QStringList dressed;
    for (const QString& other : worn) {
        // Example: worn [Shirt, Scarf] with Shirt a top, putting on Blouse, a top: Shirt goes to
        // takenOff, giving [Scarf, Blouse].
        if (ItemKinds::isExclusive(kind) && marks.kindOf(other) == kind) {
            if (takenOff)
                takenOff->append(other);
            continue;
        }
        dressed.append(other);
    }
    dressed.append(item);
    return dressed;
}

QStringList randomLook(const QStringList& wardrobe, const ItemMarks& marks, QRandomGenerator& random)
{
    QStringList behind, front;
    for (ItemKind kind : kLookOrder) {
        QStringList candidates;
        for (const QString& item : wardrobe)
            if (marks.kindOf(item) == kind)
                candidates.append(item);
        if (candidates.isEmpty())
            continue;
        // bounded(n) gives 0 to n-1, an index into candidates in wardrobe order.
        const QString& chosen = candidates.at(qsizetype(random.bounded(quint32(candidates.size()))));
        (marks.isBehind(chosen) ? behind : front).append(chosen);
    }
    return behind + front;
}

}  // namespace Wearing

#pragma once
#include "formats/dressing/ItemKind.h"
#include "formats/dressing/ItemMarks.h"

#include <QStringList>

class QRandomGenerator;

// What the marks make of the worn list: which worn items lie behind the
// figure, what putting an item on takes off, and a random look.
namespace Wearing {

// The order a random look puts its kinds on in, lowest first.
inline constexpr ItemKind kLookOrder[] = {ItemKind::Shoes, ItemKind::Bottom, ItemKind::Dress, ItemKind::Top,
                                          ItemKind::Hair,  ItemKind::Hat,    ItemKind::Accessory};

// The worn items split by their marks, each part in worn order: those
// behind the figure, and every other.
struct Layers {
    QStringList behind, front;
};
Layers layers(const QStringList& worn, const ItemMarks& marks);

// The worn list after item is put on: item last (on top), and every worn
// item of item's kind gone when that kind is exclusive (not an accessory,
// not no kind). An item already worn changes nothing. takenOff, where
// given, gets the items that went, in worn order.
QStringList putOn(const QStringList& worn, const QString& item, const ItemMarks& marks,
                  QStringList* takenOff = nullptr);

// A look: one item of each kind that the wardrobe has items of, each
// drawn from them with random (items of no kind are never drawn). The
// items behind the figure come first, then the others; within each, the
// kinds follow kLookOrder. The same wardrobe, marks and seed give the
// same look.
QStringList randomLook(const QStringList& wardrobe, const ItemMarks& marks, QRandomGenerator& random);

}  // namespace Wearing

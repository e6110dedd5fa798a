/*
 * Maps each ItemKind to its file keyword and back. fromKeyword scans kAll and compares against
 * keyword, so the two directions stay in step.
 */
#include "formats/dressing/ItemKind.h"

namespace ItemKinds {

const char* keyword(ItemKind kind)
{
    switch (kind) {
    case ItemKind::None: return "none";
    case ItemKind::Hat: return "hat";
    case ItemKind::Hair: return "hair";
    case ItemKind::Top: return "top";
    case ItemKind::Dress: return "dress";
    case ItemKind::Bottom: return "bottom";
    case ItemKind::Shoes: return "shoes";
    case ItemKind::Accessory: return "accessory";
    }
    // Reached only for a value outside the enum's named kinds.
    return "none";
}

std::optional<ItemKind> fromKeyword(QByteArrayView text)
{
    for (ItemKind kind : kAll)
        if (text == QByteArrayView(keyword(kind)))
            return kind;
    return std::nullopt;
}

}  // namespace ItemKinds

#pragma once
#include <QByteArrayView>
#include <QString>

#include <optional>

// What sort of garment an item is. A new item of a kind takes the worn
// item of its kind off, and a random look takes one item of each kind.
// Files keep a kind by its fixed English keyword, whatever the language
// of the window.
enum class ItemKind { None, Hat, Hair, Top, Dress, Bottom, Shoes, Accessory };

namespace ItemKinds {

// Every kind, in the order a menu offers them: no kind last.
inline constexpr ItemKind kAll[] = {ItemKind::Hat,   ItemKind::Hair,  ItemKind::Top,       ItemKind::Dress,
                                    ItemKind::Bottom, ItemKind::Shoes, ItemKind::Accessory, ItemKind::None};

// The keyword a file keeps for kind: "none", "hat", "hair", "top",
// "dress", "bottom", "shoes", "accessory".
const char* keyword(ItemKind kind);

// The kind of keyword, compared exactly (lower case, no blanks); nothing
// for any other text.
std::optional<ItemKind> fromKeyword(QByteArrayView keyword);

// Whether an item of kind takes a worn item of the same kind off: true
// for every kind but accessories and no kind, of which any number are worn.
constexpr bool isExclusive(ItemKind kind) { return kind != ItemKind::None && kind != ItemKind::Accessory; }

}  // namespace ItemKinds

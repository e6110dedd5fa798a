#pragma once
#include "formats/dressing/ItemKind.h"
#include "formats/files/FileAccess.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class QIODevice;

// What the program keeps of a project's items beyond the item data file:
// whether an item lies behind the figure, and its kind. They live in the
// project's side file P + ".Extras" beside its four files, which stay as
// they are; a version that does not know the side file never reads it.
//
// The side file is text in Windows-1252, every line ended by CR LF, in the
// style of the project file: marker lines, each followed by its value line.
//
//     #TAVOLIN_EXTRAS#     the first line, which tells the file from others
//     #ITEM#               an item's block begins
//     Cape                 the item's name, exactly as its heading holds it
//     #BEHIND#             the item lies behind the figure
//     1                    "1" (or "0", which no version writes)
//     #KIND#               the item's kind
//     top                  its keyword: hat, hair, top, dress, bottom,
//                          shoes, accessory or none
//
// Only items with a mark have a block, and a block holds only the marks
// its item has; blocks follow in the order of the names (by their
// characters' codes). A set without marks is the first line alone: the
// file is made only when an item is first marked, so a project that never
// had a mark has no side file, and one whose marks were all taken away
// keeps the first line.
//
// Reading passes over what it does not know and tells each thing passed
// over as damage: a marker of a later version (with its value line), a
// marker before the first block, a value it cannot take, a name no item
// can have. Blank lines are passed over without a word.
class ItemMarks {
public:
    inline static constexpr char kItemMarker[] = "#ITEM#";
    inline static constexpr char kBehindMarker[] = "#BEHIND#";
    inline static constexpr char kKindMarker[] = "#KIND#";

    // The most items with marks, as a wardrobe holds at most so many items.
    static constexpr int kMaxItems = 10000;
    // The longest name a mark is kept for: the most the wardrobe lists of
    // an item's name.
    static constexpr int kMaxNameLength = 100;
    // The most a side file is read of: far more than its kMaxItems blocks
    // of the longest names need. What lies beyond is damage.
    static constexpr qint64 kMaxFileBytes = 4 << 20;

    struct Marks {
        bool behind = false;
        ItemKind kind = ItemKind::None;
        bool isEmpty() const { return !behind && kind == ItemKind::None; }
        bool operator==(const Marks&) const = default;
    };

    // Whether name can have marks: a name the wardrobe can hold and list
    // (the rule of every name, NameRule::listName, Windows-1252 text, not
    // beginning like an outfit's heading, at most kMaxNameLength
    // characters, no control character).
    static bool canMark(const QString& name);

    Marks marksOf(const QString& item) const { return marks_.value(item); }
    bool isBehind(const QString& item) const { return marksOf(item).behind; }
    ItemKind kindOf(const QString& item) const { return marksOf(item).kind; }

    // Each sets one mark of item, the others staying; false, changing
    // nothing, for a name that cannot have marks.
    bool setBehind(const QString& item, bool behind);
    bool setKind(const QString& item, ItemKind kind);
    bool setMarks(const QString& item, const Marks& marks);

    // The item from is now called to: to has the marks from had, and from
    // has none.
    void rename(const QString& from, const QString& to);
    // The item has no marks any more (it was deleted).
    void drop(const QString& item);
    // The item copied into the project of other, as the name asName there,
    // takes its marks along.
    void copyItemTo(const QString& item, ItemMarks& other, const QString& asName) const;

    // The items that have a mark, in the file's order.
    QStringList items() const { return marks_.keys(); }
    bool isEmpty() const { return marks_.isEmpty(); }
    bool operator==(const ItemMarks&) const = default;

    // What a side file holds, read from in's reading position: the marks,
    // and one message for each thing passed over as damage. foreign is set
    // when the file does not begin with the side file's first line; then
    // nothing of it is taken. An empty file holds no marks.
    struct Reading;
    static Reading read(QIODevice& in);

    // The whole side file of these marks.
    QByteArray bytes() const;

    // The side file of the name given (in the handlers' form, "Projects\" +
    // P + ".Extras"): a missing file holds no marks; a file that cannot be
    // read, is no regular file, or does not begin as a side file fails with
    // a message naming it, and holds no marks.
    struct Loaded;
    static Loaded load(const QString& name);

    // Writes the side file of the name given through a working copy that
    // replaces it in one step (name + ".new"); a file of that name that is
    // not a side file is refused and stays as it is. A set without marks
    // where there is no side file writes nothing.
    FileAccess::Result save(const QString& name) const;

private:
    QMap<QString, Marks> marks_;
};

struct ItemMarks::Reading {
    ItemMarks marks;
    QStringList damage;
    bool foreign = false;
};

struct ItemMarks::Loaded {
    ItemMarks marks;
    FileAccess::Result result;
    QStringList damage;
};

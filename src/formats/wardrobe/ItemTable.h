#pragma once
#include <QHash>
#include <QString>

class QIODevice;

// The item table read once into memory, so that painting a worn list or an
// outfit looks each item up without reading the table again. It answers
// as reading the table field by field does: the field after the first
// field equal to the heading. Only headings are kept, and the table is
// read no further than a table of the most items a wardrobe holds can be.
class ItemTable {
public:
    // The most bytes a table of the program's can hold.
    static constexpr qint64 kMaxBytes = 4 << 20;

    static ItemTable read(QIODevice& in);

    // The line number the table gives for heading; -1 where it names no
    // such heading, 0 where the number after it is damaged.
    qint64 lineOf(const QString& heading) const { return lines_.value(heading, -1); }
    // Whether the table went on beyond what a table can hold; the rest is
    // not read, and the items it names are searched from the top.
    bool cut() const { return cut_; }

private:
    QHash<QString, qint64> lines_;
    bool cut_ = false;
};

#pragma once
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>

class QListWidget;

// A list as a screen reader meets it: one child a entry, each with the
// action that chooses it as a click on it does, so that the handler of the
// list runs (a wardrobe entry shows the item, a folder opens). Entries
// scrolled out of the list are off screen, and the entries of a hidden
// list are not showing.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QListWidget* list);
    ~ListAccessible() override;

    QListWidget* list() const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Chooses entry row as a click on it does.
    void chooseEntry(int row) const;

private:
    // The interfaces made for entries, by entry; an entry removed from the
    // list leaves an interface that is no longer valid, dropped on the next
    // look.
    mutable QHash<QPersistentModelIndex, QAccessible::Id> entries_;
    void dropRemovedEntries() const;
};

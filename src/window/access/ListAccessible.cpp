/*
 * Gives each row of a QListWidget its own accessible interface, made the first time child() asks
 * for it and kept by persistent index, so a reader meets the same interface for an entry as long
 * as it stays in the list. EntryAccessible holds no QObject of its own and reads its name, place
 * and state from the list at every call. Its press action goes back through the list's interface
 * to chooseEntry, which hands the row to a ListBox or a DirListBox. Entry interfaces are
 * registered with QAccessible and deleted by id, either when their entry leaves the list or when
 * the list's interface is destroyed.
 */
#include "window/access/ListAccessible.h"

#include "window/controls/ListBoxes.h"

#include <QListWidget>
#include <QPointer>

namespace {

class EntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The list is held by QPointer and the row by a persistent index, so the entry turns invalid
    // once the list is destroyed or its row is removed.
    EntryAccessible(QListWidget* list, const QModelIndex& index) : list_(list), index_(index) {}

    bool isValid() const override { return list_ && index_.isValid(); }
    // No QObject stands behind an entry; window() and rect() reach the screen through the list
    // instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return list_ ? list_->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        return index_.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect is in viewport coordinates, but a reader wants screen ones: a row at (0, 40)
        // in a viewport placed at (100, 200) on screen is told at (100, 240).
        const QRect shown = list_->visualRect(index_);
        return QRect(list_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = list_->selectionModel()->isSelected(index_);
        state.focused = list_->hasFocus() && list_->currentIndex() == index_;
        // A hidden list makes all its entries invisible; in a shown list, only an entry outside
        // the viewport's rectangle is offscreen.
        if (!list_->isVisible())
            state.invisible = true;
        else if (!list_->viewport()->rect().intersects(list_->visualRect(index_)))
            state.offscreen = true;
        if (!list_->isEnabled())
            state.disabled = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !list_->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override
    {
        // The press acts only as a click could, on an enabled and visible list.
        if (name != pressAction() || !isValid() || !list_->isEnabled() || !list_->isVisible())
            return;
        if (const auto* face = static_cast<const ListAccessible*>(parent()))
            face->chooseEntry(index_.row());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QListWidget> list_;
    QPersistentModelIndex index_;
};

}  // namespace

ListAccessible::ListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

ListAccessible::~ListAccessible()
{
    for (const QAccessible::Id id : std::as_const(entries_))
        QAccessible::deleteAccessibleInterface(id);
}

QListWidget* ListAccessible::list() const { return static_cast<QListWidget*>(widget()); }

int ListAccessible::childCount() const { return list()->count(); }

QAccessibleInterface* ListAccessible::child(int index) const
{
    if (index < 0 || index >= list()->count())
        return nullptr;
    // Entries gone from the list are cleared before the lookup, so a stale interface is never
    // handed out for a row that now holds another entry.
    dropRemovedEntries();
    const QPersistentModelIndex entry(list()->model()->index(index, 0));
    if (const auto found = entries_.constFind(entry); found != entries_.cend())
        return QAccessible::accessibleInterface(found.value());
    auto* face = new EntryAccessible(list(), entry);
    // QAccessible keeps the interface under its id; that id is what dropRemovedEntries and the
    // destructor delete.
    entries_.insert(entry, QAccessible::registerAccessibleInterface(face));
    return face;
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Only an interface whose parent is this list can have a row here.
    if (!child || child->parent() != this)
        return -1;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key().isValid() ? it.key().row() : -1;
    return -1;
}

QAccessibleInterface* ListAccessible::childAt(int x, int y) const
{
    // Readers ask by screen position, and indexAt takes viewport coordinates.
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = list()->indexAt(at);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ListAccessible::focusChild() const
{
    if (list()->hasFocus() && list()->currentIndex().isValid())
        return child(list()->currentIndex().row());
    return nullptr;
}

void ListAccessible::chooseEntry(int row) const
{
    // Any other kind of list chooses nothing.
    if (auto* files = qobject_cast<ListBox*>(list()))
        files->chooseEntry(row);
    else if (auto* folders = qobject_cast<DirListBox*>(list()))
        folders->chooseEntry(row);
}

void ListAccessible::dropRemovedEntries() const
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it.key().isValid()) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(it.value());
        it = entries_.erase(it);
    }
}

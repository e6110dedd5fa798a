/*
 * Provides three list controls that share one case-ignoring, locale-aware name order. ListBox
 * holds plain text entries, optionally kept sorted, and emits Click when an entry is chosen by
 * mouse, key or code. FileListBox is a sorted ListBox that rebuilds itself from the files in path_
 * that match pattern_ whenever either changes. DirListBox shows the chain of folders from the root
 * down to path_, followed by that folder's subfolders, and keeps each row's full path in
 * entryPaths_, which lines up with the rows by index.
 */
#include "window/controls/ListBoxes.h"

#include "formats/files/FileAccess.h"

#include <QCollator>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

// ---- ListBox

namespace {

// A C locale carries no language rules, so US English stands in for it; case is ignored, so
// "b.txt" and "B.txt" sort together.
QCollator makeCollator()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

// One collator, built on first use, serves every comparison; a negative result puts a before b.
int compareNames(const QString& a, const QString& b)
{
    static const QCollator collator = makeCollator();
    return collator.compare(a, b);
}

ListBox::ListBox(QWidget* parent) : Control<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void ListBox::AddItem(const QString& text)
{
    if (!sorted_) {
        addItem(text);
        return;
    }
    // After the last entry that does not sort behind the new one, so that
    // equal entries keep the order in which they came.
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareNames(item(mid)->text(), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    insertItem(lo, text);
}

void ListBox::RemoveItem(int index)
{
    // An index out of range is ignored; takeItem gives up the entry, so it is deleted here.
    if (index >= 0 && index < count())
        delete takeItem(index);
}

void ListBox::Clear() { clear(); }

// Gives an empty string for -1 or any other index out of range, which RefreshKeepingChoice relies
// on when nothing is chosen.
QString ListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    if (QListWidgetItem* entry = item(index))
        entry->setText(text);
}

// Matches the exact text, case included, unlike the sort order, and returns the first of any equal
// entries.
int ListBox::IndexOf(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == text)
            return i;
    return -1;
}

// A current row that is not selected, as after setListIndex(-1) or focusInEvent, counts as no
// choice.
int ListBox::ListIndex() const
{
    const QListWidgetItem* entry = currentItem();
    return entry && entry->isSelected() ? currentRow() : -1;
}

void ListBox::setListIndex(int index)
{
    // Both the cursor and the selection are cleared, so that ListIndex reads -1 afterwards.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

// Ignored when the index is out of range or the list is disabled; the list takes focus before the
// row changes, and Click follows.
void ListBox::chooseEntry(int index)
{
    if (index < 0 || index >= count() || !isEnabled())
        return;
    setFocus(Qt::OtherFocusReason);
    setCurrentRow(index);
    emit Click();
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    // The base handler selects first, so Click sees the new choice; a press on empty space below
    // the entries emits nothing.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit Click();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter or Space on the chosen entry chooses it again, as a click on it
    // does: an outfit that is the only one, or chosen already, loads.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier && ListIndex() >= 0) {
        emit Click();
        return;
    }
    // Arrow, Home or letter keys emit Click only when they move the choice to an entry; keys that
    // leave it alone emit nothing.
    const int before = ListIndex();
    QListWidget::keyPressEvent(event);
    if (ListIndex() != before && ListIndex() >= 0)
        emit Click();
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    // Qt puts the cursor on the first entry of a list entered with nothing
    // chosen, so that the first Down would choose the second; without the
    // cursor it chooses the first, and a reader is told no entry.
    const bool chosen = ListIndex() >= 0;
    Control<QListWidget>::focusInEvent(event);
    if (!chosen && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

bool ListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QListWidgetItem* entry = itemAt(help->pos())) {
            const QRect room = visualItemRect(entry);
            // The tooltip appears only when an entry's text is wider than the room from its left
            // edge to the viewport's right edge, that is, when it is cut off.
            if (fontMetrics().horizontalAdvance(entry->text()) > viewport()->width() - room.left()) {
                QToolTip::showText(help->globalPos(), entry->text(), viewport(), room);
                return true;
            }
        }
    }
    return Control<QListWidget>::viewportEvent(event);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    const bool unselects = flags.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    // A Ctrl-click or toggle on the chosen entry would unselect it; refusing that keeps a choice,
    // once made, in place.
    if (unselects && selectionModel()->isSelected(index))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

// ---- FileListBox

FileListBox::FileListBox(QWidget* parent) : ListBox(parent), path_(QDir::currentPath())
{
    setSorted(true);
    Refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    Refresh();
}

void FileListBox::setPath(const QString& path)
{
    path_ = path;
    Refresh();
}

void FileListBox::Refresh()
{
    Clear();
    // A null path lists nothing, whereas an empty path resolved in filesIn lists the current
    // folder.
    if (path_.isNull())
        return;
    // In order already, so that each entry goes in at the end.
    for (const QString& name : filesIn(path_, pattern_))
        AddItem(name);
}

QStringList FileListBox::filesIn(const QString& path, const QString& pattern)
{
    // A path that does not resolve falls back to the current folder.
    QString folder = FileAccess::resolvePath(path);
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    // QDir matches name filters without regard to case unless told otherwise.
    const QDir dir(folder, pattern, QDir::Unsorted, QDir::Files);
    QStringList names = dir.entryList();
    // The stable sort keeps QDir's order among names that differ only in case.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return compareNames(a, b) < 0; });
    return names;
}

void FileListBox::RefreshKeepingChoice()
{
    // The choice is found again by its exact name; when that file is gone, nothing is chosen.
    const QString chosen = List(ListIndex());
    Refresh();
    if (!chosen.isEmpty())
        Choose(chosen);
}

bool FileListBox::Lists(const QString& fileName) const
{
    // Tests the name against each filter in pattern_ without looking on disk, so a name can match
    // whether or not the file exists.
    return QDir::match(QDir::nameFiltersFromString(pattern_), fileName);
}

bool FileListBox::Choose(const QString& fileName)
{
    const int entry = IndexOf(fileName);
    if (entry < 0)
        return false;
    setListIndex(entry);
    return true;
}

// ---- DirListBox

namespace {

// A folder's depth is kept in the entry itself; each level indents by kIndent pixels, so depth 3
// is drawn 30 pixels in.
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndent = 10;

// Draws each folder, icon and name, indented by its depth in the tree.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + kIndent * index.data(kDepthRole).toInt());
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

}  // namespace

DirListBox::DirListBox(QWidget* parent) : Control<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* entry) { chooseEntry(row(entry)); });
    setPath(QDir::currentPath());
}

void DirListBox::setPath(const QString& path)
{
    const QString resolved = FileAccess::resolvePath(path);
    const QString absolute = QDir(resolved.isEmpty() ? QStringLiteral(".") : resolved).absolutePath();
    // Refresh runs on every call, so the list reflects the disk, but Change fires only when the
    // folder itself differs.
    const bool changed = absolute != path_;
    path_ = QDir::cleanPath(absolute);
    Refresh();
    if (changed)
        emit Change();
}

QString DirListBox::List(int index) const
{
    return index >= 0 && index < entryPaths_.size() ? entryPaths_.at(index) : QString();
}

void DirListBox::Refresh()
{
    clear();
    entryPaths_.clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain of folders from the root down to the chosen one.
    QStringList chain;
    // Example: /home/a gives the chain "/", "/home", "/home/a"; the loop stops at the root, or
    // earlier if cdUp fails.
    for (QDir dir(path_);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    const auto addFolder = [this](const QIcon& icon, const QString& name, const QString& path, int depth) {
        auto* entry = new QListWidgetItem(icon, name);
        entry->setData(kDepthRole, depth);
        addItem(entry);
        entryPaths_.append(path);
    };
    int depth = 0;
    for (const QString& folder : chain) {
        addFolder(open, QDir(folder).isRoot() ? folder : QDir(folder).dirName(), folder, depth);
        ++depth;
    }
    // The chosen folder is the last entry of the chain, made current before its subfolders are
    // appended one level deeper.
    setCurrentRow(count() - 1);

    const QDir current(path_);
    const QStringList subfolders =
        current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        addFolder(closed, name, current.absoluteFilePath(name), depth);
    // The chosen folder and its subfolders are what a person looks for.
    doItemsLayout();
    scrollToItem(item(chain.size() - 1), QAbstractItemView::PositionAtTop);
}

void DirListBox::chooseEntry(int index)
{
    // Opening an entry makes its folder the chosen one, which rebuilds the list around it.
    if (index >= 0 && index < entryPaths_.size())
        setPath(entryPaths_.at(index));
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter opens the folder under the cursor, as a double click does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseEntry(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

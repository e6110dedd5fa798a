// The marks of an item in its menus, and the worn list's own menu.
#include "window/dressing/WornMenu.h"

#include "formats/localisation/TextNumber.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/ListMenuRequest.h"
#include "window/controls/PictureBox.h"
#include "window/dressing/ItemMarking.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>

// Owned by the dressed list as its QObject parent, so it goes when the list goes.
WornMenu::WornMenu(ListBox* dressed, PictureBox* askMe, WindowServices::Messages& messages, ItemMarking& marking)
    : QObject(dressed), Dressed(dressed), AskMe(askMe), messages_(messages), marking_(marking)
{
    // Both the list and its viewport are filtered, because a context menu event can reach either
    // of them.
    Dressed->installEventFilter(this);
    Dressed->viewport()->installEventFilter(this);
}

int WornMenu::kindText(ItemKind kind)
{
    // Each kind maps to its own text number; None, and any value not listed here, fall through to
    // TextKindNone.
    switch (kind) {
    case ItemKind::Hat: return Text::TextKindHat;
    case ItemKind::Hair: return Text::TextKindHair;
    case ItemKind::Top: return Text::TextKindTop;
    case ItemKind::Dress: return Text::TextKindDress;
    case ItemKind::Bottom: return Text::TextKindBottom;
    case ItemKind::Shoes: return Text::TextKindShoes;
    case ItemKind::Accessory: return Text::TextKindAccessory;
    case ItemKind::None: break;
    }
    return Text::TextKindNone;
}

void WornMenu::addMarkEntries(QMenu& menu, const QString& item)
{
    const ItemMarks::Marks marks = marking_.marks().marksOf(item);
    // When the item cannot be marked, the entries still show its current marks but are greyed out.
    const bool markable = ItemMarks::canMark(item);
    QAction* behind = menu.addAction(messages_.text(Text::TextBehindFigure), &menu,
                                     [this, item](bool checked) { marking_.setBehind(item, checked); });
    behind->setObjectName(QStringLiteral("BehindFigure"));
    behind->setCheckable(true);
    behind->setChecked(marks.behind);
    behind->setEnabled(markable);
    QMenu* kinds = menu.addMenu(messages_.text(Text::TextKind));
    kinds->setObjectName(QStringLiteral("Kind"));
    kinds->menuAction()->setEnabled(markable);
    // The group makes the kind choices exclusive: checking one unchecks the rest. It is owned by
    // the kinds submenu and goes with it.
    auto* group = new QActionGroup(kinds);
    for (const ItemKind kind : ItemKinds::kAll) {
        // &menu is the slot's context, so the connection ends when the menu is destroyed.
        QAction* choice = kinds->addAction(messages_.text(kindText(kind)), &menu,
                                           [this, item, kind] { marking_.setKind(item, kind); });
        // The object name joins "Kind_" and the kind's keyword, giving each choice a name of its
        // own.
        choice->setObjectName(QLatin1String("Kind_") + QLatin1String(ItemKinds::keyword(kind)));
        choice->setCheckable(true);
        choice->setChecked(kind == marks.kind);
        group->addAction(choice);
    }
}

// A right click over an entry, or the menu key on the chosen one; a right
// click beside the entries shows nothing.
bool WornMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Any other event, or one for another object, goes on to the list untouched.
    if (event->type() != QEvent::ContextMenu || (watched != Dressed && watched != Dressed->viewport()))
        return false;
    // When no entry is under the click, nothing is shown, yet the event still counts as used. That
    // way a right click beside the entries opens no other menu.
    if (const auto request = ListMenuRequest::of(Dressed, watched, *static_cast<QContextMenuEvent*>(event)))
        show(request->entry, request->at);
    return true;
}

void WornMenu::show(int entry, const QPoint& at)
{
    // Nothing shows while the question box is up, while the list is disabled, or for an entry
    // outside 0 to ListCount-1.
    if (AskMe->Visible() || !Dressed->isEnabled() || entry < 0 || entry >= Dressed->ListCount())
        return;
    // The entry is chosen first, so the list's choice matches the item the menu acts on.
    Dressed->setListIndex(entry);
    const QString item = Dressed->List(entry);
    auto* menu = new QMenu(Dressed->window());
    // popup returns at once, so the menu deletes itself on close instead of living on in the
    // window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("WornMenu"));
    // #NAME# in the text becomes the item's name; a text without the marker is used as it stands.
    menu->setAccessibleName(messages_.text(Text::TextWornMenu).replace(QLatin1String("#NAME#"), item));
    addMarkEntries(*menu, item);
    menu->popup(at);
}

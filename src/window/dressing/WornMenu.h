#pragma once
#include "formats/dressing/ItemKind.h"
#include "window/shell/WindowServices.h"

#include <QObject>

class ItemMarking;
class ListBox;
class PictureBox;
class QMenu;
class QPoint;

// The marks of an item in its menus: "Behind the figure" and its kind, in
// the wardrobe entry's menu and in the menu of a worn entry, which this
// shows from a right click on Dressed or the menu key.
class WornMenu : public QObject {
public:
    // dressed: the worn list whose menu this shows; nothing shows while
    // askMe, the question box, is up. marking changes the marks.
    WornMenu(ListBox* dressed, PictureBox* askMe, WindowServices::Messages& messages, ItemMarking& marking);

    // The words of kind in the window's language.
    static int kindText(ItemKind kind);
    // Adds the entries of item's marks to menu.
    void addMarkEntries(QMenu& menu, const QString& item);
    // The menu of Dressed entry entry, at global position at; the entry is
    // chosen first.
    void show(int entry, const QPoint& at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListBox* const Dressed;
    PictureBox* const AskMe;
    WindowServices::Messages& messages_;
    ItemMarking& marking_;
};

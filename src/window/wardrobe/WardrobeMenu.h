#pragma once
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/shell/WindowServices.h"

#include <functional>
#include <vector>

class ItemCopy;
class ItemRenamer;
class QEvent;
class QMenu;
class QObject;
class QPoint;

// The menu of a wardrobe entry, from a right click or the menu key: Rename
// (as F2 does), Copy to project, and what other capabilities add.
class WardrobeMenu {
public:
    // wardrobeClick: the design's Wardrobe_Click, run for an entry the menu
    // chooses.
    WardrobeMenu(ListBox* wardrobe, PictureBox* askMe, const EditorState& state, WindowServices::Messages& messages,
                 ItemRenamer& renamer, ItemCopy& copy, std::function<void()> wardrobeClick);

    // An event of Wardrobe or its viewport (watched); true where it is used
    // up.
    bool event(QObject* watched, QEvent* event);
    // The menu of Wardrobe entry entry, at global position at: the entry
    // is chosen first, as a click chooses it.
    void show(int entry, const QPoint& at);
    // Entries the capabilities beyond renaming and copying add to the
    // menu of an item, after those two.
    void addMenuEntries(std::function<void(QMenu& menu, const QString& item)> entries)
    {
        menuEntries_.push_back(std::move(entries));
    }

private:
    ListBox* const Wardrobe;
    PictureBox* const AskMe;  // shown while a question is open
    const EditorState& state_;
    WindowServices::Messages& messages_;
    ItemRenamer& renamer_;
    ItemCopy& copy_;
    std::function<void()> wardrobeClick_;
    std::vector<std::function<void(QMenu& menu, const QString& item)>> menuEntries_;
};

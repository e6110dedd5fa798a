#pragma once
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/shell/WindowServices.h"

#include <functional>

class ItemCopy;
class ItemRenamer;
class QEvent;
class QObject;
class QPoint;

// The menu of a wardrobe entry, from a right click or the menu key: Rename
// (as F2 does) and Copy to project.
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

private:
    ListBox* const Wardrobe;
    PictureBox* const AskMe;  // shown while a question is open
    const EditorState& state_;
    WindowServices::Messages& messages_;
    ItemRenamer& renamer_;
    ItemCopy& copy_;
    std::function<void()> wardrobeClick_;
};

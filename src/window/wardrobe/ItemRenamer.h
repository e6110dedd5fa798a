#pragma once
#include "formats/files/FileAccess.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/shell/WindowServices.h"
#include "window/shell/WindowSnapshot.h"
#include "window/wardrobe/StoreChanges.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QEvent;

// Renaming a wardrobe item in place: the name box ItemRename shown over
// the chosen Wardrobe entry, and the new name written into the item data
// file and the outfits that name the item, as one step the history can
// take back.
class ItemRenamer {
public:
    // What renaming needs of the window beyond its controls: the rule for
    // an item's name, the item store's changes the history can take back,
    // and the window's routines that follow a new name.
    struct Context {
        // The message for name as an item's new name (renamed: the item
        // it renames), or 0.
        std::function<int(const QString& name, const QString& renamed)> nameProblem;
        // The item store's changes the history can take back, and the
        // design's routines that follow them.
        StoreEdits store;
        // Paints the dressed figure again where it shows one.
        std::function<void()> repaintDressed;
        // The window as the history keeps it, a step that changed files
        // kept with it as it was before, and a run of one handler whose
        // change of files becomes a step.
        std::function<WindowSnapshot()> takeSnapshot;
        std::function<void(std::function<bool()> putBack, std::function<bool()> removeAgain,
                           const WindowSnapshot& before)>
            keepStep;
        std::function<void(const std::function<void()>& handler)> runFileStep;
    };

    // The controls renaming works on, by their names in the window.
    struct Controls {
        ListBox* Wardrobe;
        TextBox* ItemRename;
        Button* UpdateItem;
        Button* DressItem;
        ListBox* Dressed;
        ListBox* OutfitList;
        PictureBox* AskMe;  // shown while a question is open
    };

    ItemRenamer(Controls controls, EditorState& state, WindowServices::Messages& messages,
                WindowServices::ProjectFiles& files, Context context);

    // Shows ItemRename over the chosen Wardrobe entry, its name selected:
    // F2 on the list, or Rename in the entry's menu.
    void renameChosenItem();
    // Enter keeps the name typed (a refused name leaves the box open for
    // another), Escape the old one; a click elsewhere keeps the name typed
    // as Enter does, and a refused one is told and the box closes.
    void onReturn();
    void onEscape();
    void onLostFocus();
    // The name typed changed (the design's ItemRename_Change has run).
    void onNameTyped();
    // The wardrobe list scrolled.
    void onScroll();
    // An event of ItemRename; true where it is used up.
    bool event(QEvent* event);

    // What else follows an item's new name: it makes its change and
    // returns what puts it back (true) or makes it again (false), or
    // nothing where it changed nothing.
    using Follower = std::function<std::function<bool(bool back)>(const QString& old, const QString& name)>;
    void setFollower(Follower follower) { follower_ = std::move(follower); }

    // The item whose name ItemRename edits; empty while it is closed.
    const QString& renamedItem() const { return renamedItem_; }

private:
    bool renameItem(bool backToList);
    void endRename(bool backToList);
    bool place();
    void followNewName(const QString& old, const QString& name);

    ListBox* const Wardrobe;
    TextBox* const ItemRename;
    Button* const UpdateItem;
    Button* const DressItem;
    ListBox* const Dressed;
    ListBox* const OutfitList;
    PictureBox* const AskMe;
    EditorState& state_;
    WindowServices::Messages& messages_;
    WindowServices::ProjectFiles& files_;
    Context context_;
    Follower follower_;

    // The item ItemRename renames while it is shown, and whether UpdateItem
    // was on before: the name typed is no change for UpdateItem to store.
    QString renamedItem_;
    bool updateItemBeforeRename_ = false;
    QFont itemRenameFont_;  // the name box's own, given back when renaming ends
};

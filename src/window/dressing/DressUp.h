#pragma once
#include "window/dressing/BehindFigure.h"
#include "window/dressing/ItemMarking.h"
#include "window/dressing/RandomLook.h"
#include "window/dressing/WornMenu.h"
#include "window/shell/EditorState.h"
#include "window/shell/WindowServices.h"
#include "window/wardrobe/ColourVariants.h"

#include <functional>
#include <memory>

class FigureExporter;
class FigurePicking;
class ItemCopy;
class ItemRenamer;
class ListBox;
class ListTips;
class PictureBox;
class QWidget;
class WardrobeMenu;

// Dressing up beyond the window's design: the items' marks (behind the
// figure, kinds) with the menus that set them, the items behind the body,
// a random look, and colour variants of items. It makes these capabilities and joins them to the
// others of the window: the menus, picking on the figure, the tooltips,
// renaming, copying and deleting an item.
class DressUp {
public:
    struct Controls {
        QWidget* window;
        ListBox* Wardrobe;
        ListBox* Dressed;
        PictureBox* BodyPic;
        PictureBox* AskMe;
    };
    // The window's routines: its history, and the figure painted afresh.
    struct Context {
        ItemMarking::Context marking;
        // The figure shown dressed afresh, as a click on the worn list
        // shows it.
        std::function<void()> showDressed;
        std::function<void(const std::function<void()>& change)> undoable;
        ColourVariants::Context variants;
    };
    // The capabilities it joins.
    struct Others {
        WardrobeMenu& wardrobeMenu;
        FigureExporter& figureExport;
        FigurePicking& picking;
        ListTips& tips;
        ItemRenamer& renamer;
        ItemCopy& itemCopy;
    };

    DressUp(Controls controls, const EditorState& state, WindowServices::Messages& messages,
            WindowServices::ProjectFiles& files, WindowServices::ItemStore& store, Context context, Others others);

    ItemMarking& marking() { return marking_; }
    BehindFigure& behindFigure() { return behind_; }
    WornMenu& wornMenu() { return *wornMenu_; }
    RandomLook& randomLook() { return randomLook_; }
    ColourVariants& colourVariants() { return *variants_; }

    // Drops the marks of item, deleted: what puts them back (true) or
    // drops them again (false); nothing where it had none.
    std::function<bool(bool back)> dropMarks(const QString& item);

private:
    std::function<bool(bool back)> changeMarks(const QString& sideFile, const std::function<void(ItemMarks&)>& edit);

    const EditorState& state_;
    WindowServices::Messages& messages_;
    ItemMarking marking_;
    BehindFigure behind_;
    WornMenu* wornMenu_;  // a child of the worn list
    RandomLook randomLook_;
    ColourVariants* variants_;  // a child of the figure
};

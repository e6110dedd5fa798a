#pragma once
#include "window/dressing/DressUp.h"
#include "window/dressing/FigureExporter.h"
#include "window/dressing/FigurePicking.h"
#include "window/dressing/PaperDollPrint.h"
#include "window/dressing/ShownItem.h"
#include "window/localisation/ToolkitTexts.h"
#include "window/project/BodyPictureImport.h"
#include "window/project/DollSharing.h"
#include "window/project/ProjectTrash.h"
#include "window/shell/FigureDrag.h"
#include "window/shell/History.h"
#include "window/shell/QuestionHold.h"
#include "window/shell/SnapshotKeeper.h"
#include "window/shell/WindowSnapshot.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ImportMarks.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/ListTips.h"
#include "window/wardrobe/PictureDrop.h"
#include "window/wardrobe/StoreChanges.h"
#include "window/wardrobe/StoredView.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <memory>

// What the window does beyond its design, each a class of its own, given
// only the controls it works on and the window's services it needs. The
// window makes them (Form1.cpp, Form1_Controls.cpp, Form1_Keys.cpp) and
// routes its events to them (Form1::eventFilter); none of them knows the
// window.
struct Capabilities {
    // Undo and redo, with the window as a step keeps it and the changes of
    // the wardrobe's files put back and made again.
    History* history = nullptr;  // a child of the window
    std::unique_ptr<SnapshotKeeper> snapshots;
    std::unique_ptr<StoreChanges> changes;
    // The item store's changes as the capabilities that change the item
    // data file are given them.
    StoreEdits storeEdits;
    // The window held while the question box is open.
    std::unique_ptr<QuestionHold> question;
    // Deleted projects' files, for the undo.
    std::unique_ptr<ProjectTrash> trash;
    // Body pictures dropped on GetBodyPic or chosen from its menu.
    std::unique_ptr<BodyPictureImport> bodyPictures;
    // The pictures in the lists' tooltips.
    std::unique_ptr<ListTips> tips;
    // The marks on the picture being imported.
    std::unique_ptr<ImportMarks> importMarks;
    // Picture files dropped on the window, for the import.
    std::unique_ptr<PictureDrop> pictureDrop;
    // The import shown as it will be stored.
    std::unique_ptr<StoredView> storedView;
    // A wardrobe entry renamed in place, copied to another project, and its
    // menu.
    std::unique_ptr<ItemRenamer> renamer;
    std::unique_ptr<ItemCopy> itemCopy;
    std::unique_ptr<WardrobeMenu> wardrobeMenu;
    // What the figure shows of the worn list, as RedrawDressed painted it;
    // picking on the figure and dropping on it, and dragging on it.
    WornOnShow wornOnShow;
    std::unique_ptr<FigurePicking> picking;
    // The item shown alone: its nudge not stored, and its drag.
    std::unique_ptr<ShownItem> shownItem;
    std::unique_ptr<FigureDrag> figureDrag;
    // The figure as a picture, and the figure's menu.
    std::unique_ptr<FigureExporter> figureExport;
    // Items marked behind the figure, kinds, a random look and colour
    // variants, with the project's side file of marks.
    std::unique_ptr<DressUp> dressUp;
    // A doll shared as one file and opened again; the figure printed as a
    // paper doll.
    std::unique_ptr<DollSharing> dollSharing;
    std::unique_ptr<PaperDollPrint> paperDoll;
    // Qt's own texts in the language of the flags.
    ToolkitTexts toolkitTexts;
};

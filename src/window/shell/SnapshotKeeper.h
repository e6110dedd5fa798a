#pragma once
#include "window/shell/WindowServices.h"

#include <functional>

class Button;
class ListBox;
class PictureBox;
class StoredView;
struct EditorState;

// The window as an undo step keeps it (see History): the worn list, the
// chosen entries, the marks, the nudge and the figure as painted, taken
// before and after a change and put back by undo and redo.
class SnapshotKeeper : public WindowServices::Snapshots {
public:
    // The controls an undoable change may alter, by their names in the
    // window.
    struct Controls {
        ListBox* Dressed;
        ListBox* Wardrobe;
        ListBox* OutfitList;
        Button* DressItem;
        Button* UpdateItem;
        Button* SaveOutfit;
        Button* DeleteOutfit;
        Button* DeleteSkirt;
        PictureBox* BodyPic;
    };

    // preview paints the import preview again (the design's
    // PreviewItemOnBody), for a step taken while it showed.
    SnapshotKeeper(const Controls& controls, EditorState& state, WornOnShow& wornOnShow, const StoredView& storedView,
                   std::function<void()> preview);

    WindowSnapshot takeSnapshot() const override;
    // Selections are put back by code, which runs no click handler.
    void restoreSnapshot(const WindowSnapshot& snapshot) override;

private:
    Controls c_;
    EditorState& State;
    WornOnShow& wornOnShow_;
    const StoredView& storedView_;
    std::function<void()> preview_;
};

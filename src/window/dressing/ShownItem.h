#pragma once
#include <functional>

class Button;
class History;
class ListBox;
class MessageLine;
class PictureBox;
class SnapshotKeeper;
struct EditorState;

// The wardrobe item shown alone on the figure, as a click in the wardrobe
// shows it, beyond the arrows of the window's design: whether one is on
// show with a nudge not stored yet, its drag on the figure, and the word
// and the undo step when a click in the wardrobe leaves such a nudge.
class ShownItem {
public:
    // The controls it works on, by their names in the window.
    struct Controls {
        ListBox* Wardrobe;
        Button* UpdateItem;
        PictureBox* BodyPic;
    };
    // The design's routines: the item drawn over the figure, and the
    // wardrobe's click.
    struct Routines {
        std::function<void()> drawItem;
        std::function<void()> wardrobeClick;
    };

    ShownItem(const Controls& controls, EditorState& state, MessageLine& messages, SnapshotKeeper& snapshots,
              History& history, Routines routines);

    // Whether the figure shows one wardrobe item alone: the one thing the
    // arrows and a drag move. The dressed figure, or the bare body, has no
    // item on show.
    bool onShow() const;
    // Whether the item on show has been nudged and not stored yet.
    bool hasNudgeToKeep() const;
    // A drag moves the item on show as the arrow pictures would, across
    // then down: the vertical move, if any, decides whether there is a
    // change to store.
    void dragBy(int dx, int dy);
    // A click in the wardrobe. A nudge of the item on show that was not
    // stored goes with it, but not without a word: the message line names
    // the item, and Ctrl+Z brings the nudged item back on show.
    void entryChosen();

private:
    Controls c_;
    EditorState& State;
    MessageLine& messages_;
    SnapshotKeeper& snapshots_;
    History& history_;
    Routines routines_;
};

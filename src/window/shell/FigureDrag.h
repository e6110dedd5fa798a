#pragma once
#include "window/shell/WindowSnapshot.h"

#include <QPoint>

#include <functional>

class Button;
class PictureBox;
class QEvent;

// Dragging on the figure: in the import panel the preview moves as the
// nudge buttons move it, in the dressing panel the item on show moves as
// the arrow pictures move it. A whole drag is one step to undo.
class FigureDrag {
public:
    struct Controls {
        PictureBox* figure;     // BodyPic, whose mouse events come to event()
        PictureBox* question;   // AskMe
        Button* importPanel;    // SkirtLeft, shown with the import panel
        PictureBox* arrows;     // Picture1, shown with the dressing panel
    };
    // What the drag moves and how it is kept in the history.
    struct Moves {
        // Whether the figure shows one wardrobe item alone to be moved.
        std::function<bool()> itemShownAlone;
        // Moves the import preview, or the item on show, by (dx, dy).
        std::function<void(int, int)> moveImport;
        std::function<void(int, int)> moveShownItem;
        // The window when the drag begins, and the one undo step of the
        // whole drag, recorded from it when the drag ends.
        std::function<WindowSnapshot()> takeSnapshot;
        std::function<void(const WindowSnapshot&)> recordStep;
    };
    FigureDrag(const Controls& controls, Moves moves);

    // Mouse events on the figure; returns whether the event was used.
    bool event(QEvent* event);

private:
    bool canDrag() const;
    // The cursor over the figure follows whether it can be dragged.
    void updateCursor();

    Controls controls_;
    Moves moves_;
    // A drag on the figure: where the mouse was last, and the window as it
    // was when the drag began (one undo step for the whole drag).
    bool dragging_ = false;
    QPoint dragLast_;
    WindowSnapshot dragStart_;
};

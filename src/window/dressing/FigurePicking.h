#pragma once
#include "window/shell/WindowServices.h"
#include "window/shell/WindowSnapshot.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class ListBox;
class PictureBox;
class QEvent;

// Dressing on the figure: a click on the dressed figure chooses the worn
// item under the pointer, and a wardrobe item double-clicked, put on with
// DressItem or dropped on the figure is put on and shown. The window hands
// it the mouse events of the figure and of Wardrobe's viewport, and its
// drops.
class FigurePicking {
public:
    // The window's own handlers it runs, as a click would run them.
    struct Handlers {
        std::function<void()> wardrobeClick;  // a click on the chosen Wardrobe entry
        std::function<void()> dressItem;      // DressItem's click: the chosen item put on
        std::function<void()> dressedClick;   // a click on the chosen Dressed entry
        // The figure painted afresh, dressed as the worn list says and
        // marked as showing it.
        std::function<void()> paintDressed;
        // Runs change as one step the user can undo.
        std::function<void(const std::function<void()>& change)> undoable;
    };

    // Items are put on from wardrobe onto dressed and shown on bodyPic as
    // wornOnShow tells; nothing is picked or dropped while askMe, the
    // question box, is up. store paints the items.
    FigurePicking(ListBox* wardrobe, ListBox* dressed, PictureBox* bodyPic, PictureBox* askMe,
                  const WornOnShow& wornOnShow, WindowServices::ItemStore& store, Handlers handlers);

    // The entry of Dressed whose item lies on top at point of the dressed
    // figure, or -1 (bare body, or the figure shows no dressed figure).
    int wornItemAt(QPoint point);
    // Tells whether what lies behind the body shows at a point of the
    // figure, for picking the worn items behind it.
    void setSeeThrough(std::function<bool(QPoint point)> seeThrough) { seeThrough_ = std::move(seeThrough); }
    // Puts the chosen wardrobe item on and shows the dressed figure: a
    // double click on a Wardrobe entry, or one dropped on the figure.
    void dressAndShow();
    void dressItemAndShow();

    // Mouse events on the figure: true for a release that ended a click on
    // the dressed figure (which is then no end of a drag).
    bool figureMouseEvent(QEvent* event);
    // Mouse events of Wardrobe's viewport: true where a drag was made.
    bool wardrobeDragEvent(QEvent* event);
    // Drags and drops on the figure: true where the event was taken.
    bool figureDropEvent(QEvent* event);

private:
    bool canPickOnFigure() const;
    // A click at point of the dressed figure: the worn item there is
    // chosen in Dressed as a click on its entry would; bare body chooses
    // nothing.
    void pickOnFigure(QPoint point);
    void showWorn(const QString& item);

    ListBox* wardrobe_;
    ListBox* dressed_;
    PictureBox* bodyPic_;
    PictureBox* askMe_;
    // What the figure shows of the worn list, for picking on it.
    const WornOnShow& wornOnShow_;
    WindowServices::ItemStore& store_;
    Handlers handlers_;
    std::function<bool(QPoint point)> seeThrough_;
    // A press on the dressed figure that may become a click on an item.
    std::optional<QPoint> pickPress_;
    // A press on a Wardrobe entry that may become a drag of the item.
    std::optional<QPoint> wardrobeDragFrom_;
};

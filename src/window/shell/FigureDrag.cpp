// Dragging on the figure: in the import panel the preview moves as the
// nudge buttons move it, in the dressing panel the item on show moves as
// the arrow pictures move it. A whole drag is one step to undo.
#include "window/shell/FigureDrag.h"

#include "window/controls/Controls.h"
#include "window/controls/PictureBox.h"

#include <QMouseEvent>

FigureDrag::FigureDrag(const Controls& controls, Moves moves) : controls_(controls), moves_(std::move(moves)) {}

// The figure can be dragged where a nudge would move something: the
// import preview, or the wardrobe item shown alone. The dressed figure is
// not dragged; a click on it picks a worn item instead.
bool FigureDrag::canDrag() const
{
    if (controls_.question->Visible())
        return false;
    if (controls_.importPanel->Visible())
        return true;
    return controls_.arrows->Visible() && moves_.itemShownAlone();
}

void FigureDrag::updateCursor()
{
    if (dragging_)
        controls_.figure->setCursor(Qt::ClosedHandCursor);
    else if (canDrag())
        controls_.figure->setCursor(Qt::OpenHandCursor);
    else
        controls_.figure->unsetCursor();
}

bool FigureDrag::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        updateCursor();
        return false;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !canDrag())
            return false;
        dragging_ = true;
        dragLast_ = mouse->position().toPoint();
        dragStart_ = moves_.takeSnapshot();
        updateCursor();
        return false;  // the figure takes the focus as with any click
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_) {
            updateCursor();
            return false;
        }
        const QPoint at = mouse->position().toPoint();
        const QPoint by = at - dragLast_;
        dragLast_ = at;
        if (by.isNull())
            return true;
        if (controls_.importPanel->Visible())
            moves_.moveImport(by.x(), by.y());
        else
            moves_.moveShownItem(by.x(), by.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || mouse->button() != Qt::LeftButton)
            return false;
        dragging_ = false;
        moves_.recordStep(dragStart_);
        dragStart_ = WindowSnapshot();
        updateCursor();
        return false;
    }
    default:
        return false;
    }
}

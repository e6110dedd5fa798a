// Dressing on the figure: a click on the dressed figure chooses the worn
// item under the pointer, and a wardrobe item double-clicked or dropped on
// the figure is put on and shown.
#include "window/shell/Form1.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

int Form1::WornItemAt(QPoint point)
{
    if (!wornOnShow_.shown)
        return -1;
    // The last painted lies on top.
    for (qsizetype i = wornOnShow_.items.size() - 1; i >= 0; --i) {
        const QString& name = wornOnShow_.items.at(i);
        const ItemLayer::Layer* layer = ItemLayerOf(name, wornOnShow_.shiftX, wornOnShow_.shiftY);
        if (!layer || !ItemLayer::covers(*layer, point))
            continue;
        for (int entry = 0; entry < Dressed->ListCount(); ++entry)
            if (Dressed->List(entry) == name)
                return entry;
        return -1;  // painted, but taken off since: nothing to choose
    }
    return -1;
}

void Form1::PickOnFigure(QPoint point)
{
    const int entry = WornItemAt(point);
    if (entry < 0) {
        Dressed->setListIndex(-1);
        return;
    }
    Dressed->setListIndex(entry);
    Dressed->setFocus(Qt::MouseFocusReason);
    Dressed_Click();
}

// The dressed figure shows in the dressing panel: a click may pick on it.
bool Form1::CanPickOnFigure() const
{
    return !AskMe->Visible() && Dressed->Visible() && Dressed->isEnabled() && wornOnShow_.shown;
}

// A press on the dressed figure that is let go where it was is a click on
// the worn item there. The figure is then not dragged: only the item shown
// alone is, so every event goes on to the drag.
void Form1::FigurePickEvent(const QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        pickPress_.reset();
        if (mouse->button() == Qt::LeftButton && CanPickOnFigure())
            pickPress_ = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!pickPress_ || mouse->button() != Qt::LeftButton)
            return;
        const QPoint pressed = *pickPress_;
        pickPress_.reset();
        // A press that wandered off is no click.
        if ((mouse->position().toPoint() - pressed).manhattanLength() < QApplication::startDragDistance())
            PickOnFigure(pressed - QPoint(BodyPic->borderWidth(), BodyPic->borderWidth()));
    }
}

void Form1::DressAndShow()
{
    const int chosen = Wardrobe->ListIndex();
    if (chosen < 0)
        return;
    DressItem_Click();
    ShowWorn(Wardrobe->List(chosen));
}

// DressItem puts the chosen item on and shows the dressed figure with it,
// not the item alone; an item it does not put on (worn already, or none
// chosen) changes nothing, as before.
void Form1::DressItemAndShow()
{
    const int worn = Dressed->ListCount();
    DressItem_Click();
    if (Dressed->ListCount() != worn)
        ShowWorn(Dressed->List(Dressed->ListCount() - 1));
}

// Chooses the worn entry of item and shows the dressed figure.
void Form1::ShowWorn(const QString& item)
{
    for (int entry = 0; entry < Dressed->ListCount(); ++entry)
        if (Dressed->List(entry) == item)
            Dressed->setListIndex(entry);
    Dressed_Click();
    // Where the marks happened to agree the click did not paint: the
    // figure is dressed all the same.
    if (!wornOnShow_.shown) {
        BodyPic->Cls();
        State.PictureMark = State.DressingMark;
        RedrawDressed();
    }
}

namespace {
// What a wardrobe entry dragged onto the figure carries: the item's name.
constexpr char kItemMime[] = "application/x-tavolin-wardrobe-item";
}  // namespace

// A press on a Wardrobe entry that moves far enough drags the item's name.
bool Form1::WardrobeDragEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        wardrobeDragFrom_.reset();
        if (mouse->button() == Qt::LeftButton && Wardrobe->itemAt(mouse->position().toPoint()))
            wardrobeDragFrom_ = mouse->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseMove || !wardrobeDragFrom_)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton)) {
        wardrobeDragFrom_.reset();
        return false;
    }
    if ((mouse->position().toPoint() - *wardrobeDragFrom_).manhattanLength() < QApplication::startDragDistance())
        return false;
    const QListWidgetItem* entry = Wardrobe->itemAt(*wardrobeDragFrom_);
    wardrobeDragFrom_.reset();
    if (!entry)
        return false;
    auto* drag = new QDrag(Wardrobe);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kItemMime), entry->text().toUtf8());
    data->setText(entry->text());
    drag->setMimeData(data);
    if (const ItemLayer::Layer* layer = ItemLayerOf(entry->text()); layer && !layer->bounds.isEmpty())
        drag->setPixmap(QPixmap::fromImage(ItemLayer::cropped(*layer, kTipPictureSide)));
    drag->exec(Qt::CopyAction);
    return true;
}

// The figure takes a wardrobe item dropped on it while the dressing panel
// is up: the item is chosen in Wardrobe and put on.
bool Form1::FigureDropEvent(QEvent* event)
{
    const bool open = Dressed->Visible() && Dressed->isEnabled() && !AskMe->Visible();
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!open || !drag->mimeData()->hasFormat(QLatin1String(kItemMime)))
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!open || !drop->mimeData()->hasFormat(QLatin1String(kItemMime)))
            return false;
        const QString name = QString::fromUtf8(drop->mimeData()->data(QLatin1String(kItemMime)));
        const int entry = Wardrobe->IndexOf(name);
        if (entry < 0)
            return false;
        drop->acceptProposedAction();
        if (Wardrobe->ListIndex() != entry) {
            Wardrobe->setListIndex(entry);
            Wardrobe_Click();
        }
        RunUndoable(&Form1::DressAndShow);
        return true;
    }
    default:
        return false;
    }
}

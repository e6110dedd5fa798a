#include "window/dressing/FigurePicking.h"

#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/wardrobe/ListTips.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// What a wardrobe entry dragged onto the figure carries: the item's name.
constexpr char kItemMime[] = "application/x-tavolin-wardrobe-item";
}  // namespace

FigurePicking::FigurePicking(ListBox* wardrobe, ListBox* dressed, PictureBox* bodyPic, PictureBox* askMe,
                             const WornOnShow& wornOnShow, WindowServices::ItemStore& store, Handlers handlers)
    : wardrobe_(wardrobe),
      dressed_(dressed),
      bodyPic_(bodyPic),
      askMe_(askMe),
      wornOnShow_(wornOnShow),
      store_(store),
      handlers_(std::move(handlers))
{
}

int FigurePicking::wornItemAt(QPoint point)
{
    if (!wornOnShow_.shown)
        return -1;
    // The last painted lies on top; the items behind the body show only
    // where its background lets them.
    for (qsizetype i = wornOnShow_.items.size() - 1; i >= 0; --i) {
        if (i < wornOnShow_.behind && seeThrough_ && !seeThrough_(point))
            return -1;
        const QString& name = wornOnShow_.items.at(i);
        const ItemLayer::Layer* layer = store_.itemLayer(name, wornOnShow_.shiftX, wornOnShow_.shiftY);
        if (!layer || !ItemLayer::covers(*layer, point))
            continue;
        for (int entry = 0; entry < dressed_->ListCount(); ++entry)
            if (dressed_->List(entry) == name)
                return entry;
        return -1;  // painted, but taken off since: nothing to choose
    }
    return -1;
}

// The dressed figure shows in the dressing panel: a click may pick on it.
bool FigurePicking::canPickOnFigure() const
{
    return !askMe_->Visible() && dressed_->Visible() && dressed_->isEnabled() && wornOnShow_.shown;
}

void FigurePicking::pickOnFigure(QPoint point)
{
    const int entry = wornItemAt(point);
    if (entry < 0) {
        dressed_->setListIndex(-1);
        return;
    }
    dressed_->setListIndex(entry);
    dressed_->setFocus(Qt::MouseFocusReason);
    handlers_.dressedClick();
}

// A left press on the dressed figure and its release close by are a click
// on the item there.
bool FigurePicking::figureMouseEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pickPress_.reset();
        if (mouse->button() == Qt::LeftButton && canPickOnFigure())
            pickPress_ = mouse->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!pickPress_ || mouse->button() != Qt::LeftButton)
        return false;
    const QPoint pressed = *pickPress_;
    pickPress_.reset();
    // A press that wandered off is no click.
    if ((mouse->position().toPoint() - pressed).manhattanLength() < QApplication::startDragDistance())
        pickOnFigure(pressed - QPoint(bodyPic_->borderWidth(), bodyPic_->borderWidth()));
    return true;
}

void FigurePicking::dressAndShow()
{
    const int chosen = wardrobe_->ListIndex();
    if (chosen < 0)
        return;
    handlers_.dressItem();
    showWorn(wardrobe_->List(chosen));
}

// DressItem puts the chosen item on and shows the dressed figure with it,
// not the item alone; an item it does not put on (worn already, or none
// chosen) changes nothing, as before.
void FigurePicking::dressItemAndShow()
{
    const int worn = dressed_->ListCount();
    const QString top = worn > 0 ? dressed_->List(worn - 1) : QString();
    handlers_.dressItem();
    // An item of a kind already worn takes the other off: the list may
    // keep its length.
    const int now = dressed_->ListCount();
    if (now != worn || (now > 0 && dressed_->List(now - 1) != top))
        showWorn(dressed_->List(now - 1));
}

// Chooses the worn entry of item and shows the dressed figure.
void FigurePicking::showWorn(const QString& item)
{
    for (int entry = 0; entry < dressed_->ListCount(); ++entry)
        if (dressed_->List(entry) == item)
            dressed_->setListIndex(entry);
    handlers_.dressedClick();
    // Where the marks happened to agree the click did not paint: the
    // figure is dressed all the same.
    if (!wornOnShow_.shown)
        handlers_.paintDressed();
}

// A press on a Wardrobe entry that moves far enough drags the item's name.
bool FigurePicking::wardrobeDragEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        wardrobeDragFrom_.reset();
        if (mouse->button() == Qt::LeftButton && wardrobe_->itemAt(mouse->position().toPoint()))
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
    const QListWidgetItem* entry = wardrobe_->itemAt(*wardrobeDragFrom_);
    wardrobeDragFrom_.reset();
    if (!entry)
        return false;
    auto* drag = new QDrag(wardrobe_);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kItemMime), entry->text().toUtf8());
    data->setText(entry->text());
    drag->setMimeData(data);
    if (const ItemLayer::Layer* layer = store_.itemLayer(entry->text()); layer && !layer->bounds.isEmpty())
        drag->setPixmap(QPixmap::fromImage(ItemLayer::cropped(*layer, ListTips::kTipPictureSide)));
    drag->exec(Qt::CopyAction);
    return true;
}

// The figure takes a wardrobe item dropped on it while the dressing panel
// is up: the item is chosen in Wardrobe and put on.
bool FigurePicking::figureDropEvent(QEvent* event)
{
    const bool open = dressed_->Visible() && dressed_->isEnabled() && !askMe_->Visible();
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
        const int entry = wardrobe_->IndexOf(name);
        if (entry < 0)
            return false;
        drop->acceptProposedAction();
        if (wardrobe_->ListIndex() != entry) {
            wardrobe_->setListIndex(entry);
            handlers_.wardrobeClick();
        }
        handlers_.undoable([this] { dressAndShow(); });
        return true;
    }
    default:
        return false;
    }
}

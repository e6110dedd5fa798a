// Seeing before choosing: resting the pointer on a Wardrobe entry shows the
// item's picture, on an OutfitList entry the figure dressed in the outfit,
// each drawn from the item store through the index when first asked for.
#include "formats/dressing/OutfitFile.h"
#include "window/controls/PictureTip.h"
#include "window/shell/Form1.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QMouseEvent>

namespace {
// The longer side of the small dressed figure of an outfit.
constexpr int kOutfitTipSide = 150;
}  // namespace

QImage Form1::WardrobeTipPicture(const QString& name)
{
    const ItemLayer::Layer* layer = ItemLayerOf(name);
    return layer ? ItemLayer::cropped(*layer, kTipPictureSide) : QImage();
}

QImage Form1::OutfitTipPicture(const QString& outfit)
{
    QByteArray bytes;
    if (!ReadOutfitFile(bytes))
        return QImage();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    bool found = false;
    const QStringList worn = OutfitFile::entries(in, QLatin1String(OutfitFile::kHeadingPrefix) + outfit, found);
    if (!found)
        return QImage();
    // Each layer is painted as soon as it is read: reading the next may
    // move or drop the kept ones.
    QImage figure = BodyPic->Picture();
    for (const QString& item : worn)
        figure = ItemLayer::dressed(figure, {ItemLayerOf(item)});
    return ItemLayer::fitted(figure, kOutfitTipSide);
}

// Tooltip events of the viewports of Wardrobe and OutfitList: true where
// the picture tip took the event.
bool Form1::ListTipEvent(ListBox* list, QEvent* event)
{
    if (!pictureTip_)
        pictureTip_ = new PictureTip(this);
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QListWidgetItem* entry = list->itemAt(help->pos());
        if (!entry) {
            pictureTip_->hideTip();
            return false;
        }
        const QString key = list->objectName() + QLatin1Char('\n') + entry->text();
        if (pictureTip_->isVisible() && pictureTip_->key() == key)
            return true;
        const QImage picture = list == Wardrobe ? WardrobeTipPicture(entry->text()) : OutfitTipPicture(entry->text());
        if (picture.isNull()) {
            pictureTip_->hideTip();
            return false;  // the list's own tooltip, if any
        }
        pictureTip_->showTip(help->globalPos(), picture, entry->text(), key);
        return true;
    }
    case QEvent::MouseMove: {
        if (!pictureTip_->isVisible())
            return false;
        const QListWidgetItem* entry = list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!entry || pictureTip_->key() != list->objectName() + QLatin1Char('\n') + entry->text())
            pictureTip_->hideTip();
        return false;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Hide:
        pictureTip_->hideTip();
        return false;
    default:
        return false;
    }
}

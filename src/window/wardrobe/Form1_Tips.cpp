// Seeing before choosing: resting the pointer on a Wardrobe entry shows the
// item's picture, on an OutfitList entry the figure dressed in the outfit,
// each drawn from the item store through the index when first asked for.
#include "formats/dressing/OutfitFile.h"
#include "window/controls/PictureTip.h"
#include "window/shell/Form1.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>
#include <QHelpEvent>
#include <QMouseEvent>

namespace {
// The longer side of the small dressed figure of an outfit.
constexpr int kOutfitTipSide = 150;
// How long one slice of an outfit's picture draws before the window's
// events have their turn: well within a frame.
constexpr qint64 kTipSliceMs = 8;
}  // namespace

QImage Form1::WardrobeTipPicture(const QString& name)
{
    const ItemLayer::Layer* layer = ItemLayerOf(name);
    return layer ? ItemLayer::cropped(*layer, kTipPictureSide) : QImage();
}

// Reads the outfit and begins its picture; false where there is none to
// show. The outfit's entries are read at once, at most as many as an
// outfit holds; the picture is drawn in slices, each within a frame or
// two, and shown when done, if the pointer still rests on the outfit.
bool Form1::StartOutfitTip(const QString& outfit, const QString& key, const QPoint& at)
{
    if (outfitTip_ && outfitTip_->key == key)
        return true;
    HideListTip();
    QByteArray bytes;
    if (!ReadOutfitFile(bytes))
        return false;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    bool found = false;
    QStringList worn = OutfitFile::entries(in, QLatin1String(OutfitFile::kHeadingPrefix) + outfit, found);
    if (!found)
        return false;
    outfitTip_ = OutfitTipJob{key, outfit, at, std::move(worn), 0, BodyPic->Picture().convertToFormat(QImage::Format_ARGB32)};
    if (!outfitTipTimer_) {
        outfitTipTimer_ = new QTimer(this);
        outfitTipTimer_->setSingleShot(true);
        outfitTipTimer_->setInterval(0);
        connect(outfitTipTimer_, &QTimer::timeout, this, &Form1::ContinueOutfitTip);
    }
    ContinueOutfitTip();
    return true;
}

// One slice: items are painted until the slice has taken its time; each
// item is one record, which is bounded, so a slice ends soon after.
void Form1::ContinueOutfitTip()
{
    if (!outfitTip_)
        return;
    OutfitTipJob& job = *outfitTip_;
    QElapsedTimer slice;
    slice.start();
    while (job.next < job.worn.size()) {
        // Each layer is painted as soon as it is read: reading the next
        // may move or drop the kept ones.
        if (const ItemLayer::Layer* layer = ItemLayerOf(job.worn[job.next]))
            ItemLayer::paintOver(job.figure, *layer);
        ++job.next;
        if (job.next < job.worn.size() && slice.elapsed() >= kTipSliceMs) {
            outfitTipTimer_->start();
            return;
        }
    }
    const OutfitTipJob done = std::move(job);
    outfitTip_.reset();
    pictureTip_->showTip(done.at, ItemLayer::fitted(done.figure, kOutfitTipSide), done.name, done.key);
}

void Form1::HideListTip()
{
    outfitTip_.reset();
    if (outfitTipTimer_)
        outfitTipTimer_->stop();
    if (pictureTip_)
        pictureTip_->hideTip();
}

// Tooltip events of the viewports of Wardrobe and OutfitList: true where
// the picture tip took the event.
bool Form1::ListTipEvent(ListBox* list, QEvent* event)
{
    if (!pictureTip_)
        pictureTip_ = new PictureTip(this);
    switch (event->type()) {
    case QEvent::Enter:
        // The tip's own window is made while the pointer comes to rest,
        // not when the tip is asked for.
        pictureTip_->prepare();
        return false;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QListWidgetItem* entry = list->itemAt(help->pos());
        if (!entry) {
            HideListTip();
            return false;
        }
        const QString key = list->objectName() + QLatin1Char('\n') + entry->text();
        if (pictureTip_->isVisible() && pictureTip_->key() == key)
            return true;
        if (list == OutfitList) {
            if (StartOutfitTip(entry->text(), key, help->globalPos()))
                return true;
            HideListTip();
            return false;  // the list's own tooltip, if any
        }
        const QImage picture = WardrobeTipPicture(entry->text());
        if (picture.isNull()) {
            HideListTip();
            return false;  // the list's own tooltip, if any
        }
        HideListTip();
        pictureTip_->showTip(help->globalPos(), picture, entry->text(), key);
        return true;
    }
    case QEvent::MouseMove: {
        const QString shown = outfitTip_ ? outfitTip_->key : pictureTip_->isVisible() ? pictureTip_->key() : QString();
        if (shown.isEmpty())
            return false;
        const QListWidgetItem* entry = list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!entry || shown != list->objectName() + QLatin1Char('\n') + entry->text())
            HideListTip();
        return false;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Hide:
        HideListTip();
        return false;
    default:
        return false;
    }
}

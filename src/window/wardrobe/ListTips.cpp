#include "window/wardrobe/ListTips.h"

#include "formats/dressing/OutfitFile.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/controls/PictureTip.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMouseEvent>

namespace {
// The longer side of the small dressed figure of an outfit.
constexpr int kOutfitTipSide = 150;
// How long one slice of an outfit's picture draws before the window's
// events have their turn: well within a frame.
constexpr qint64 kTipSliceMs = 8;
}  // namespace

ListTips::ListTips(QWidget* window, ListBox* outfitList, PictureBox* bodyPic, WindowServices::ItemStore& store,
                   OutfitReader readOutfits)
    : window_(window), outfitList_(outfitList), bodyPic_(bodyPic), store_(store), readOutfits_(std::move(readOutfits))
{
    outfitTipTimer_.setSingleShot(true);
    outfitTipTimer_.setInterval(0);
    QObject::connect(&outfitTipTimer_, &QTimer::timeout, &outfitTipTimer_, [this] { continueOutfitTip(); });
}

QImage ListTips::wardrobeTipPicture(const QString& name)
{
    const ItemLayer::Layer* layer = store_.itemLayer(name);
    return layer ? ItemLayer::cropped(*layer, kTipPictureSide) : QImage();
}

// Reads the outfit and begins its picture; false where there is none to
// show. The outfit's entries are read at once, at most as many as an
// outfit holds; the picture is drawn in slices, each within a frame or
// two, and shown when done, if the pointer still rests on the outfit.
bool ListTips::startOutfitTip(const QString& outfit, const QString& key, const QPoint& at)
{
    if (outfitTip_ && outfitTip_->key == key)
        return true;
    hideListTip();
    QByteArray bytes;
    if (!readOutfits_(bytes))
        return false;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    bool found = false;
    QStringList worn = OutfitFile::entries(in, QLatin1String(OutfitFile::kHeadingPrefix) + outfit, found);
    if (!found)
        return false;
    outfitTip_ =
        OutfitTipJob{key, outfit, at, std::move(worn), 0, bodyPic_->Picture().convertToFormat(QImage::Format_ARGB32), 0, {}};
    // The items behind the figure are painted first, under the body, as
    // the figure shows them.
    if (isBehind_) {
        QStringList behind, front;
        for (const QString& item : std::as_const(outfitTip_->worn))
            (isBehind_(item) ? behind : front).append(item);
        if (!behind.isEmpty()) {
            outfitTip_->behind = int(behind.size());
            outfitTip_->body = std::make_shared<FigureComposition::Body>(outfitTip_->figure, outfitTip_->figure.size());
            outfitTip_->worn = behind + front;
        }
    }
    continueOutfitTip();
    return true;
}

// One slice: items are painted until the slice has taken its time; each
// item is one record, which is bounded, so a slice ends soon after.
void ListTips::continueOutfitTip()
{
    if (!outfitTip_)
        return;
    OutfitTipJob& job = *outfitTip_;
    QElapsedTimer slice;
    slice.start();
    while (job.next < job.worn.size()) {
        // Each layer is painted as soon as it is read: reading the next
        // may move or drop the kept ones.
        if (const ItemLayer::Layer* layer = store_.itemLayer(job.worn[job.next])) {
            if (job.next < job.behind)
                FigureComposition::paintBehind(job.figure, *job.body, *layer);
            else
                ItemLayer::paintOver(job.figure, *layer);
        }
        ++job.next;
        if (job.next < job.worn.size() && slice.elapsed() >= kTipSliceMs) {
            outfitTipTimer_.start();
            return;
        }
    }
    const OutfitTipJob done = std::move(job);
    outfitTip_.reset();
    pictureTip_->showTip(done.at, ItemLayer::fitted(done.figure, kOutfitTipSide), done.name, done.key);
}

void ListTips::hideListTip()
{
    outfitTip_.reset();
    outfitTipTimer_.stop();
    if (pictureTip_)
        pictureTip_->hideTip();
}

bool ListTips::event(ListBox* list, QEvent* event)
{
    if (!pictureTip_)
        pictureTip_ = new PictureTip(window_);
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
            hideListTip();
            return false;
        }
        const QString key = list->objectName() + QLatin1Char('\n') + entry->text();
        if (pictureTip_->isVisible() && pictureTip_->key() == key)
            return true;
        if (list == outfitList_) {
            if (startOutfitTip(entry->text(), key, help->globalPos()))
                return true;
            hideListTip();
            return false;  // the list's own tooltip, if any
        }
        const QImage picture = wardrobeTipPicture(entry->text());
        if (picture.isNull()) {
            hideListTip();
            return false;  // the list's own tooltip, if any
        }
        hideListTip();
        pictureTip_->showTip(help->globalPos(), picture, caption_ ? caption_(entry->text()) : entry->text(), key);
        return true;
    }
    case QEvent::MouseMove: {
        const QString shown = outfitTip_ ? outfitTip_->key : pictureTip_->isVisible() ? pictureTip_->key() : QString();
        if (shown.isEmpty())
            return false;
        const QListWidgetItem* entry = list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!entry || shown != list->objectName() + QLatin1Char('\n') + entry->text())
            hideListTip();
        return false;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Hide:
        hideListTip();
        return false;
    default:
        return false;
    }
}

#pragma once
#include "formats/dressing/FigureComposition.h"
#include "window/shell/WindowServices.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class ListBox;
class PictureBox;
class PictureTip;
class QByteArray;
class QEvent;
class QWidget;

// Seeing before choosing: resting the pointer on a Wardrobe entry shows the
// item's picture, on an OutfitList entry the figure dressed in the outfit,
// each drawn from the item store through the index when first asked for.
// The window hands it the tooltip events of the two lists' viewports.
class ListTips {
public:
    // Reads the outfit file whole into bytes; false where there is none to
    // read (a file that cannot be read is told by the window).
    using OutfitReader = std::function<bool(QByteArray& bytes)>;

    // window: the window the tip shows for; the entries of outfitList are
    // outfits, dressed on the body bodyPic shows with the items store
    // paints, those of any other list items.
    ListTips(QWidget* window, ListBox* outfitList, PictureBox* bodyPic, WindowServices::ItemStore& store,
             OutfitReader readOutfits);

    // The longer side of an item's picture in a tooltip or a drag.
    static constexpr int kTipPictureSide = 120;

    // An item's picture, cropped to what it paints; null where there is
    // nothing to show.
    QImage wardrobeTipPicture(const QString& name);
    // Tooltip events of the viewport of list (Wardrobe or OutfitList): true
    // where the picture tip took the event.
    bool event(ListBox* list, QEvent* event);
    // An outfit's picture in the making is of the outfit list as it was:
    // it is dropped when the list is filled anew.
    void dropOutfitTip() { outfitTip_.reset(); }
    PictureTip* pictureTip() const { return pictureTip_; }

    // Whether an item lies behind the figure: an outfit's picture shows it
    // under the body, as the figure does.
    void setBehind(std::function<bool(const QString& item)> isBehind) { isBehind_ = std::move(isBehind); }
    // The caption of a wardrobe item's picture: its name, and what else
    // the window tells of it.
    void setCaption(std::function<QString(const QString& item)> caption) { caption_ = std::move(caption); }

private:
    bool startOutfitTip(const QString& outfit, const QString& key, const QPoint& at);
    void continueOutfitTip();
    void hideListTip();

    QWidget* window_;
    ListBox* outfitList_;
    PictureBox* bodyPic_;
    WindowServices::ItemStore& store_;
    OutfitReader readOutfits_;
    // The tooltip with a picture of the wardrobe and the outfit list; a
    // child of the window, made when a list first sees the pointer.
    PictureTip* pictureTip_ = nullptr;
    // An outfit's picture in the making: drawn a slice at a time between
    // the window's events, so that resting on an outfit of many items
    // never holds the window up.
    struct OutfitTipJob {
        QString key, name;
        QPoint at;
        QStringList worn;
        qsizetype next = 0;
        QImage figure;
        // The first behind of worn lie behind the body.
        int behind = 0;
        std::shared_ptr<FigureComposition::Body> body;
    };
    std::optional<OutfitTipJob> outfitTip_;
    QTimer outfitTipTimer_;
    std::function<bool(const QString& item)> isBehind_;
    std::function<QString(const QString& item)> caption_;
};

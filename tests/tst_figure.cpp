// Handling the figure directly: a click on the dressed figure picks the worn
// item on top there, a wardrobe item double-clicked or dropped on the figure
// is put on, and resting on an entry of the wardrobe or the outfit list
// shows its picture. Driven through the real widgets and Qt's events.
#include "OverlappingItems.h"
#include "TestSupport.h"
#include "formats/picture/Colour.h"
#include "formats/wardrobe/ItemLayer.h"
#include "window/controls/PictureTip.h"

#include <QtTest>

namespace {

using namespace OverlappingItems;

const QPoint kBare = kUntouched;

// The figure as the worn items in order paint it over the bare body.
QImage dressedFigure(const QImage& bare, const QStringList& order)
{
    QImage figure = bare.convertToFormat(QImage::Format_ARGB32);
    for (const QString& name : order)
        for (const QPoint& p : item(name).points)
            figure.setPixel(p, Colour::toQRgb(item(name).colour));
    return figure;
}

}  // namespace

class FigureTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickPicksTheTopmostWornItem_data();
    void clickPicksTheTopmostWornItem();
    void pickedItemIsTakenOffWithDelete();
    void itemShownAloneIsDraggedNotPicked();
    void pickFollowsTheFigureAsPainted();
    void doubleClickPutsAnItemOn();
    void itemDroppedOnTheFigureIsPutOn();
    void dropIsRefusedOutsideTheDressingPanel();
    void wardrobeTipShowsTheItem();
    void outfitTipShowsTheDressedFigure();

private:
    bool wear(const QStringList& names);
    void clickFigure(QPoint p);
    void sendDrop(const QString& name, QPoint at, bool* accepted);
    bool showTip(ListBox* list, const QString& entry);

    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<Form1> window_;
    QImage bare_;
};

void FigureTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
    folder_->write("Projects/Default.Data", itemData());
    folder_->write("Projects/Default.Outfit", "OUTFIT: Pair\r\nGamma\r\nAlpha\r\n");
    window_ = folder_->start();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->LetsGo->click();
    QCOMPARE(entries(window_->Wardrobe), QStringList({"Alpha", "Beta", "Gamma"}));
    bare_ = window_->BodyPic->surface().copy();
}

void FigureTest::cleanup()
{
    window_.reset();
    folder_.reset();
}

// Puts the items on through Wardrobe and DressItem and shows them with a
// click in Dressed; true when the figure shows them in that order.
bool FigureTest::wear(const QStringList& names)
{
    if (!dress(*window_, names) || !clickEntry(window_->Dressed, names.first()))
        return false;
    return entries(window_->Dressed) == names &&
           window_->BodyPic->surface().convertToFormat(QImage::Format_ARGB32) == dressedFigure(bare_, names);
}

void FigureTest::clickFigure(QPoint p)
{
    const int border = window_->BodyPic->borderWidth();
    QTest::mouseClick(window_->BodyPic, Qt::LeftButton, {}, p + QPoint(border, border));
}

void FigureTest::clickPicksTheTopmostWornItem_data()
{
    QTest::addColumn<QStringList>("worn");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("picked");  // empty: nothing chosen

    const QStringList abc{"Alpha", "Beta", "Gamma"}, cba{"Gamma", "Beta", "Alpha"};
    QTest::newRow("Alpha alone") << abc << kOwnA << "Alpha";
    QTest::newRow("Beta alone") << abc << kOwnB << "Beta";
    QTest::newRow("Beta over Alpha") << abc << kAB << "Beta";
    QTest::newRow("Gamma over all") << abc << kAll << "Gamma";
    QTest::newRow("Gamma over Beta") << abc << kBC << "Gamma";
    QTest::newRow("reversed: Alpha over all") << cba << kAll << "Alpha";
    QTest::newRow("reversed: Beta over Gamma") << cba << kBC << "Beta";
    QTest::newRow("reversed: Alpha over Beta") << cba << kAB << "Alpha";
    QTest::newRow("bare body") << abc << kBare << "";
    QTest::newRow("item not worn") << QStringList{"Alpha", "Gamma"} << kOwnB << "";
}

// The item picked is the one whose colour the figure shows there.
void FigureTest::clickPicksTheTopmostWornItem()
{
    QFETCH(QStringList, worn);
    QFETCH(QPoint, at);
    QFETCH(QString, picked);
    QVERIFY(wear(worn));
    clickFigure(at);
    const int chosen = window_->Dressed->ListIndex();
    QCOMPARE(chosen < 0 ? QString() : window_->Dressed->List(chosen), picked);
    const int shown = window_->BodyPic->Point(at.x(), at.y());
    QCOMPARE(shown, picked.isEmpty() ? Colour::fromQRgb(bare_.pixel(at)) : item(picked).colour);
    // A click in Dressed: the save button is on, and the figure unchanged.
    if (!picked.isEmpty())
        QVERIFY(window_->SaveOutfit->isEnabled());
    QCOMPARE(window_->BodyPic->surface().convertToFormat(QImage::Format_ARGB32), dressedFigure(bare_, worn));
}

void FigureTest::pickedItemIsTakenOffWithDelete()
{
    QVERIFY(wear({"Alpha", "Beta", "Gamma"}));
    clickFigure(kAB);
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), QStringLiteral("Beta"));
    QTest::keyClick(window_->Dressed, Qt::Key_Delete);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Gamma"}));
    QCOMPARE(window_->BodyPic->surface().convertToFormat(QImage::Format_ARGB32),
             dressedFigure(bare_, {"Alpha", "Gamma"}));
    // Beta is gone from the figure: its own pixel is bare, Alpha shows
    // where it lay over Alpha.
    clickFigure(kOwnB);
    QCOMPARE(window_->Dressed->ListIndex(), -1);
    clickFigure(kAB);
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), QStringLiteral("Alpha"));
}

// A wardrobe item shown alone is dragged as before; a click on it picks
// nothing in the worn list.
void FigureTest::itemShownAloneIsDraggedNotPicked()
{
    QVERIFY(wear({"Alpha", "Beta"}));
    QVERIFY(clickEntry(window_->Wardrobe, "Beta"));
    window_->Dressed->setListIndex(-1);
    clickFigure(kOwnB);
    QCOMPARE(window_->Dressed->ListIndex(), -1);
    const int border = window_->BodyPic->borderWidth();
    const QPoint from = kOwnB + QPoint(border, border);
    QTest::mousePress(window_->BodyPic, Qt::LeftButton, {}, from);
    QTest::mouseMove(window_->BodyPic, from + QPoint(4, 0));
    QTest::mouseRelease(window_->BodyPic, Qt::LeftButton, {}, from + QPoint(4, 0));
    QCOMPARE(window_->State.ItemShiftX, 4);
    QCOMPARE(window_->BodyPic->Point(kOwnB.x() + 4, kOwnB.y()), kBlue);
}

// What the figure shows decides: nothing on the bare body after "take all
// off", and after undo the dressed figure again.
void FigureTest::pickFollowsTheFigureAsPainted()
{
    QVERIFY(wear({"Alpha", "Gamma"}));
    clickFigure(kAll);
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), QStringLiteral("Gamma"));
    click(window_->RemoveAllItems);
    clickFigure(kAll);
    QCOMPARE(window_->Dressed->ListIndex(), -1);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Gamma"}));
    clickFigure(kOwnA);
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), QStringLiteral("Alpha"));
    // One item shown alone is no dressed figure to pick from.
    QVERIFY(clickEntry(window_->Wardrobe, "Alpha"));
    window_->Dressed->setListIndex(-1);
    clickFigure(kOwnA);
    QCOMPARE(window_->Dressed->ListIndex(), -1);
}

void FigureTest::doubleClickPutsAnItemOn()
{
    QVERIFY(wear({"Alpha"}));
    const QList<QListWidgetItem*> found = window_->Wardrobe->findItems("Beta", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QPoint centre = window_->Wardrobe->visualItemRect(found.first()).center();
    QTest::mouseClick(window_->Wardrobe->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(window_->Wardrobe->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Beta"}));
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), QStringLiteral("Beta"));
    QCOMPARE(window_->BodyPic->surface().convertToFormat(QImage::Format_ARGB32),
             dressedFigure(bare_, {"Alpha", "Beta"}));
    // One step to undo: the worn list as it was.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha"}));
}

void FigureTest::sendDrop(const QString& name, QPoint at, bool* accepted)
{
    QMimeData data;
    data.setData("application/x-tavolin-wardrobe-item", name.toUtf8());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->BodyPic, &enter);
    *accepted = enter.isAccepted();
    if (!*accepted)
        return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->BodyPic, &drop);
    *accepted = drop.isAccepted();
}

void FigureTest::itemDroppedOnTheFigureIsPutOn()
{
    QVERIFY(wear({"Beta"}));
    bool accepted = false;
    sendDrop("Gamma", kBare, &accepted);
    QVERIFY(accepted);
    QCOMPARE(window_->Wardrobe->List(window_->Wardrobe->ListIndex()), QStringLiteral("Gamma"));
    QCOMPARE(entries(window_->Dressed), QStringList({"Beta", "Gamma"}));
    QCOMPARE(window_->BodyPic->surface().convertToFormat(QImage::Format_ARGB32),
             dressedFigure(bare_, {"Beta", "Gamma"}));
    // An item worn already is not put on twice; the figure shows the list.
    sendDrop("Beta", kBare, &accepted);
    QVERIFY(accepted);
    QCOMPARE(entries(window_->Dressed), QStringList({"Beta", "Gamma"}));
}

void FigureTest::dropIsRefusedOutsideTheDressingPanel()
{
    click(window_->AddBMPItem);
    bool accepted = true;
    sendDrop("Alpha", kBare, &accepted);
    QVERIFY(!accepted);
    QCOMPARE(window_->Dressed->ListCount(), 0);
    // While the question box asks, nothing behind it acts.
    click(window_->PlaygroundOnOff);
    QVERIFY(clickEntry(window_->Wardrobe, "Alpha"));
    click(window_->DeleteSkirt);
    QVERIFY(window_->AskMe->Visible());
    sendDrop("Alpha", kBare, &accepted);
    QVERIFY(!accepted);
    QCOMPARE(window_->Dressed->ListCount(), 0);
}

bool FigureTest::showTip(ListBox* list, const QString& entry)
{
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    const QPoint at = list->visualItemRect(found.first()).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    const PictureTip* tip = window_->capabilities().tips->pictureTip();
    return tip && tip->isVisible() && tip->accessibleName() == entry;
}

// The item's pixels, cropped to them; the tooltip goes when the pointer
// leaves the list.
void FigureTest::wardrobeTipShowsTheItem()
{
    QVERIFY(showTip(window_->Wardrobe, "Beta"));
    const QImage shown = window_->capabilities().tips->pictureTip()->picture();
    const Item& beta = item("Beta");
    QRect bounds;
    for (const QPoint& p : beta.points)
        bounds |= QRect(p, QSize(1, 1));
    QCOMPARE(shown.size(), bounds.size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint on = bounds.topLeft() + QPoint(x, y);
            const QRgb expected = beta.points.contains(on) ? Colour::toQRgb(kBlue) : qRgba(0, 0, 0, 0);
            QCOMPARE(shown.pixel(x, y), expected);
        }
    // Nothing was painted or chosen by looking.
    QCOMPARE(window_->Wardrobe->ListIndex(), -1);
    QCOMPARE(window_->BodyPic->surface(), bare_);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window_->Wardrobe->viewport(), &leave);
    QVERIFY(!window_->capabilities().tips->pictureTip()->isVisible());
}

// The body with the outfit's items in the outfit's order, small.
void FigureTest::outfitTipShowsTheDressedFigure()
{
    QCOMPARE(entries(window_->OutfitList), QStringList({"Pair"}));
    QVERIFY(showTip(window_->OutfitList, "Pair"));
    const QImage expected = ItemLayer::fitted(dressedFigure(bare_, {"Gamma", "Alpha"}), 150);
    QCOMPARE(expected.size(), QSize(66, 150));
    QCOMPARE(window_->capabilities().tips->pictureTip()->picture().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(window_->Dressed->ListCount(), 0);
}

QTEST_MAIN(FigureTest)
#include "tst_figure.moc"

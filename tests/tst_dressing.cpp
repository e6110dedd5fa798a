// Dressing: the worn list, its layered repaint and the two marks that
// decide when a click in the list repaints, and the four buttons that
// reorder the worn list. Everything is driven through the real widgets.
#include "OverlappingItems.h"
#include "TestSupport.h"
#include "formats/picture/Colour.h"

#include <QUndoStack>
#include <QtTest>

#include <algorithm>

namespace {

using namespace OverlappingItems;

// The tests paint this colour with PSet to see whether an action repaints. init checks that the
// bare body never shows it where an item paints, so a pixel that still holds it afterwards was
// left alone.
constexpr int kHand = Colour::rgb(1, 2, 3);  // painted by hand in the tests

// The points the items paint, and the colour one of them shows with the
// worn items painted in this order over the bare body.
const QPoint kPainted[] = {kOwnA, kOwnB, kOwnC, kAll, kAB, kAC, kBC};

// The colour starts as the bare body's pixel, and the order is walked from first to last. Each
// item that paints p overwrites it, so the last listed item that covers p wins. For example, with
// the order {"Alpha", "Beta"} at a point both paint, the result is Beta's colour.
int expectedAt(const QPoint& p, const QStringList& order, const QImage& bare)
{
    // Converted to the same int form as the item colours and as BodyPic->Point returns, so the two
    // can be compared directly.
    int colour = Colour::fromQRgb(bare.pixel(p));
    for (const QString& name : order)
        if (item(name).points.contains(p))
            colour = item(name).colour;
    return colour;
}

}  // namespace

// Each slot runs on a fresh data folder and a fresh window made by init, so beeps, marks and the
// picture never carry over from one test to the next.
class DressingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wardrobeClickShowsOneItemAlone();
    void dressedClickPaintsEveryLayer_data();
    void dressedClickPaintsEveryLayer();
    void marksThroughADressingSequence();
    void dressItemRefusesSilently_data();
    void dressItemRefusesSilently();
    void dressItemComparesNamesExactly();
    void dressItemShowsTheDressedFigure_data();
    void dressItemShowsTheDressedFigure();
    void arrowsActOnlyOnAnItemOnShow();
    void removeItem();
    void removeItemWithoutSelection();
    void removeAllItemsLeavesTheBareBody();
    void entryNotInTheStorePaintsNothing_data();
    void entryNotInTheStorePaintsNothing();

    void reorder_data();
    void reorder();
    void reorderALongList();

private:
    // Puts the items on through Wardrobe and DressItem, then repaints with
    // a click on the first worn entry.
    bool wear(const QStringList& names);
    // Reads the live picture through the window's own Point, so the values compare with item
    // colours and with bareAt.
    int at(const QPoint& p) const { return window_->BodyPic->Point(p.x(), p.y()); }
    int bareAt(const QPoint& p) const { return Colour::fromQRgb(bare_.pixel(p)); }
    // True only when every point in kPainted holds the colour expectedAt gives for this order over
    // bare_.
    bool showsOrder(const QStringList& order) const;

    // Owns the data folder the window is started on, and counts the beeps the tests compare.
    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<Form1> window_;
    QImage bare_;  // BodyPic as start-up leaves it
};

void DressingTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
    // Written before the window starts, so the wardrobe is filled from these records at start-up.
    folder_->write("Projects/Default.Data", itemData());
    window_ = folder_->startShown();
    QVERIFY(window_);
    // Leaves the welcome screen so that the wardrobe and worn lists can be used.
    window_->LetsGo->click();
    QCOMPARE(entries(window_->Wardrobe), QStringList({"Alpha", "Beta", "Gamma"}));
    QVERIFY(window_->Dressed->Visible() && window_->Dressed->Enabled());
    // copy() gives a deep copy, so later painting on BodyPic leaves this snapshot untouched.
    bare_ = window_->BodyPic->surface().copy();
    QCOMPARE(bare_.size(), QSize(200, 450));
    // The body must differ from every item colour where the items paint.
    for (const Item& it : kItems)
        for (const QPoint& p : it.points)
            for (int colour : {kRed, kBlue, kMixed, kHand})
                QVERIFY(bareAt(p) != colour);
    // Start-up beeps are dropped, so each test counts only the beeps its own steps cause.
    folder_->resetBeeps();
}

// The window is released before the folder it was started on.
void DressingTest::cleanup()
{
    window_.reset();
    folder_.reset();
}

// Returns true only when all four steps hold; callers wrap it in QVERIFY so a failing step fails
// the test.
bool DressingTest::wear(const QStringList& names)
{
    HELPER_VERIFY(dress(*window_, names));
    HELPER_COMPARE(entries(window_->Dressed), names);
    // With the marks differing after dressing, this click repaints every layer, and showsOrder
    // then checks the whole stack.
    HELPER_VERIFY(clickRow(window_->Dressed, 0));
    HELPER_VERIFY(showsOrder(names));
    return true;
}

bool DressingTest::showsOrder(const QStringList& order) const
{
    bool shown = true;
    // Every point is checked, not stopping at the first mismatch, so a failure warns about each
    // wrong point.
    for (const QPoint& p : kPainted) {
        const int expected = expectedAt(p, order, bare_);
        if (at(p) != expected) {
            qWarning("at (%d, %d): %d, expected %d", p.x(), p.y(), at(p), expected);
            shown = false;
        }
    }
    return shown;
}

// ---- Putting items on

void DressingTest::wardrobeClickShowsOneItemAlone()
{
    QVERIFY(wear({"Alpha", "Gamma"}));
    QVERIFY(clickEntry(window_->Wardrobe, "Beta"));
    // Beta alone at its offset plus pixel position; the worn items are gone.
    QVERIFY(showsOrder({"Beta"}));
    QCOMPARE(at(kOwnB), kBlue);
    QCOMPARE(at(kOwnA), bareAt(kOwnA));
    QCOMPARE(at(kOwnC), bareAt(kOwnC));
    // After a wardrobe click the tests expect the picture mark "7" and the dressing mark "#". The
    // two differ, so the next click in the worn list repaints.
    QCOMPARE(window_->State.PictureMark, QStringLiteral("7"));
    QCOMPARE(window_->State.DressingMark, QStringLiteral("#"));
    // The offsets the window holds for Beta once it is shown alone.
    QCOMPARE(window_->State.OffsetX, 30);
    QCOMPARE(window_->State.OffsetY, 50);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Gamma"}));
}

// clicked is the worn row clicked to repaint. Any row, including the last one, paints every layer.
void DressingTest::dressedClickPaintsEveryLayer_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("clicked");
    QTest::newRow("Alpha under Beta") << QStringList{"Alpha", "Beta"} << 0;
    QTest::newRow("Beta under Alpha") << QStringList{"Beta", "Alpha"} << 0;
    QTest::newRow("three, last entry clicked") << QStringList{"Gamma", "Alpha", "Beta"} << 2;
}

void DressingTest::dressedClickPaintsEveryLayer()
{
    QFETCH(QStringList, order);
    QFETCH(int, clicked);
    // Each item is shown alone first, then a pixel at its own point is painted by hand, which
    // shows whether DressItem_Click paints anything.
    for (const QString& name : order) {
        QVERIFY(clickEntry(window_->Wardrobe, name));
        QVERIFY(showsOrder({name}));
        const QPoint own = item(name).points.first();
        window_->BodyPic->PSet(own.x(), own.y(), kHand);
        // The routine itself paints nothing (the button goes on to show the
        // dressed figure: dressItemShowsTheDressedFigure).
        window_->DressItem_Click();
        // Nothing painted yet.
        QCOMPARE(at(own), kHand);
        // "-" differs from the dressing mark "#", so the coming click in the worn list repaints.
        QCOMPARE(window_->State.PictureMark, QStringLiteral("-"));
    }
    QCOMPARE(entries(window_->Dressed), order);
    // Hidden and disabled by hand, so the checks after the click prove that the click shows
    // SaveOutfit again.
    window_->SaveOutfit->setEnabled(false);
    window_->SaveOutfit->setVisible(false);

    QVERIFY(clickRow(window_->Dressed, clicked));
    QVERIFY(showsOrder(order));
    // At kAll the last worn item is the top layer and shows its own colour.
    QCOMPARE(at(kAll), item(order.last()).colour);
    // The click leaves the picture mark equal to the dressing mark.
    QCOMPARE(window_->State.PictureMark, QStringLiteral("#"));
    QCOMPARE(window_->State.CurrentItemName, QString());
    QVERIFY(window_->SaveOutfit->Enabled() && window_->SaveOutfit->Visible());

    // The marks are equal now: a second click leaves the picture alone.
    window_->BodyPic->PSet(kAll.x(), kAll.y(), kHand);
    // Clicks the other end of the list. Two worn with row 0 clicked gives row 1; three worn with
    // row 2 clicked gives row 0.
    QVERIFY(clickRow(window_->Dressed, order.size() - 1 - clicked));
    QCOMPARE(at(kAll), kHand);
    QCOMPARE(folder_->beeps(), 0);
}

void DressingTest::marksThroughADressingSequence()
{
    const EditorState& s = window_->State;
    // The pair is re-read at each call, so every comparison sees the state after the step before
    // it.
    auto marks = [&s] { return QStringList{s.PictureMark, s.DressingMark}; };
    QCOMPARE(marks(), QStringList({"", ""}));

    // The routine, without the showing the button does after it.
    QVERIFY(clickEntry(window_->Wardrobe, "Alpha"));
    // Across the steps below, a click in the worn list copies the dressing mark into the picture
    // mark. RemoveItem clears the dressing mark, and RemoveAllItems clears both.
    QCOMPARE(marks(), QStringList({"7", "#"}));
    window_->DressItem_Click();
    QCOMPARE(marks(), QStringList({"-", "#"}));
    QVERIFY(clickEntry(window_->Wardrobe, "Beta"));
    QCOMPARE(marks(), QStringList({"7", "#"}));
    window_->DressItem_Click();
    QCOMPARE(marks(), QStringList({"-", "#"}));
    QVERIFY(clickRow(window_->Dressed, 1));
    QCOMPARE(marks(), QStringList({"#", "#"}));
    click(window_->RemoveItem);
    QCOMPARE(marks(), QStringList({"#", ""}));
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha"}));
    QVERIFY(clickRow(window_->Dressed, 0));
    // The marks were "#" and "", so this click repaints and then sets the picture mark to "".
    QCOMPARE(marks(), QStringList({"", ""}));
    QVERIFY(clickEntry(window_->Wardrobe, "Gamma"));
    window_->DressItem_Click();
    QCOMPARE(marks(), QStringList({"-", "#"}));
    click(window_->RemoveAllItems);
    QCOMPARE(marks(), QStringList({"", ""}));
    QCOMPARE(window_->Dressed->ListCount(), 0);
    QCOMPARE(folder_->beeps(), 0);
}

void DressingTest::dressItemRefusesSilently_data()
{
    // selected is the wardrobe entry clicked last; an empty value means no entry is selected.
    // emptyNameStored puts a record with an empty name first in the store.
    QTest::addColumn<QString>("selected");  // Wardrobe entry clicked last; empty: none
    QTest::addColumn<bool>("emptyNameStored");
    QTest::newRow("already worn") << "Alpha" << false;
    QTest::newRow("no wardrobe selection") << "" << false;
    QTest::newRow("selected entry has an empty name") << "" << true;
}

void DressingTest::dressItemRefusesSilently()
{
    QFETCH(QString, selected);
    QFETCH(bool, emptyNameStored);
    // The data file is rewritten, then the table is rebuilt and the list refilled, so the window
    // reads the empty-named record.
    if (emptyNameStored) {
        folder_->write("Projects/Default.Data", itemRecord("", 0, 0, {{kRed, 0, 0}}) + itemData());
        window_->RebuildItemTable();
        window_->FillWardrobeList();
        QCOMPARE(entries(window_->Wardrobe), QStringList({"", "Alpha", "Beta", "Gamma"}));
    }
    QVERIFY(wear({"Alpha", "Beta"}));
    // Row 0 is the entry with the empty name, so it is chosen by its row rather than by its text.
    if (emptyNameStored)
        QVERIFY(clickRow(window_->Wardrobe, 0));
    else if (selected.isEmpty())
        window_->Wardrobe->setListIndex(-1);
    else
        QVERIFY(clickEntry(window_->Wardrobe, selected));
    // The marks are taken after the selection, so the checks below see only what the DressItem
    // press changes.
    const QString pictureMark = window_->State.PictureMark;
    const QString dressingMark = window_->State.DressingMark;

    click(window_->DressItem);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Beta"}));
    QCOMPARE(window_->State.PictureMark, pictureMark);
    QCOMPARE(window_->State.DressingMark, dressingMark);
    // Each refusal is silent, with no beep.
    QCOMPARE(folder_->beeps(), 0);
}

void DressingTest::dressItemComparesNamesExactly()
{
    // "alpha" differs from the worn "Alpha" only in case.
    folder_->write("Projects/Default.Data", itemData() + itemRecord("alpha", 0, 0, {{kRed, 0, 0}}));
    window_->RebuildItemTable();
    window_->FillWardrobeList();
    QVERIFY(wear({"Alpha"}));
    QVERIFY(clickEntry(window_->Wardrobe, "alpha"));
    click(window_->DressItem);
    // The name is not taken as already worn, because names are compared case by case, letter for
    // letter.
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "alpha"}));
}

// The button, and Enter on a wardrobe entry, put the item on and show the
// dressed figure with the new entry chosen, also where the marks agreed
// (after an item was deleted or stored); Ctrl+Z takes it off again.
void DressingTest::dressItemShowsTheDressedFigure_data()
{
    // The dressing mark is written into State just before the press, so the "-" row checks that
    // the figure is still shown when the marks agree.
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("dressingMark");
    QTest::newRow("button") << false << "#";
    QTest::newRow("Enter on the entry") << true << "#";
    QTest::newRow("button, marks agreeing") << false << "-";
}

void DressingTest::dressItemShowsTheDressedFigure()
{
    QFETCH(bool, byEnter);
    QFETCH(QString, dressingMark);
    Form1& w = *window_;
    QVERIFY(wear({"Alpha"}));
    QVERIFY(clickEntry(w.Wardrobe, "Beta"));
    QVERIFY(showsOrder({"Beta"}));
    w.State.DressingMark = dressingMark;
    if (byEnter) {
        w.Wardrobe->setFocus();
        // Return on the focused wardrobe list does the same work as the button.
        QTest::keyClick(w.Wardrobe, Qt::Key_Return);
    } else {
        click(w.DressItem);
    }
    QCOMPARE(entries(w.Dressed), QStringList({"Alpha", "Beta"}));
    // The new entry, last in the list, is chosen.
    QCOMPARE(w.Dressed->ListIndex(), 1);
    QVERIFY(showsOrder({"Alpha", "Beta"}));
    QVERIFY(w.capabilities().wornOnShow.shown);
    // The undo takes the item off and goes back to Beta shown alone, as the picture was before the
    // press.
    w.capabilities().history->undo();
    QCOMPARE(entries(w.Dressed), QStringList({"Alpha"}));
    QVERIFY(showsOrder({"Beta"}));
}

// The small arrows move only an item on show alone: on the dressed figure
// they change nothing, and the figure stays dressed.
void DressingTest::arrowsActOnlyOnAnItemOnShow()
{
    Form1& w = *window_;
    QVERIFY(wear({"Alpha", "Beta"}));
    // The wardrobe still has a selection, so a refusal below does not come from lacking one.
    QVERIFY(w.Wardrobe->ListIndex() >= 0);
    // The history size is taken now, so the check below proves the arrows pushed no undo step.
    const int steps = w.capabilities().history->stack()->count();
    for (PictureBox* arrow : {w.Picture1, w.Picture2, w.Picture3, w.Picture4})
        click(arrow);
    QCOMPARE(w.State.ItemShiftX, 0);
    QCOMPARE(w.State.ItemShiftY, 0);
    QVERIFY(!w.UpdateItem->Enabled());
    QVERIFY(showsOrder({"Alpha", "Beta"}));
    QCOMPARE(w.capabilities().history->stack()->count(), steps);
    // The item on show alone moves.
    QVERIFY(clickEntry(w.Wardrobe, "Gamma"));
    // Picture2 moves the item shown alone one step along x and enables UpdateItem.
    click(w.Picture2);
    QCOMPARE(w.State.ItemShiftX, 1);
    QVERIFY(w.UpdateItem->Enabled());
}

// ---- Taking items off

void DressingTest::removeItem()
{
    QVERIFY(wear({"Alpha", "Beta", "Gamma"}));
    QVERIFY(clickRow(window_->Dressed, 2));
    // kUntouched holds a hand-painted pixel. It goes back to the bare colour only if the picture
    // is cleared before the repaint.
    window_->BodyPic->PSet(kUntouched.x(), kUntouched.y(), kHand);

    click(window_->RemoveItem);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Beta"}));
    // Removal leaves nothing chosen, which is why the next press beeps.
    QCOMPARE(window_->Dressed->ListIndex(), -1);
    // Cleared, then the rest painted again.
    QCOMPARE(at(kUntouched), bareAt(kUntouched));
    QVERIFY(showsOrder({"Alpha", "Beta"}));
    QCOMPARE(window_->State.CurrentItemName, QString());
    QCOMPARE(folder_->beeps(), 0);

    // Nothing is selected now.
    click(window_->RemoveItem);
    QCOMPARE(folder_->beeps(), 1);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Beta"}));

    // Taking off the last worn item leaves the bare body.
    QVERIFY(clickRow(window_->Dressed, 0));
    click(window_->RemoveItem);
    QVERIFY(clickRow(window_->Dressed, 0));
    click(window_->RemoveItem);
    QCOMPARE(window_->Dressed->ListCount(), 0);
    QVERIFY(showsOrder({}));
    QCOMPARE(window_->State.CurrentItemName, QString());

    // A press on an empty list beeps too, which brings the count to 2.
    click(window_->RemoveItem);
    QCOMPARE(folder_->beeps(), 2);
}

void DressingTest::removeItemWithoutSelection()
{
    QVERIFY(wear({"Alpha", "Beta"}));
    QCOMPARE(window_->State.DressingMark, QStringLiteral("#"));
    // The choice is cleared by hand while the marks still agree.
    window_->Dressed->setListIndex(-1);
    window_->BodyPic->PSet(kAll.x(), kAll.y(), kHand);

    click(window_->RemoveItem);
    QCOMPARE(folder_->beeps(), 1);
    QCOMPARE(entries(window_->Dressed), QStringList({"Alpha", "Beta"}));
    // The refused press still clears the dressing mark, but it leaves the picture unpainted and
    // its mark at "#".
    QCOMPARE(window_->State.DressingMark, QString());
    QCOMPARE(window_->State.PictureMark, QStringLiteral("#"));
    QCOMPARE(at(kAll), kHand);

    // The marks differ now, so the next click repaints.
    QVERIFY(clickRow(window_->Dressed, 0));
    // Beta, the top layer, shows kBlue here.
    QCOMPARE(at(kAll), kBlue);
    QCOMPARE(window_->State.PictureMark, QString());
}

void DressingTest::removeAllItemsLeavesTheBareBody()
{
    QVERIFY(wear({"Alpha", "Beta", "Gamma"}));
    window_->BodyPic->PSet(kUntouched.x(), kUntouched.y(), kHand);
    // Disabled by hand, to check that the press leaves SaveOutfit disabled.
    window_->SaveOutfit->setEnabled(false);

    click(window_->RemoveAllItems);
    QCOMPARE(window_->Dressed->ListCount(), 0);
    // The whole surface is compared with the start-up picture, not only the painted points.
    QVERIFY(window_->BodyPic->surface() == bare_);
    QCOMPARE(at(kAll), bareAt(kAll));
    QCOMPARE(window_->State.PictureMark, QString());
    QCOMPARE(window_->State.DressingMark, QString());
    QVERIFY(!window_->SaveOutfit->Enabled());

    // Also on an empty list: no beep.
    click(window_->RemoveAllItems);
    QCOMPARE(folder_->beeps(), 0);
    QVERIFY(window_->BodyPic->surface() == bare_);
}

void DressingTest::entryNotInTheStorePaintsNothing_data()
{
    // Each entry is a name the store does not hold exactly, so only an exact match paints.
    QTest::addColumn<QString>("entry");
    QTest::newRow("unknown name") << "Ghost";
    QTest::newRow("start of a stored name") << "Alp";
    QTest::newRow("stored name in other case") << "ALPHA";
    QTest::newRow("stored name with a trailing blank") << "Alpha ";
}

void DressingTest::entryNotInTheStorePaintsNothing()
{
    QFETCH(QString, entry);
    QVERIFY(clickEntry(window_->Wardrobe, "Beta"));
    const QImage betaAlone = window_->BodyPic->surface().copy();

    // Added straight to the worn list, bypassing DressItem and its checks.
    window_->Dressed->AddItem(entry);
    QVERIFY(clickRow(window_->Dressed, 0));
    // The unknown entry paints nothing, so the click leaves the bare body.
    QVERIFY(window_->BodyPic->surface() == bare_);
    QCOMPARE(window_->State.CurrentItemName, QString());

    QVERIFY(clickEntry(window_->Wardrobe, "Beta"));
    click(window_->DressItem);
    QCOMPARE(entries(window_->Dressed), QStringList({entry, "Beta"}));
    // With the unknown entry skipped, Beta alone gives the same picture as the wardrobe click did.
    QVERIFY(clickRow(window_->Dressed, 1));
    QVERIFY(window_->BodyPic->surface() == betaAlone);
    QCOMPARE(window_->State.CurrentItemName, QString());
}

// ---- Reordering

namespace {
// The values index kMoveNames and choose the button in moveButton.
enum Move { LayerUp, LayerDown, UpList, DownList };
const char* const kMoveNames[] = {"MoveLayerUp", "MoveLayerDown", "MoveUpList", "MoveDownList"};

// The default branch returns MoveDownList for DownList and for any other value.
Button* moveButton(Form1& window, int move)
{
    switch (move) {
    case LayerUp: return window.MoveLayerUp;
    case LayerDown: return window.MoveLayerDown;
    case UpList: return window.MoveUpList;
    default: return window.MoveDownList;
    }
}
}  // namespace

// In the rows, LayerUp swaps the chosen entry with the one before it and LayerDown with the one
// after it. UpList moves it to the first place and DownList to the last. For example, LayerUp on
// row 2 of {"Alpha", "Beta", "Gamma"} gives {"Alpha", "Gamma", "Beta"}.
void DressingTest::reorder_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QStringList>("worn");
    QTest::addColumn<int>("selected");  // -1: none
    QTest::addColumn<QStringList>("after");  // empty: refused with a beep

    const QStringList two{"Alpha", "Beta"}, three{"Alpha", "Beta", "Gamma"};
    // Each row's name is prefixed with the button's name, and the move is streamed in first. The
    // returned QTestData takes the remaining columns.
    auto row = [](int move, const char* what) -> QTestData& {
        return QTest::addRow("%s: %s", kMoveNames[move], what) << move;
    };

    row(LayerUp, "second of two becomes first") << two << 1 << QStringList{"Beta", "Alpha"};
    row(LayerUp, "second of three becomes first") << three << 1 << QStringList{"Beta", "Alpha", "Gamma"};
    row(LayerUp, "last of three") << three << 2 << QStringList{"Alpha", "Gamma", "Beta"};
    row(LayerDown, "second-to-last becomes last") << three << 1 << QStringList{"Alpha", "Gamma", "Beta"};
    row(LayerDown, "first of two") << two << 0 << QStringList{"Beta", "Alpha"};
    row(UpList, "last of three becomes first") << three << 2 << QStringList{"Gamma", "Alpha", "Beta"};
    row(UpList, "middle of three") << three << 1 << QStringList{"Beta", "Alpha", "Gamma"};
    row(DownList, "first of three becomes last") << three << 0 << QStringList{"Beta", "Gamma", "Alpha"};
    row(DownList, "middle of three") << three << 1 << QStringList{"Alpha", "Gamma", "Beta"};

    // Every move is refused on a single entry and when nothing is chosen. Each move is also
    // refused at the end it moves towards.
    for (int move : {LayerUp, LayerDown, UpList, DownList}) {
        row(move, "single entry") << QStringList{"Beta"} << 0 << QStringList();
        row(move, "no selection") << three << -1 << QStringList();
    }
    row(LayerUp, "first entry") << three << 0 << QStringList();
    row(UpList, "first entry") << three << 0 << QStringList();
    row(LayerDown, "last entry") << three << 2 << QStringList();
    row(DownList, "last entry") << three << 2 << QStringList();
}

void DressingTest::reorder()
{
    QFETCH(int, move);
    QFETCH(QStringList, worn);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    const bool refused = after.isEmpty();

    QVERIFY(wear(worn));
    if (selected >= 0)
        QVERIFY(clickRow(window_->Dressed, selected));
    else
        window_->Dressed->setListIndex(-1);
    // A pixel painted by hand shows whether the picture is cleared.
    window_->BodyPic->PSet(kUntouched.x(), kUntouched.y(), kHand);
    // Set by hand, so the checks show whether the press clears it.
    window_->State.CurrentItemName = QStringLiteral("Alpha");
    const QString pictureMark = window_->State.PictureMark;
    QCOMPARE(pictureMark, QStringLiteral("#"));

    // Whether refused or done, a move keeps the hand pixel and the picture mark. After a done
    // move, the painted points follow the new order.
    click(moveButton(*window_, move));
    QCOMPARE(at(kUntouched), kHand);
    QCOMPARE(window_->State.PictureMark, pictureMark);
    if (refused) {
        QCOMPARE(folder_->beeps(), 1);
        QCOMPARE(entries(window_->Dressed), worn);
        QCOMPARE(window_->Dressed->ListIndex(), selected);
        QCOMPARE(window_->State.DressingMark, QStringLiteral("#"));
        QCOMPARE(window_->State.CurrentItemName, QStringLiteral("Alpha"));
        QVERIFY(showsOrder(worn));
        return;
    }
    QCOMPARE(folder_->beeps(), 0);
    QCOMPARE(entries(window_->Dressed), after);
    // The moved entry stays chosen.
    const QString moved = worn.at(selected);
    const int at = after.indexOf(moved);
    QCOMPARE(window_->Dressed->ListIndex(), at);
    // A done move clears the dressing mark, which then differs from the picture mark "#" for the
    // next click in the worn list.
    QCOMPARE(window_->State.DressingMark, QString());
    QCOMPARE(window_->State.CurrentItemName, QString());
    QVERIFY(showsOrder(after));

    // A second press moves it on, or is refused at the end it went to.
    const bool towardsStart = move == LayerUp || move == UpList;
    // For example, after LayerUp on row 2 of three, Gamma sits at 1 and blockedAt is 0, so a
    // second press moves it to 0. After DownList on the middle entry, Beta sits at 2, which equals
    // blockedAt, so the second press beeps.
    const int blockedAt = towardsStart ? 0 : after.size() - 1;
    click(moveButton(*window_, move));
    if (at == blockedAt) {
        QCOMPARE(folder_->beeps(), 1);
        QCOMPARE(entries(window_->Dressed), after);
    } else {
        QCOMPARE(folder_->beeps(), 0);
        const int again = entries(window_->Dressed).indexOf(moved);
        // Only the direction is checked, because UpList and DownList jump straight to an end of
        // the list.
        QVERIFY(towardsStart ? again < at : again > at);
        QCOMPARE(window_->Dressed->ListIndex(), again);
    }
}

void DressingTest::reorderALongList()
{
    QStringList expected;
    // Zero-padded to three digits, so the names run from "Layer 000" to "Layer 149".
    for (int i = 0; i < 150; ++i)
        expected.append(QStringLiteral("Layer %1").arg(i, 3, 10, QLatin1Char('0')));
    // Added directly, with no items in the store, so only the order of the list is checked here.
    for (const QString& entry : expected)
        window_->Dressed->AddItem(entry);
    QCOMPARE(window_->Dressed->ListCount(), 150);

    // Each move: the entry clicked, the button, and where the entry goes.
    const struct {
        int row;
        Move move;
        int to;
    } moves[] = {{120, UpList, 0}, {5, DownList, 149}, {130, LayerDown, 131}, {149, LayerUp, 148}};
    for (const auto& m : moves) {
        QVERIFY(clickRow(window_->Dressed, m.row));
        click(moveButton(*window_, m.move));
        // QList::move applies the same change to the expected order, taking the entry from row and
        // putting it at to.
        expected.move(m.row, m.to);
        QCOMPARE(entries(window_->Dressed), expected);
    }
    QCOMPARE(folder_->beeps(), 0);
}

QTEST_MAIN(DressingTest)
#include "tst_dressing.moc"

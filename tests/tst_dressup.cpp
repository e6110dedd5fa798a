// Dressing up as people know it, through the real window: items marked
// behind the figure show under the body where its background lets them,
// items of a kind take the worn item of their kind off, a random look
// takes one item of each kind, and the marks live in the project's side
// file, which follows the item through its menus, undo, renaming, copying
// and deletion.
#include "TestSupport.h"
#include "formats/picture/Colour.h"
#include "window/controls/PictureTip.h"
#include "window/dressing/DressUp.h"

#include "formats/picture/ColourVariant.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QtTest>

#include <functional>

namespace {

// The handlers' colours of the items.
constexpr int kCapeColour = 192;             // dark red
constexpr int kWingsColour = 192 * 256;      // dark green
constexpr int kBeltColour = 192 * 65536;     // dark blue
constexpr int kSmallColour = 0x204060;

// Rows of the figure the items lie on: each crosses the body and the
// background around it.
constexpr int kCapeTop = 150, kCapeRows = 2;
constexpr int kWingsTop = 151, kWingsRows = 2;
constexpr int kBeltLeft = 90, kBeltTop = 140, kBeltWidth = 21, kBeltHeight = 21;
constexpr int kFigureWidth = 200;

struct Band {
    QString name;
    int colour;
    QRect area;
};

const Band kBands[] = {
    {"Cape", kCapeColour, QRect(0, kCapeTop, kFigureWidth, kCapeRows)},
    {"Wings", kWingsColour, QRect(0, kWingsTop, kFigureWidth, kWingsRows)},
    {"Belt", kBeltColour, QRect(kBeltLeft, kBeltTop, kBeltWidth, kBeltHeight)},
};

const Band& band(const QString& name)
{
    for (const Band& b : kBands)
        if (b.name == name)
            return b;
    return kBands[0];
}

// A record whose pixels fill area, column by column as capturing stores
// them, at the area's top-left corner.
QByteArray bandRecord(const Band& b)
{
    QList<ItemPixel> pixels;
    for (int x = 0; x < b.area.width(); ++x)
        for (int y = 0; y < b.area.height(); ++y)
            pixels.append({b.colour, x, y});
    return itemRecord(b.name.toLatin1(), b.area.left(), b.area.top(), pixels);
}

// Small items for the kinds, one pixel each at a place of their own.
const QStringList kSmall{"Red top", "Blue top", "Green dress", "Sun hat", "Necklace", "Scarf", "Boots"};

// An item of shades of red, a blue pixel, and a black outline pixel, in
// the figure's corner below the small items: what a colour variant of its
// red changes, and what it leaves.
const QPoint kShadedAt(20, 400);
const QList<ItemPixel> kShadedPixels = {
    {Colour::rgb(200, 0, 0), 0, 0}, {Colour::rgb(200, 0, 0), 0, 1}, {Colour::rgb(150, 10, 10), 0, 2},
    {Colour::rgb(240, 90, 90), 1, 0}, {Colour::rgb(200, 0, 0), 1, 1}, {Colour::rgb(0, 0, 200), 1, 2},
    {Colour::rgb(0, 0, 0), 2, 0},     {Colour::rgb(120, 0, 0), 2, 1}, {Colour::rgb(200, 0, 0), 2, 2},
};

QByteArray itemData()
{
    QByteArray data;
    for (const Band& b : kBands)
        data += bandRecord(b);
    for (int i = 0; i < kSmall.size(); ++i)
        data += itemRecord(kSmall[i].toLatin1(), 10 + i, 10, {{kSmallColour + i, 0, 0}});
    data += itemRecord("Shaded", kShadedAt.x(), kShadedAt.y(), kShadedPixels);
    return data;
}

// A side file as the program writes it: blocks in the order of the names.
QByteArray sideFile(const QList<QPair<QString, QStringList>>& blocks)
{
    QStringList lines{"#TAVOLIN_EXTRAS#"};
    for (const auto& [item, marks] : blocks) {
        lines << "#ITEM#" << item;
        lines += marks;
    }
    return crlfLines(lines);
}

// The kinds of the small items, and Cape marked behind.
QByteArray kindsSideFile()
{
    return sideFile({{"Blue top", {"#KIND#", "top"}},
                     {"Boots", {"#KIND#", "shoes"}},
                     {"Cape", {"#BEHIND#", "1", "#KIND#", "accessory"}},
                     {"Green dress", {"#KIND#", "dress"}},
                     {"Necklace", {"#KIND#", "accessory"}},
                     {"Red top", {"#KIND#", "top"}},
                     {"Sun hat", {"#KIND#", "hat"}}});
}

}  // namespace

class DressUpTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void itemsBehindShowAroundTheBody_data();
    void itemsBehindShowAroundTheBody();
    void behindFromTheWornMenuIsOneStep_data();
    void behindFromTheWornMenuIsOneStep();
    void kindFromTheWardrobeMenu();
    void kindReplacesTheWornItemOfItsKind_data();
    void kindReplacesTheWornItemOfItsKind();
    void randomLookTakesOneOfEachKind();
    void randomLookWithoutKindsSaysSo();
    void marksFollowARename();
    void marksGoWithADeletedItem();
    void marksGoWithACopy();
    void outfitTipShowsItemsBehind();
    void colourVariantIsANewItem_data();
    void colourVariantIsANewItem();
    void colourVariantGivenUpChangesNothing();

private:
    void startWith(const QByteArray& side);
    QImage composed(const QStringList& behind, const QStringList& front) const;
    bool chooseInMenu(ListBox* list, const QString& entry, const QStringList& path, bool byKeys = false);
    QImage figure() const { return window_->BodyPic->surface().convertToFormat(QImage::Format_RGB32); }
    void clickFigure(QPoint p);

    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<Form1> window_;
    QImage bare_;
};

void DressUpTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
    folder_->write("Projects/Default.Data", itemData());
}

void DressUpTest::startWith(const QByteArray& side)
{
    if (!side.isNull())
        folder_->write("Projects/Default.Extras", side);
    window_ = folder_->start();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->LetsGo->click();
    QCOMPARE(window_->Wardrobe->ListCount(), 4 + kSmall.size());
    bare_ = figure();
}

void DressUpTest::cleanup()
{
    window_.reset();
    folder_.reset();
}

// The figure as it must show: the items behind only where the body picture
// shows its background (its top-left pixel), the body, then the others.
QImage DressUpTest::composed(const QStringList& behind, const QStringList& front) const
{
    QImage expected = bare_;
    const QRgb background = bare_.pixel(0, 0);
    for (const QString& name : behind) {
        const Band& b = band(name);
        for (int y = b.area.top(); y <= b.area.bottom(); ++y)
            for (int x = b.area.left(); x <= b.area.right(); ++x)
                if (bare_.pixel(x, y) == background)
                    expected.setPixel(x, y, Colour::toQRgb(b.colour));
    }
    for (const QString& name : front) {
        const Band& b = band(name);
        for (int y = b.area.top(); y <= b.area.bottom(); ++y)
            for (int x = b.area.left(); x <= b.area.right(); ++x)
                expected.setPixel(x, y, Colour::toQRgb(b.colour));
    }
    return expected;
}

// Opens the menu of entry of list (a right click, or the menu key on the
// chosen entry) and goes down path, by the entries' object names: a click
// on each, or the arrows and Enter.
bool DressUpTest::chooseInMenu(ListBox* list, const QString& entry, const QStringList& path, bool byKeys)
{
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    HELPER_COMPARE(found.size(), qsizetype(1));
    const QPoint at = list->visualItemRect(found.first()).center();
    if (byKeys) {
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentItem(found.first());
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list, &request);
    } else {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &request);
    }
    QMenu* menu = nullptr;
    HELPER_VERIFY(QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));
    for (const QString& name : path) {
        QAction* action = nullptr;
        for (QAction* candidate : menu->actions())
            if (candidate->objectName() == name || candidate->text() == name ||
                (candidate->menu() && candidate->menu()->objectName() == name))
                action = candidate;
        HELPER_VERIFY2(action, qPrintable(name));
        if (byKeys) {
            while (menu->activeAction() != action)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, action->menu() ? Qt::Key_Right : Qt::Key_Return);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        if (QMenu* sub = action->menu()) {
            HELPER_VERIFY(QTest::qWaitFor([sub] { return sub->isVisible(); }));
            menu = sub;
        }
    }
    HELPER_VERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    return true;
}

void DressUpTest::clickFigure(QPoint p)
{
    const int border = window_->BodyPic->borderWidth();
    QTest::mouseClick(window_->BodyPic, Qt::LeftButton, {}, p + QPoint(border, border));
}

void DressUpTest::itemsBehindShowAroundTheBody_data()
{
    QTest::addColumn<QByteArray>("side");
    QTest::addColumn<QStringList>("worn");
    QTest::addColumn<QStringList>("behind");
    QTest::addColumn<QStringList>("front");

    const QByteArray capeBehind = sideFile({{"Cape", {"#BEHIND#", "1"}}});
    const QByteArray bothBehind = sideFile({{"Cape", {"#BEHIND#", "1"}}, {"Wings", {"#BEHIND#", "1"}}});
    QTest::newRow("no side file: as always") << QByteArray() << QStringList{"Cape", "Belt"} << QStringList{}
                                             << QStringList{"Cape", "Belt"};
    QTest::newRow("cape behind, worn first") << capeBehind << QStringList{"Cape", "Belt"} << QStringList{"Cape"}
                                             << QStringList{"Belt"};
    QTest::newRow("cape behind, worn last") << capeBehind << QStringList{"Belt", "Cape"} << QStringList{"Cape"}
                                            << QStringList{"Belt"};
    QTest::newRow("cape behind, wings in front")
        << capeBehind << QStringList{"Wings", "Cape"} << QStringList{"Cape"} << QStringList{"Wings"};
    QTest::newRow("two behind, in worn order") << bothBehind << QStringList{"Wings", "Cape", "Belt"}
                                               << QStringList{"Wings", "Cape"} << QStringList{"Belt"};
    QTest::newRow("two behind, reversed") << bothBehind << QStringList{"Cape", "Wings"}
                                          << QStringList{"Cape", "Wings"} << QStringList{};
}

// Pixel for pixel; a click picks what shows: the item behind where the
// background lets it show, nothing where the body hides it.
void DressUpTest::itemsBehindShowAroundTheBody()
{
    QFETCH(QByteArray, side);
    QFETCH(QStringList, worn);
    QFETCH(QStringList, behind);
    QFETCH(QStringList, front);
    startWith(side);
    QVERIFY(dress(*window_, worn));
    QVERIFY(clickEntry(window_->Dressed, worn.first()));
    QCOMPARE(figure(), composed(behind, front));

    const QRgb background = bare_.pixel(0, 0);
    int around = -1, hidden = -1;
    for (int x = 0; x < kFigureWidth && (around < 0 || hidden < 0); ++x) {
        if (x >= kBeltLeft && x < kBeltLeft + kBeltWidth)
            continue;
        (bare_.pixel(x, kCapeTop) == background ? around : hidden) = x;
    }
    QVERIFY2(around >= 0 && hidden >= 0, "the cape's row crosses body and background");
    clickFigure(QPoint(around, kCapeTop));
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), QStringLiteral("Cape"));
    clickFigure(QPoint(hidden, kCapeTop));
    const QString onBody = behind.contains("Cape") ? QString() : QStringLiteral("Cape");
    const int chosen = window_->Dressed->ListIndex();
    QCOMPARE(chosen < 0 ? QString() : window_->Dressed->List(chosen), onBody);
    // The copy of the figure is the figure as shown.
    QCOMPARE(figure(), composed(behind, front));
}

void DressUpTest::behindFromTheWornMenuIsOneStep_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("mouse") << false;
    QTest::newRow("keys") << true;
}

// The worn list's menu marks the cape: the figure shows it behind, the side
// file is written; Ctrl+Z removes the file it made, Ctrl+Shift+Z makes it
// again, and the figure follows each.
void DressUpTest::behindFromTheWornMenuIsOneStep()
{
    QFETCH(bool, byKeys);
    startWith(QByteArray());
    QVERIFY(dress(*window_, {"Cape", "Belt"}));
    QVERIFY(clickEntry(window_->Dressed, "Cape"));
    QCOMPARE(figure(), composed({}, {"Cape", "Belt"}));
    QVERIFY(!folder_->exists("Projects/Default.Extras"));

    QVERIFY(chooseInMenu(window_->Dressed, "Cape", {"BehindFigure"}, byKeys));
    QCOMPARE(folder_->read("Projects/Default.Extras"), sideFile({{"Cape", {"#BEHIND#", "1"}}}));
    QCOMPARE(figure(), composed({"Cape"}, {"Belt"}));

    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!folder_->exists("Projects/Default.Extras"));
    QCOMPARE(figure(), composed({}, {"Cape", "Belt"}));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(folder_->read("Projects/Default.Extras"), sideFile({{"Cape", {"#BEHIND#", "1"}}}));
    QCOMPARE(figure(), composed({"Cape"}, {"Belt"}));

    // Unmarked again from the menu: the file keeps its first line.
    QVERIFY(chooseInMenu(window_->Dressed, "Cape", {"BehindFigure"}, byKeys));
    QCOMPARE(folder_->read("Projects/Default.Extras"), sideFile({}));
    QCOMPARE(figure(), composed({}, {"Cape", "Belt"}));
    // The other files of the project are as they were.
    QCOMPARE(folder_->read("Projects/Default.Data"), itemData());
}

// The wardrobe entry's menu gives a kind, radio-checked; the tooltip says it.
void DressUpTest::kindFromTheWardrobeMenu()
{
    startWith(QByteArray());
    QVERIFY(chooseInMenu(window_->Wardrobe, "Sun hat", {"Kind", "Kind_hat"}));
    QCOMPARE(folder_->read("Projects/Default.Extras"), sideFile({{"Sun hat", {"#KIND#", "hat"}}}));
    QVERIFY(chooseInMenu(window_->Wardrobe, "Sun hat", {"Kind", "Kind_accessory"}, true));
    QCOMPARE(folder_->read("Projects/Default.Extras"), sideFile({{"Sun hat", {"#KIND#", "accessory"}}}));
    QCOMPARE(window_->capabilities().dressUp->marking().marks().kindOf("Sun hat"), ItemKind::Accessory);

    const QList<QListWidgetItem*> found = window_->Wardrobe->findItems("Sun hat", Qt::MatchExactly);
    const QPoint at = window_->Wardrobe->visualItemRect(found.first()).center();
    QHelpEvent help(QEvent::ToolTip, at, window_->Wardrobe->viewport()->mapToGlobal(at));
    QApplication::sendEvent(window_->Wardrobe->viewport(), &help);
    const PictureTip* tip = window_->capabilities().tips->pictureTip();
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->accessibleName(), QStringLiteral("Sun hat\nKind: Accessory"));

    // Undo gives the hat its kind back.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(folder_->read("Projects/Default.Extras"), sideFile({{"Sun hat", {"#KIND#", "hat"}}}));
    QCOMPARE(window_->capabilities().dressUp->marking().marks().kindOf("Sun hat"), ItemKind::Hat);
}

void DressUpTest::kindReplacesTheWornItemOfItsKind_data()
{
    QTest::addColumn<QStringList>("worn");
    QTest::addColumn<QString>("putOn");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("a top takes the top off") << QStringList{"Boots", "Red top", "Sun hat"} << "Blue top"
                                             << QStringList{"Boots", "Sun hat", "Blue top"};
    QTest::newRow("a dress leaves the top") << QStringList{"Red top"} << "Green dress"
                                            << QStringList{"Red top", "Green dress"};
    QTest::newRow("accessories add up") << QStringList{"Necklace", "Sun hat"} << "Cape"
                                        << QStringList{"Necklace", "Sun hat", "Cape"};
    QTest::newRow("no kind adds up") << QStringList{"Scarf", "Red top"} << "Belt"
                                     << QStringList{"Scarf", "Red top", "Belt"};
}

// DressItem puts the item on in place of the worn item of its kind; one
// undo step gives the list back.
void DressUpTest::kindReplacesTheWornItemOfItsKind()
{
    QFETCH(QStringList, worn);
    QFETCH(QString, putOn);
    QFETCH(QStringList, after);
    startWith(kindsSideFile());
    QVERIFY(dress(*window_, worn));
    QCOMPARE(entries(window_->Dressed), worn);
    QVERIFY(dress(*window_, {putOn}));
    QCOMPARE(entries(window_->Dressed), after);
    // The figure shows the new list: the item put on is chosen there.
    QCOMPARE(window_->Dressed->List(window_->Dressed->ListIndex()), putOn);
    QVERIFY(window_->capabilities().wornOnShow.shown);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entries(window_->Dressed), worn);
}

// One item of each kind that has items, never one of no kind, the items
// behind first; the same seed gives the same look; Ctrl+R and the
// figure's menu; one undo step each.
void DressUpTest::randomLookTakesOneOfEachKind()
{
    startWith(kindsSideFile());
    QVERIFY(dress(*window_, {"Scarf", "Belt"}));
    window_->capabilities().dressUp->randomLook().setSeed(7);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    const QStringList look = entries(window_->Dressed);
    const ItemMarks& marks = window_->capabilities().dressUp->marking().marks();
    QStringList kinds;
    for (const QString& item : look) {
        QVERIFY2(marks.kindOf(item) != ItemKind::None, qPrintable(item));
        kinds.append(ItemKinds::keyword(marks.kindOf(item)));
    }
    QCOMPARE(sorted(kinds), QStringList({"accessory", "dress", "hat", "shoes", "top"}));
    QVERIFY(window_->capabilities().wornOnShow.shown);

    // The same seed, the same look, now from the figure's menu.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entries(window_->Dressed), QStringList({"Scarf", "Belt"}));
    window_->capabilities().dressUp->randomLook().setSeed(7);
    useMenu(window_->BodyPic, "Random look");
    QCOMPARE(entries(window_->Dressed), look);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    // Many seeds: never an item of no kind, always one of each kind, the
    // cape (behind the figure) first where it is drawn; both accessories
    // and both tops come up.
    QSet<QString> seen;
    for (quint32 seed = 0; seed < 40; ++seed) {
        window_->capabilities().dressUp->randomLook().setSeed(seed);
        QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
        const QStringList drawn = entries(window_->Dressed);
        QCOMPARE(drawn.size(), qsizetype(5));
        QVERIFY(!drawn.contains("Scarf") && !drawn.contains("Belt") && !drawn.contains("Wings"));
        if (drawn.contains("Cape"))
            QCOMPARE(drawn.first(), QStringLiteral("Cape"));
        seen.unite(QSet<QString>(drawn.cbegin(), drawn.cend()));
    }
    QCOMPARE(seen.size(), qsizetype(7));
}

void DressUpTest::randomLookWithoutKindsSaysSo()
{
    startWith(QByteArray());
    QVERIFY(dress(*window_, {"Scarf"}));
    folder_->resetBeeps();
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(entries(window_->Dressed), QStringList({"Scarf"}));
    QCOMPARE(folder_->beeps(), 1);
    QVERIFY(window_->Warnings->Caption().contains("kind"));
}

// A new name takes the marks along; Ctrl+Z gives both the name and the
// side file back, byte for byte.
void DressUpTest::marksFollowARename()
{
    startWith(kindsSideFile());
    QVERIFY(clickEntry(window_->Wardrobe, "Cape"));
    window_->Wardrobe->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window_->Wardrobe, Qt::Key_F2);
    QVERIFY(window_->ItemRename->isVisible());
    window_->ItemRename->selectAll();
    QTest::keyClicks(window_->ItemRename, "Cloak");
    QTest::keyClick(window_->ItemRename, Qt::Key_Return);
    QVERIFY(entries(window_->Wardrobe).contains("Cloak"));
    const ItemMarks& marks = window_->capabilities().dressUp->marking().marks();
    QVERIFY(marks.isBehind("Cloak"));
    QCOMPARE(marks.kindOf("Cloak"), ItemKind::Accessory);
    QVERIFY(marks.marksOf("Cape").isEmpty());
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(entries(window_->Wardrobe).contains("Cape"));
    QCOMPARE(folder_->read("Projects/Default.Extras"), kindsSideFile());
}

// Deleting an item drops its marks; Ctrl+Z brings the item and its marks
// back, byte for byte.
void DressUpTest::marksGoWithADeletedItem()
{
    startWith(kindsSideFile());
    click(window_->PlaygroundOnOff);
    QVERIFY(clickEntry(window_->Wardrobe, "Cape"));
    click(window_->DeleteSkirt);
    QVERIFY(window_->AskMe->Visible());
    click(window_->SayYes);
    QVERIFY(!entries(window_->Wardrobe).contains("Cape"));
    QVERIFY(!folder_->read("Projects/Default.Extras").contains("Cape"));
    QVERIFY(folder_->read("Projects/Default.Extras").contains("Red top"));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(entries(window_->Wardrobe).contains("Cape"));
    QCOMPARE(folder_->read("Projects/Default.Extras"), kindsSideFile());
    QCOMPARE(folder_->read("Projects/Default.Data"), itemData());
}

// A copy into another project takes the item's marks into that project's
// side file; the marks of this project stay.
void DressUpTest::marksGoWithACopy()
{
    folder_->write("Projects/Other.Project", folder_->read("Projects/Default.Project").replace("Default.Data", "Other.Data"));
    folder_->write("Projects/Other.Data", QByteArray());
    folder_->write("Projects/Other.Table", QByteArray());
    folder_->write("Projects/Other.Outfit", QByteArray());
    startWith(kindsSideFile());
    QVERIFY(chooseInMenu(window_->Wardrobe, "Cape", {"CopyToProject", "Other"}));
    QVERIFY(folder_->read("Projects/Other.Data").contains("ITEM: Cape"));
    QCOMPARE(folder_->read("Projects/Other.Extras"), sideFile({{"Cape", {"#BEHIND#", "1", "#KIND#", "accessory"}}}));
    QCOMPARE(folder_->read("Projects/Default.Extras"), kindsSideFile());
}

// An outfit's picture in the outfit list shows the cape behind the body.
void DressUpTest::outfitTipShowsItemsBehind()
{
    folder_->write("Projects/Default.Outfit", "OUTFIT: Caped\r\nCape\r\nBelt\r\n");
    startWith(sideFile({{"Cape", {"#BEHIND#", "1"}}}));
    const QList<QListWidgetItem*> found = window_->OutfitList->findItems("Caped", Qt::MatchExactly);
    QCOMPARE(found.size(), qsizetype(1));
    const QPoint at = window_->OutfitList->visualItemRect(found.first()).center();
    QHelpEvent help(QEvent::ToolTip, at, window_->OutfitList->viewport()->mapToGlobal(at));
    QApplication::sendEvent(window_->OutfitList->viewport(), &help);
    const PictureTip* tip = window_->capabilities().tips->pictureTip();
    QTRY_VERIFY(tip && tip->isVisible());
    const QImage expected = ItemLayer::fitted(composed({"Cape"}, {"Belt"}).convertToFormat(QImage::Format_ARGB32), 150);
    QCOMPARE(tip->picture().convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void DressUpTest::colourVariantIsANewItem_data()
{
    QTest::addColumn<bool>("clickColour");  // the colour clicked on the figure, or Enter's most common one
    QTest::addColumn<QPoint>("at");         // the pixel clicked, in the item
    QTest::addColumn<int>("source");
    QTest::addColumn<QColor>("target");
    QTest::addColumn<QString>("suggested");

    QTest::newRow("most common red to green")
        << false << QPoint() << Colour::rgb(200, 0, 0) << QColor(0, 160, 0) << "Shaded green";
    QTest::newRow("clicked red to blue") << true << QPoint(0, 0) << Colour::rgb(200, 0, 0) << QColor(30, 30, 220)
                                         << "Shaded blue";
    QTest::newRow("clicked black outline to grey")
        << true << QPoint(2, 0) << Colour::rgb(0, 0, 0) << QColor(128, 128, 128) << "Shaded grey";
}

// The variant's record is the original's, pixel for pixel at the same
// places, each colour as the rule makes it (untouched colours equal); the
// figure previews it while the colour is chosen; Ctrl+Z takes it away.
void DressUpTest::colourVariantIsANewItem()
{
    QFETCH(bool, clickColour);
    QFETCH(QPoint, at);
    QFETCH(int, source);
    QFETCH(QColor, target);
    QFETCH(QString, suggested);
    startWith(QByteArray());
    const ColourVariant::Rule rule(source, Colour::fromQRgb(target.rgb()), window_->ChosenKeyColour());
    QList<ItemPixel> varied = kShadedPixels;
    for (ItemPixel& p : varied)
        p.colour = rule(p.colour);
    const QByteArray variantRecord = itemRecord(suggested.toLatin1(), kShadedAt.x(), kShadedAt.y(), varied);
    QVERIFY(variantRecord != itemRecord(suggested.toLatin1(), kShadedAt.x(), kShadedAt.y(), kShadedPixels));

    QVERIFY(chooseInMenu(window_->Wardrobe, "Shaded", {"ColourVariant"}));
    QVERIFY(window_->capabilities().dressUp->colourVariants().isWaiting());
    QList<int> previewed;
    QString offered;
    whenModal<QColorDialog>([&](QColorDialog* dialog) {
        dialog->setCurrentColor(target);
        for (const ItemPixel& p : kShadedPixels)
            previewed.append(window_->BodyPic->Point(kShadedAt.x() + p.x, kShadedAt.y() + p.y));
        whenModal<QInputDialog>([&](QInputDialog* names) {
            offered = names->textValue();
            names->accept();
        });
        dialog->accept();
    });
    if (clickColour)
        clickFigure(kShadedAt + at);
    else
        QTest::keyClick(window_->BodyPic, Qt::Key_Return);
    QCOMPARE(offered, suggested);
    QList<int> expected;
    for (const ItemPixel& p : varied)
        expected.append(p.colour);
    QCOMPARE(previewed, expected);
    QCOMPARE(folder_->read("Projects/Default.Data"), itemData() + variantRecord);
    QVERIFY(entries(window_->Wardrobe).contains(suggested));
    QCOMPARE(window_->Wardrobe->List(window_->Wardrobe->ListIndex()), suggested);

    // The keys reach the window once it is active again after the dialogs.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(folder_->read("Projects/Default.Data"), itemData());
    QVERIFY(!entries(window_->Wardrobe).contains(suggested));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(folder_->read("Projects/Default.Data"), itemData() + variantRecord);
}

// Escape while the figure waits, or the colour dialog closed: no file
// changes, and the figure shows the item as stored.
void DressUpTest::colourVariantGivenUpChangesNothing()
{
    startWith(QByteArray());
    const Snapshot files = snapshot(folder_->path());
    QVERIFY(chooseInMenu(window_->Wardrobe, "Shaded", {"ColourVariant"}));
    const QImage shown = figure();
    QTest::keyClick(window_->BodyPic, Qt::Key_Escape);
    QVERIFY(!window_->capabilities().dressUp->colourVariants().isWaiting());

    QVERIFY(chooseInMenu(window_->Wardrobe, "Shaded", {"ColourVariant"}));
    whenModal<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0, 160, 0));
        dialog->reject();
    });
    QTest::keyClick(window_->BodyPic, Qt::Key_Return);
    QCOMPARE(figure(), shown);
    QVERIFY(sameFiles(snapshot(folder_->path()), files));
}

QTEST_MAIN(DressUpTest)
#include "tst_dressup.moc"

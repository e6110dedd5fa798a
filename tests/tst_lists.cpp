// The window's lists as a reader meets them: a chosen entry stays chosen
// whatever the user clicks, and the wardrobe is in a dictionary's order.
#include "TestSupport.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/ListBoxes.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// An item record of one red pixel under each name.
QByteArray storeOf(const QStringList& names)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(qRgb(255, 0, 0));
    QByteArray bytes;
    for (const QString& name : names)
        bytes += ItemFormat::record(name, 10, 50, 1, pixel, 16777215);
    return bytes;
}

// Brings the window to where the list shows with at least two entries and
// returns it, or nothing when it cannot.
using Opener = ListBox* (*)(Form1&, const DataFolderFixture&);

ListBox* wardrobe(Form1& w, const DataFolderFixture&) { return w.Wardrobe; }
ListBox* dressed(Form1& w, const DataFolderFixture&)
{
    return dress(w, entries(w.Wardrobe).mid(0, 2)) ? w.Dressed : nullptr;
}
ListBox* outfits(Form1& w, const DataFolderFixture&) { return w.OutfitList; }
ListBox* projects(Form1& w, const DataFolderFixture&)
{
    click(w.NewProject);
    return w.ProjectFileList;
}
ListBox* bodyPictures(Form1& w, const DataFolderFixture&)
{
    click(w.NewProject);
    return w.GetBodyPic;
}
ListBox* pictures(Form1& w, const DataFolderFixture& folder)
{
    click(w.AddBMPItem);
    w.Harddrive->setPath(folder.path("Samples"));
    return w.SkirtFiles;
}

}  // namespace

class ListsTest : public QObject {
    Q_OBJECT
private slots:
    void theChosenEntryStaysChosen_data();
    void theChosenEntryStaysChosen();
    void keysChooseTheFirstEntryAndTheChosenAgain_data() { theChosenEntryStaysChosen_data(); }
    void keysChooseTheFirstEntryAndTheChosenAgain();
    void sortedListsFollowTheDictionary_data();
    void sortedListsFollowTheDictionary();
    void theWardrobeListsUmlautsBesideTheirLetters();
};

void ListsTest::theChosenEntryStaysChosen_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("Wardrobe") << Opener(wardrobe);
    QTest::newRow("Dressed") << Opener(dressed);
    QTest::newRow("OutfitList") << Opener(outfits);
    QTest::newRow("ProjectFileList") << Opener(projects);
    QTest::newRow("GetBodyPic") << Opener(bodyPictures);
    QTest::newRow("SkirtFiles") << Opener(pictures);
}

// Two entries in every list: two outfits and a second project with its
// own body picture beside the default's.
static void layTwoOfEach(DataFolderFixture& folder)
{
    folder.write("Projects/Default.Outfit", crlfLines({"OUTFIT: Holiday", "Sun hat", "OUTFIT: Office", "Striped top"}));
    folder.writeBitmap("Projects/Second.bmp", QSize(200, 450), qRgb(255, 255, 255));
    folder.write("Projects/Second.Project", crlfLines({"#BODYPIC#", "Second.bmp", "#WARDROBE#", "Second.Data",
                                                       "#BODYNAME#", "Mia", "#VERSION#", "0.98 (Beta)"}));
}

// A Ctrl+click or Ctrl+Space on the chosen entry would leave the list
// without a choice while the handlers go on acting on it.
void ListsTest::theChosenEntryStaysChosen()
{
    QFETCH(Opener, open);
    DataFolderFixture folder;
    layTwoOfEach(folder);
    auto w = folder.start();
    click(w->LetsGo);
    ListBox* list = open(*w, folder);
    QVERIFY(list);
    QVERIFY(list->ListCount() >= 2);
    const QString last = list->List(list->ListCount() - 1);
    QVERIFY(clickEntry(list, last));
    const int chosen = list->ListIndex();
    QCOMPARE(list->List(chosen), last);

    const QRect entry = list->visualItemRect(list->item(chosen));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, entry.center());
    QCOMPARE(list->ListIndex(), chosen);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list->ListIndex(), chosen);
    QCOMPARE(list->selectedItems().size(), 1);

    // Another entry can still be chosen, with or without Ctrl.
    QVERIFY(clickEntry(list, list->List(0)));
    QCOMPARE(list->ListIndex(), 0);
    list->scrollToItem(list->item(chosen));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(chosen)).center());
    QCOMPARE(list->ListIndex(), chosen);
}

// Entered with nothing chosen, a list's first Down chooses its first
// entry, not the second; Enter or Space on the chosen entry chooses it
// again, so that the only outfit, or the one chosen, loads from the keys.
void ListsTest::keysChooseTheFirstEntryAndTheChosenAgain()
{
    QFETCH(Opener, open);
    DataFolderFixture folder;
    layTwoOfEach(folder);
    auto w = folder.startShown();
    QVERIFY(w);
    click(w->LetsGo);
    ListBox* list = open(*w, folder);
    QVERIFY(list);
    QVERIFY(list->ListCount() >= 2);
    list->setListIndex(-1);
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QSignalSpy clicks(list, &ListBox::Click);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->ListIndex(), 0);
    QCOMPARE(clicks.size(), 1);
    // Enter on a wardrobe entry puts the item on instead.
    const int worn = w->Dressed->ListCount();
    QTest::keyClick(list, Qt::Key_Return);
    const bool wardrobe = list == w->Wardrobe;
    QCOMPARE(clicks.size(), wardrobe ? 1 : 2);
    if (wardrobe)
        QCOMPARE(w->Dressed->ListCount(), worn + 1);
    // In the import panel Space shows the item as it will be stored.
    if (list != w->SkirtFiles) {
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(clicks.size(), wardrobe ? 2 : 3);
    }
    QCOMPARE(list->ListIndex(), 0);
}

void ListsTest::sortedListsFollowTheDictionary_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("umlauts beside their base letters")
        << QStringList{"Zebra top", "Überrock", "Ärmel", "Bluse", "Apron", "Unterhemd"}
        << QStringList{"Apron", "Ärmel", "Bluse", "Überrock", "Unterhemd", "Zebra top"};
    QTest::newRow("accents beside their base letters")
        << QStringList{"Espadrilles", "Zip", "écharpe", "Eton", "Çape", "Cardigan"}
        << QStringList{"Çape", "Cardigan", "écharpe", "Espadrilles", "Eton", "Zip"};
    QTest::newRow("letter case does not count")
        << QStringList{"belt", "Apron", "Boa", "anorak"} << QStringList{"anorak", "Apron", "belt", "Boa"};
    QTest::newRow("equal names keep the order they came in")
        << QStringList{"hat", "Coat", "HAT", "Hat"} << QStringList{"Coat", "hat", "HAT", "Hat"};
}

void ListsTest::sortedListsFollowTheDictionary()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    ListBox list;
    list.setSorted(true);
    for (const QString& name : std::as_const(added))
        list.AddItem(name);
    QCOMPARE(entries(&list), listed);
}

// Through the real window: the names come from the item data file in the
// program's code page and are listed in the reader's order.
void ListsTest::theWardrobeListsUmlautsBesideTheirLetters()
{
    DataFolderFixture folder;
    folder.write("Projects/Default.Data", storeOf({"Zylinder", "Überrock", "Ärmel", "Bluse", "Umhang", "Öljacke"}));
    auto w = folder.start();
    click(w->LetsGo);
    QCOMPARE(entries(w->Wardrobe), (QStringList{"Ärmel", "Bluse", "Öljacke", "Überrock", "Umhang", "Zylinder"}));
    QVERIFY(clickEntry(w->Wardrobe, "Überrock"));
    QCOMPARE(w->State.CurrentItemName, QStringLiteral("Überrock"));
}

QTEST_MAIN(ListsTest)
#include "tst_lists.moc"

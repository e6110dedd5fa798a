// Renaming a wardrobe item in place and copying it to another project,
// through F2, the entry's menu and the name box over the entry: the
// renamed record and the outfits that name the item byte for byte, the
// refusals with every file as it was, Ctrl+Z and Ctrl+Shift+Z, and the
// copied record and the other project's table byte for byte. The rewrites
// below the window are checked on their own first.
#include "FileActions.h"
#include "TestSupport.h"
#include "formats/dressing/OutfitFile.h"
#include "formats/picture/Colour.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"

#include <QAccessible>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

namespace {

const QByteArray kEndLine = "-------------- END ------------------";

// A record with its lines ended by end; endLine false leaves out its end line.
QByteArray record(const QByteArray& name, const QByteArray& end = "\r\n", bool endLine = true)
{
    QByteArray bytes = "ITEM: " + name + end + QByteArray(38, '-') + end + " 20 " + end + " 40 " + end + " 1 " + end +
                       QByteArray(38, '-') + end + " 255  0  0 " + end + " 16711680  1  0 " + end;
    return endLine ? bytes + kEndLine + end : bytes;
}

// The outfit file of the cases: the sun hat worn in two outfits, named by
// an outfit's heading and by a line before the first outfit, which belongs
// to none; its last line has no line end.
const QByteArray kOutfits =
    crlfLines({"Sun hat", "OUTFIT: Beach", "Sun hat", "Red shoes", "OUTFIT: Sun hat", "Striped top"}) + "Sun hat";
const QByteArray kOutfitsRenamed =
    crlfLines({"Sun hat", "OUTFIT: Beach", "Straw hat", "Red shoes", "OUTFIT: Sun hat", "Striped top"}) + "Straw hat";

// The item data file with one heading renamed: every other byte as it was.
QByteArray withHeading(QByteArray data, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = data.indexOf("ITEM: " + from + "\r\n");
    return at < 0 ? QByteArray() : data.replace(at, from.size() + 6, "ITEM: " + to);
}

// An item's record as the default item data file stores it.
QByteArray storedRecord(const QByteArray& data, const QByteArray& name)
{
    const qsizetype start = data.indexOf("ITEM: " + name + "\r\n");
    const qsizetype end = data.indexOf(kEndLine + "\r\n", start);
    return start < 0 || end < 0 ? QByteArray() : data.mid(start, end + kEndLine.size() + 2 - start);
}

QStringList entriesOf(const ListBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->ListCount(); ++i)
        entries.append(list->List(i));
    return entries;
}

std::unique_ptr<Form1> startWindow(const DataFolderFixture& folder)
{
    auto window = folder.start();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return {};
    click(window->LetsGo);
    return window;
}

// A right click on the entry that reads text; the menu that comes up.
QMenu* openMenu(Form1& w, const QString& text)
{
    const QList<QListWidgetItem*> found = w.Wardrobe->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        return nullptr;
    const QPoint at = w.Wardrobe->visualItemRect(found.first()).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, w.Wardrobe->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(w.Wardrobe->viewport(), &request);
    // A menu closed before goes once the events run; the new one is shown.
    for (QMenu* menu : w.findChildren<QMenu*>("WardrobeMenu"))
        if (menu->isVisible())
            return menu;
    return nullptr;
}

// Clicks an entry of a menu, as the user does; an entry with a submenu opens it.
void clickAction(QMenu* menu, QAction* action)
{
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Renames from as a user does: F2 on its chosen entry, or Rename in its
// menu; then the new name typed over the old one.
bool startRename(Form1& w, const QString& from, bool byMenu)
{
    if (w.Wardrobe->List(w.Wardrobe->ListIndex()) != from)
        HELPER_VERIFY(clickEntry(w.Wardrobe, from));
    if (byMenu) {
        QMenu* menu = openMenu(w, from);
        HELPER_VERIFY(menu);
        clickAction(menu, menu->findChild<QAction*>("Rename"));
        HELPER_VERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    } else {
        w.Wardrobe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.Wardrobe, Qt::Key_F2);
    }
    HELPER_VERIFY(w.ItemRename->isVisible());
    HELPER_VERIFY(QTest::qWaitFor([&w] { return w.ItemRename->hasFocus(); }));
    return true;
}

void typeName(Form1& w, const QString& name)
{
    if (name.isEmpty())
        QTest::keyClick(w.ItemRename, Qt::Key_Backspace);  // the whole name is selected
    else
        QTest::keyClicks(w.ItemRename, name);
}

// F2 on from, to typed, Enter.
bool renameTo(Form1& w, const QString& from, const QString& to)
{
    HELPER_VERIFY(startRename(w, from, false));
    typeName(w, to);
    QTest::keyClick(w.ItemRename, Qt::Key_Return);
    return true;
}

void undoKey(Form1& w)
{
    w.BodyPic->setFocus();
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
}

void redoKey(Form1& w)
{
    w.BodyPic->setFocus();
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

QString message(const Form1& w, int number, const QString& item, const QString& project = QString())
{
    return w.messages().addedText(number).replace("#PROJECT#", project).replace("#NAME#", item);
}

// A second project, Bea, whose project file names its item data file.
void addBea(const DataFolderFixture& folder, const QByteArray& wardrobe = "Bea.Data")
{
    folder.write("Projects/Bea.Project", crlfLines({"#BODYPIC#", "Default.bmp", "#WARDROBE#", wardrobe, "#BODYNAME#",
                                                    "Bea", "#VERSION#", "0.98 (Beta)"}));
}

}  // namespace

class RenamingTest : public QObject {
    Q_OBJECT
private slots:
    void renamedHeadingAloneChanges_data();
    void renamedHeadingAloneChanges();
    void recordTakenAsStored_data();
    void recordTakenAsStored();

    void renameThroughTheWindow_data();
    void renameThroughTheWindow();
    void refusedNamesChangeNothing_data();
    void refusedNamesChangeNothing();
    void sameNameOrEscapeChangesNothing_data();
    void sameNameOrEscapeChangesNothing();
    void wornEntryOfNoItemPaintsOnceNamed();
    void modeButtonKeepsTheNameTyped_data();
    void modeButtonKeepsTheNameTyped();
    void escapeTakesTheRenamingsMessage();
    void anotherWindowOnlyInterrupts();
    void boxFollowsItsRowAsTheListScrolls();
    void updateItemKeepsItsState_data();
    void updateItemKeepsItsState();
    void undoAndRedoByteForByte();
    void undoRefusedOverAChangedFile_data();
    void undoRefusedOverAChangedFile();

    void menuOffersTheOtherProjects();
    void copiedRecordAndTableByteForByte_data();
    void copiedRecordAndTableByteForByte();
    void copyRefused_data();
    void copyRefused();
};

// ---- The rewrites

void RenamingTest::renamedHeadingAloneChanges_data()
{
    QTest::addColumn<bool>("outfits");  // the outfit file's rewrite, else the item data file's
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray lines = record("Skirt") + record("Hat") + record("Belt");
    QTest::newRow("an item among others")
        << false << lines << record("Skirt") + record("Straw hat") + record("Belt");
    QTest::newRow("lines ended by a line feed alone, or a carriage return alone")
        << false << record("Skirt", "\n") + record("Hat", "\r") << record("Skirt", "\n") + record("Straw hat", "\r");
    QTest::newRow("a heading on the last line, without its end")
        << false << record("Skirt") + "ITEM: Hat" << record("Skirt") + "ITEM: Straw hat";
    QTest::newRow("two records of the name, each renamed")
        << false << record("Hat") + record("Skirt") + record("Hat") << record("Straw hat") + record("Skirt") + record("Straw hat");
    QTest::newRow("a heading in other letters, or with a blank more, stays")
        << false << record("hat") + record("Hat ") << record("hat") + record("Hat ");
    // The reader takes a line no longer than a megabyte; this one goes on as it is.
    const QByteArray damaged = QByteArray(3 << 20, 'x') + "\r\n";
    QTest::newRow("a damaged line of megabytes") << false << damaged + record("Hat") << damaged + record("Straw hat");

    QTest::newRow("outfit entries, not the headings or lines before the first outfit")
        << true << QByteArray(kOutfits).replace("Sun hat", "Hat") << QByteArray(kOutfitsRenamed).replace("Sun hat", "Hat");
    QTest::newRow("outfit entries in other letters stay")
        << true << crlfLines({"OUTFIT: A", "hat", "HAT", "Hat"}) << crlfLines({"OUTFIT: A", "hat", "HAT", "Straw hat"});
}

// Only the lines naming the item change, to the new name, with their own
// line ends; every other byte stays.
void RenamingTest::renamedHeadingAloneChanges()
{
    QFETCH(bool, outfits);
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, expected);
    QByteArray written;
    QBuffer in(&old), out(&written);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(outfits ? OutfitFile::copyRenamed(in, out, "Hat", "Straw hat")
                    : ItemRewrite::copyRenamed(in, out, "ITEM: Hat", "ITEM: Straw hat"));
    QVERIFY(written == expected);
}

// The record copied to another project: its lines as they stand, each
// ended by CR LF as the program writes a record.
void RenamingTest::recordTakenAsStored_data()
{
    QTest::addColumn<QByteArray>("before");  // the lines before the record
    QTest::addColumn<QByteArray>("wanted");  // the record
    QTest::addColumn<QByteArray>("after");   // the lines after it
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("copied");  // the record as copied: its lines ended by CR LF

    QTest::newRow("a record among others") << record("Skirt") << record("Hat") << record("Belt") << true << record("Hat");
    QTest::newRow("the last record, its end line without a line end")
        << record("Skirt") << record("Hat").chopped(2) << QByteArray() << true << record("Hat");
    QTest::newRow("lines ended by a line feed alone")
        << record("Skirt", "\n") << record("Hat", "\n") << QByteArray() << true << record("Hat");
    QTest::newRow("lines ended by a carriage return alone")
        << record("Skirt", "\r") << record("Hat", "\r") << record("Belt", "\r") << true << record("Hat");
    QTest::newRow("a line feed alone, the last line without its end")
        << QByteArray() << record("Hat", "\n").chopped(1) << QByteArray() << true << record("Hat");
    QTest::newRow("a record without its end line, up to the next heading")
        << QByteArray() << record("Hat", "\r\n", false) << record("Belt") << true << record("Hat", "\r\n", false);
    QTest::newRow("a record without its end line, to the end of the file")
        << record("Skirt") << record("Hat", "\r\n", false) << QByteArray() << true << record("Hat", "\r\n", false);
    QTest::newRow("another line where the record should begin")
        << record("Skirt") << QByteArray() << record("Belt") << false << QByteArray();
}

void RenamingTest::recordTakenAsStored()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, wanted);
    QFETCH(QByteArray, after);
    QFETCH(bool, found);
    QFETCH(QByteArray, copied);
    QByteArray data = before + wanted + after;
    QByteArray taken;
    QBuffer in(&data), out(&taken);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(in.seek(before.size()));
    QCOMPARE(ItemRewrite::copyRecord(in, out, "ITEM: Hat"), found);
    if (found)
        QCOMPARE(taken, copied);
}

// ---- Renaming in the window

void RenamingTest::renameThroughTheWindow_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("byClickElsewhere");  // else Enter
    QTest::addColumn<QString>("name");
    QTest::newRow("F2 and Enter") << false << false << "Straw hat";
    QTest::newRow("the menu and Enter") << true << false << "Straw hat";
    QTest::newRow("F2 and a click elsewhere") << false << true << "Straw hat";
    QTest::newRow("only the letters' case") << false << false << "Sun Hat";
}

// The heading alone changes in the item data file, the table follows it,
// and so do the outfits, the worn entries and the chosen entry; the
// dressed figure shows what it showed.
void RenamingTest::renameThroughTheWindow()
{
    QFETCH(bool, byMenu);
    QFETCH(bool, byClickElsewhere);
    QFETCH(QString, name);
    DataFolderFixture folder;
    folder.write("Projects/Default.Outfit", kOutfits);
    const QByteArray data = folder.read("Projects/Default.Data");
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QImage alone;
    for (const char* item : {"Red shoes", "Sun hat"}) {
        QVERIFY(clickEntry(w.Wardrobe, item));
        alone = w.BodyPic->surface().copy();
        click(w.DressItem);
    }
    QVERIFY(clickEntry(w.Dressed, "Red shoes"));
    const QImage dressed = w.BodyPic->surface().copy();
    folder.resetBeeps();

    QVERIFY(startRename(w, "Sun hat", byMenu));
    // Over the entry's row, the name selected, ready to be typed over.
    const QListWidgetItem* entry = w.Wardrobe->item(w.Wardrobe->ListIndex());
    const QRect row = w.Wardrobe->visualItemRect(entry);
    QCOMPARE(w.ItemRename->geometry(), QRect(w.Wardrobe->viewport()->mapTo(&w, row.topLeft()), row.size()));
    QCOMPARE(w.ItemRename->selectedText(), QString("Sun hat"));
    QCOMPARE(w.capabilities().renamer->renamedItem(), QString("Sun hat"));
    typeName(w, name);
    if (byClickElsewhere)
        click(w.NameOfOutfit);
    else
        QTest::keyClick(w.ItemRename, Qt::Key_Return);

    QVERIFY(!w.ItemRename->isVisible());
    QCOMPARE(w.ItemRename->Text(), QString("*Dummy*"));
    const QByteArray renamed = withHeading(data, "Sun hat", name.toLatin1());
    QVERIFY(!renamed.isEmpty());
    QVERIFY(folder.read("Projects/Default.Data") == renamed);
    QCOMPARE(folder.read("Projects/Default.Table"), itemTableFor(renamed));
    QCOMPARE(folder.read("Projects/Default.Outfit"), QByteArray(kOutfitsRenamed).replace("Straw hat", name.toLatin1()));
    QStringList listed = entriesOf(w.Wardrobe), names = itemNames(renamed);
    listed.sort(Qt::CaseInsensitive);
    names.sort(Qt::CaseInsensitive);
    QCOMPARE(listed, names);
    QVERIFY(names.contains(name));
    QCOMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), name);
    QCOMPARE(entriesOf(w.Dressed), QStringList({"Red shoes", name}));
    QCOMPARE(w.BodyPic->surface(), dressed);
    QCOMPARE(w.Warnings->Caption(), message(w, Form1::MsgItemRenamed, name));
    QCOMPARE(folder.beeps(), 0);
    QCOMPARE(w.capabilities().history->stack()->count(), 1);
    // The item is chosen and painted under its new name.
    QVERIFY(clickEntry(w.Wardrobe, name));
    QVERIFY(w.DressItem->ToolTipText().startsWith(name + " "));
    QCOMPARE(w.BodyPic->surface(), alone);
}

void RenamingTest::refusedNamesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    QTest::newRow("no name") << "" << int(Form1::MsgItemWithoutNewName);
    QTest::newRow("another item's, in other letters") << "RED SHOES" << int(Form1::MsgItemExists);
    QTest::newRow("beginning like an outfit's heading") << "OUTFIT: Hat" << int(Form1::MsgNameLikeOutfit);
    QTest::newRow("26 characters") << "A hat with a very wide rim" << int(Form1::MsgItemNameTooLong);
}

// A refused name is told with a beep; the box stays, red, for another
// name, and no file changes.
void RenamingTest::refusedNamesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(int, message);
    DataFolderFixture folder;
    folder.write("Projects/Default.Outfit", kOutfits);
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    const Snapshot files = snapshot(folder.path());
    QVERIFY(startRename(w, "Sun hat", false));
    folder.resetBeeps();
    // The box takes no more than 25 characters (tst_import); a longer name
    // set by code is still refused.
    const bool tooLong = name.size() > Form1::kMaxItemName;
    const auto enter = [&w, &name, tooLong] {
        if (tooLong)
            w.ItemRename->setText(name);
        else
            typeName(w, name);
    };
    enter();
    QTest::keyClick(w.ItemRename, Qt::Key_Return);

    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(message));
    QCOMPARE(folder.beeps(), 1);
    QVERIFY(w.ItemRename->isVisible());
    if (tooLong) {
        // The box holds no such name to give; Enter takes it nowhere.
        QVERIFY(snapshot(folder.path()) == files);
        QCOMPARE(w.capabilities().history->stack()->count(), 0);
        return;
    }
    QCOMPARE(w.ItemRename->BackColor(), Form1::kRefusedNameColour);
    QCOMPARE(w.ItemRename->selectedText(), name);
    QVERIFY(snapshot(folder.path()) == files);
    QCOMPARE(w.capabilities().history->stack()->count(), 0);
    // Typing turns the box white again; a click elsewhere with the name
    // still refused closes it, and still nothing changes.
    QTest::keyClicks(w.ItemRename, name.isEmpty() ? " " : name);
    QCOMPARE(w.ItemRename->BackColor(), Colour::White);
    if (name.isEmpty())
        QTest::keyClick(w.ItemRename, Qt::Key_Backspace);
    click(w.NameOfOutfit);
    QVERIFY(!w.ItemRename->isVisible());
    QCOMPARE(folder.beeps(), 2);
    QVERIFY(snapshot(folder.path()) == files);
    QVERIFY(w.Wardrobe->findItems("Sun hat", Qt::MatchExactly).size() == 1);
}

void RenamingTest::sameNameOrEscapeChangesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::newRow("the same name, Enter") << "Sun hat" << int(Qt::Key_Return);
    QTest::newRow("a new name, Escape") << "Straw hat" << int(Qt::Key_Escape);
}

void RenamingTest::sameNameOrEscapeChangesNothing()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    DataFolderFixture folder;
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    const Snapshot files = snapshot(folder.path());
    const QFont designFont = w.ItemRename->font();
    QVERIFY(startRename(w, "Sun hat", false));
    // Edited in the entry's letters, where the entry stands.
    QCOMPARE(w.ItemRename->font(), w.Wardrobe->font());
    folder.resetBeeps();
    typeName(w, typed);
    QTest::keyClick(w.ItemRename, Qt::Key(key));
    QVERIFY(!w.ItemRename->isVisible());
    QCOMPARE(w.ItemRename->Text(), QString("*Dummy*"));
    QCOMPARE(w.ItemRename->font(), designFont);
    QVERIFY(w.Wardrobe->hasFocus());
    QCOMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), QString("Sun hat"));
    QCOMPARE(w.Warnings->Caption(), QString());
    QCOMPARE(folder.beeps(), 0);
    QVERIFY(snapshot(folder.path()) == files);
    QCOMPARE(w.capabilities().history->stack()->count(), 0);
}

// A mode button pressed while a name is typed keeps it, as a click on any
// other control does, and its panel then comes up; a refused name is told.
void RenamingTest::modeButtonKeepsTheNameTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed");  // the wardrobe afterwards, where the renamed entry stands
    QTest::newRow("projects") << "NewProject" << "Straw hat" << "Straw hat";
    QTest::newRow("import") << "AddBMPItem" << "Straw hat" << "Straw hat";
    QTest::newRow("playground") << "PlaygroundOnOff" << "Straw hat" << "Straw hat";
    QTest::newRow("a refused name is told") << "NewProject" << "Red shoes" << "Sun hat";
}

void RenamingTest::modeButtonKeepsTheNameTyped()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    DataFolderFixture folder;
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(startRename(w, "Sun hat", false));
    typeName(w, typed);
    click(w.control(button));
    QVERIFY(!w.ItemRename->isVisible());
    QCOMPARE(w.capabilities().renamer->renamedItem(), QString());
    QVERIFY(entries(w.Wardrobe).contains(listed));
    const QByteArray data = folder.read("Projects/Default.Data");
    QVERIFY(data.contains("ITEM: " + listed.toLatin1() + "\r\n"));
    if (listed != typed)
        QCOMPARE(w.Warnings->Caption(), w.State.Texts[Form1::MsgItemExists]);
    else
        QVERIFY(!data.contains("ITEM: Sun hat\r\n"));
}

// Escape out of a renaming takes its message with it.
void RenamingTest::escapeTakesTheRenamingsMessage()
{
    DataFolderFixture folder;
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(startRename(w, "Sun hat", false));
    typeName(w, "Red shoes");
    QTest::keyClick(w.ItemRename, Qt::Key_Return);
    QVERIFY(w.ItemRename->isVisible());
    QVERIFY(!w.Warnings->Caption().isEmpty());
    QTest::keyClick(w.ItemRename, Qt::Key_Escape);
    QVERIFY(!w.ItemRename->isVisible());
    QCOMPARE(w.Warnings->Caption(), QString());
    QCOMPARE(w.Warnings->ToolTipText(), QString());
}

// A worn entry whose item was gone paints nothing; an item given its name
// shows on the dressed figure at once.
void RenamingTest::wornEntryOfNoItemPaintsOnceNamed()
{
    DataFolderFixture folder;
    folder.write("Projects/Default.Outfit", crlfLines({"OUTFIT: Walk", "Red shoes", "Beanie"}));
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    QVERIFY(clickEntry(w.OutfitList, "Walk"));
    const QImage shoesAlone = w.BodyPic->surface().copy();
    QVERIFY(renameTo(w, "Sun hat", "Beanie"));
    const QImage renamed = w.BodyPic->surface().copy();
    QVERIFY(renamed != shoesAlone);
    QVERIFY(clickEntry(w.OutfitList, "Walk"));  // the outfit put on again, painted afresh
    QCOMPARE(renamed, w.BodyPic->surface());
    QCOMPARE(entriesOf(w.Dressed), QStringList({"Red shoes", "Beanie"}));
}

// The box waits while another window is in front, and takes the name
// typed once the window is back.
void RenamingTest::anotherWindowOnlyInterrupts()
{
    DataFolderFixture folder;
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    const QByteArray data = folder.read("Projects/Default.Data");
    QVERIFY(startRename(w, "Sun hat", false));
    typeName(w, "Straw");
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(w.ItemRename->isVisible());
    QCOMPARE(w.capabilities().renamer->renamedItem(), QString("Sun hat"));
    QVERIFY(folder.read("Projects/Default.Data") == data);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(w.ItemRename->hasFocus());
    QTest::keyClicks(w.ItemRename, " hat");
    QTest::keyClick(w.ItemRename, Qt::Key_Return);
    QVERIFY(folder.read("Projects/Default.Data") == withHeading(data, "Sun hat", "Straw hat"));
}

// In a wardrobe longer than the list, the box moves with its row; once
// the row is scrolled out of sight the name typed is kept, as a click
// elsewhere keeps it.
void RenamingTest::boxFollowsItsRowAsTheListScrolls()
{
    DataFolderFixture folder;
    QByteArray data = folder.read("Projects/Default.Data");
    for (const char* name : {"Apron", "Beret", "Cape", "Dungarees", "Earmuffs", "Fleece"})
        data += record(name);
    folder.write("Projects/Default.Data", data);
    folder.write("Projects/Default.Table", itemTableFor(data));
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QScrollBar* scroll = w.Wardrobe->verticalScrollBar();
    QVERIFY(scroll->maximum() >= 2);
    QVERIFY(startRename(w, "Beret", false));
    typeName(w, "Bonnet");
    const int top = w.ItemRename->y();
    scroll->setValue(scroll->value() + 1);
    QVERIFY(w.ItemRename->isVisible());
    QVERIFY(w.ItemRename->y() < top);
    QVERIFY(folder.read("Projects/Default.Data") == data);
    scroll->setValue(scroll->maximum());
    QVERIFY(!w.ItemRename->isVisible());
    QVERIFY(folder.read("Projects/Default.Data") == withHeading(data, "Beret", "Bonnet"));
    QCOMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), QString("Bonnet"));
}

void RenamingTest::updateItemKeepsItsState_data()
{
    QTest::addColumn<bool>("nudged");
    QTest::newRow("nothing nudged: off") << false;
    QTest::newRow("a nudge not stored yet: on") << true;
}

// The box's change handler turns UpdateItem on for a name typed; while it
// renames in place the button keeps what it showed, and a nudge not stored
// stays with the item under its new name.
void RenamingTest::updateItemKeepsItsState()
{
    QFETCH(bool, nudged);
    DataFolderFixture folder;
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    if (nudged)
        click(w.Picture2);
    QCOMPARE(w.UpdateItem->isEnabled(), nudged);
    QVERIFY(startRename(w, "Sun hat", false));
    QCOMPARE(w.UpdateItem->isEnabled(), nudged);
    typeName(w, "Straw");
    QCOMPARE(w.UpdateItem->isEnabled(), nudged);
    QTest::keyClick(w.ItemRename, Qt::Key_Escape);
    QCOMPARE(w.UpdateItem->isEnabled(), nudged);

    QVERIFY(renameTo(w, "Sun hat", "Straw hat"));
    QCOMPARE(w.UpdateItem->isEnabled(), nudged);
    QCOMPARE(w.State.ItemShiftX, nudged ? 1 : 0);
    if (nudged) {
        const QByteArray data = folder.read("Projects/Default.Data");
        click(w.UpdateItem);
        QVERIFY(folder.read("Projects/Default.Data") != data);
        QVERIFY(folder.read("Projects/Default.Data").contains("ITEM: Straw hat\r\n" + QByteArray(38, '-') + "\r\n 35 \r\n"));
    }
}

// Ctrl+Z gives the old name back, both files byte for byte, with the worn
// entries and the chosen entry; Ctrl+Shift+Z the new name.
void RenamingTest::undoAndRedoByteForByte()
{
    DataFolderFixture folder;
    folder.write("Projects/Default.Outfit", kOutfits);
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    click(w.DressItem);
    const Snapshot files = snapshot(folder.path());
    const QStringList wardrobe = entriesOf(w.Wardrobe);
    QVERIFY(renameTo(w, "Sun hat", "Straw hat"));
    const Snapshot renamed = snapshot(folder.path());
    const QStringList wardrobeRenamed = entriesOf(w.Wardrobe);
    QVERIFY(renamed != files);

    for (int round = 0; round < 2; ++round) {
        undoKey(w);
        QVERIFY(snapshot(folder.path()) == files);
        QCOMPARE(entriesOf(w.Wardrobe), wardrobe);
        QCOMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), QString("Sun hat"));
        QCOMPARE(entriesOf(w.Dressed), QStringList{"Sun hat"});
        QCOMPARE(w.Warnings->Caption(), QString());
        redoKey(w);
        QVERIFY(snapshot(folder.path()) == renamed);
        QCOMPARE(entriesOf(w.Wardrobe), wardrobeRenamed);
        QCOMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), QString("Straw hat"));
        QCOMPARE(entriesOf(w.Dressed), QStringList{"Straw hat"});
        QCOMPARE(w.Warnings->Caption(), message(w, Form1::MsgItemRenamed, "Straw hat"));
    }
    QCOMPARE(w.capabilities().history->stack()->count(), 1);
}

void RenamingTest::undoRefusedOverAChangedFile_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("redo");  // the key refused is the redo after an undo
    QTest::newRow("the item data file") << "Projects/Default.Data" << false;
    QTest::newRow("the outfit file") << "Projects/Default.Outfit" << false;
    QTest::newRow("the item data file, before the redo") << "Projects/Default.Data" << true;
    QTest::newRow("the outfit file, before the redo") << "Projects/Default.Outfit" << true;
}

// A file changed meanwhile outside the program is left as it is, and so is
// the other one: the message says so and the history stays.
void RenamingTest::undoRefusedOverAChangedFile()
{
    QFETCH(QString, changed);
    QFETCH(bool, redo);
    DataFolderFixture folder;
    folder.write("Projects/Default.Outfit", kOutfits);
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(renameTo(w, "Sun hat", "Straw hat"));
    if (redo)
        undoKey(w);
    QByteArray bytes = folder.read(changed);
    bytes.back() = '#';  // its size kept
    folder.write(changed, bytes);
    const Snapshot files = snapshot(folder.path());
    const QStringList wardrobe = entriesOf(w.Wardrobe);
    const int index = w.capabilities().history->stack()->index();
    folder.resetBeeps();

    redo ? redoKey(w) : undoKey(w);
    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(Form1::MsgChangedSince));
    QVERIFY(w.Warnings->ToolTipText().endsWith(changed));
    QCOMPARE(folder.beeps(), 1);
    QVERIFY(snapshot(folder.path()) == files);
    QCOMPARE(entriesOf(w.Wardrobe), wardrobe);
    QCOMPARE(w.capabilities().history->stack()->index(), index);
}

// ---- The entry's menu and copying to another project

void RenamingTest::menuOffersTheOtherProjects()
{
    DataFolderFixture folder;
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    // The right click chooses and shows the entry under the pointer.
    QMenu* menu = openMenu(w, "Red shoes");
    QVERIFY(menu);
    QCOMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), QString("Red shoes"));
    QCOMPARE(w.State.ItemToUpdate, QString("Red shoes"));
    QCOMPARE(menu->accessibleName(), message(w, Form1::TextItemMenu, "Red shoes"));
    QAction* rename = menu->findChild<QAction*>("Rename");
    QVERIFY(rename);
    QCOMPARE(rename->text(), w.messages().addedText(Form1::TextRename));
    QMenu* projects = menu->findChild<QMenu*>("CopyToProject");
    QVERIFY(projects);
    QCOMPARE(projects->title(), w.messages().addedText(Form1::TextCopyToProject));
    // None but the current project: nothing to copy to.
    QVERIFY(!projects->menuAction()->isEnabled());
    menu->close();

    // The menu key brings up the chosen entry's menu.
    w.Wardrobe->setFocus();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), w.Wardrobe->mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(w.Wardrobe, &key);
    menu = nullptr;
    for (QMenu* shown : w.findChildren<QMenu*>("WardrobeMenu"))
        menu = shown->isVisible() ? shown : menu;
    QVERIFY(menu);
    QCOMPARE(menu->accessibleName(), message(w, Form1::TextItemMenu, "Red shoes"));
    menu->close();

    FileActions::addAnna(folder);
    addBea(folder);
    menu = openMenu(w, "Red shoes");
    QVERIFY(menu);
    projects = menu->findChild<QMenu*>("CopyToProject");
    QVERIFY(projects->menuAction()->isEnabled());
    QStringList offered;
    for (const QAction* action : projects->actions())
        offered.append(action->text());
    QCOMPARE(offered, QStringList({"Anna", "Bea"}));
    menu->close();

    // From Anna's project, the default one is offered instead.
    click(w.NewProject);
    QVERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    QCOMPARE(w.capabilities().itemCopy->otherProjects(), QStringList({"Bea.Project", "Default.Project"}));
}

void RenamingTest::copiedRecordAndTableByteForByte_data()
{
    QTest::addColumn<QByteArray>("wardrobe");      // Bea's "#WARDROBE#"
    QTest::addColumn<bool>("there");               // the item data file is there
    QTest::addColumn<QByteArray>("old");           // and holds this
    QTest::addColumn<QByteArray>("lineEnd");       // what goes before the record
    QTest::newRow("an empty wardrobe") << QByteArray("Bea.Data") << true << QByteArray() << QByteArray();
    QTest::newRow("a wardrobe file not there yet") << QByteArray("Bea.Data") << false << QByteArray() << QByteArray();
    QTest::newRow("a wardrobe whose last line has no end")
        << QByteArray("Bea.Data") << true << record("Skirt").chopped(2) << QByteArray("\r\n");
    QTest::newRow("a wardrobe of another name, lines ended by a line feed")
        << QByteArray("Clothes of Bea.data") << true << record("Skirt", "\n") << QByteArray();
}

// The item's record goes at the end of the other project's item data
// file byte for byte as stored here, and that project's table is made from
// the file; nothing of the current project changes.
void RenamingTest::copiedRecordAndTableByteForByte()
{
    QFETCH(QByteArray, wardrobe);
    QFETCH(bool, there);
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, lineEnd);
    DataFolderFixture folder;
    addBea(folder, wardrobe);
    if (there)
        folder.write("Projects/" + wardrobe, old);
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    Snapshot mine = snapshot(folder.path());
    folder.resetBeeps();

    QMenu* menu = openMenu(w, "Sun hat");
    QVERIFY(menu);
    auto* projects = menu->findChild<QMenu*>("CopyToProject");
    clickAction(menu, projects->menuAction());
    QTRY_VERIFY(projects->isVisible());
    clickAction(projects, actionNamed(projects, "Bea"));
    QTRY_VERIFY(!menu->isVisible());

    const QByteArray copied = old + lineEnd + storedRecord(folder.read("Projects/Default.Data"), "Sun hat");
    QVERIFY(folder.read("Projects/" + wardrobe) == copied);
    QCOMPARE(folder.read("Projects/Bea.Table"), itemTableFor(copied));
    QCOMPARE(w.Warnings->Caption(), message(w, Form1::MsgItemCopied, "Sun hat", "Bea"));
    QCOMPARE(folder.beeps(), 0);
    Snapshot now = snapshot(folder.path());
    for (const QString& bea : {QString("Projects/Bea.Table"), QString("Projects/" + wardrobe)}) {
        mine.remove(bea);
        now.remove(bea);
    }
    QVERIFY(now == mine);
}

void RenamingTest::copyRefused_data()
{
    QTest::addColumn<QByteArray>("wardrobe");  // Bea's "#WARDROBE#", none when empty
    QTest::addColumn<QByteArray>("old");       // Bea's item data file; a folder where "<folder>"
    QTest::addColumn<int>("message");
    QTest::newRow("an item of that name there, in other letters")
        << QByteArray("Bea.Data") << record("Skirt") + record("SUN HAT") << int(Form1::MsgItemInProjectAlready);
    QTest::newRow("the item data file named by a path")
        << QByteArray("../Default.Data") << QByteArray() << int(Form1::MsgNotAPlainName);
    QTest::newRow("no item data file named") << QByteArray() << QByteArray() << int(Form1::MsgProjectFilesUnusable);
    QTest::newRow("a folder in place of the item data file")
        << QByteArray("Bea.Data") << QByteArray("<folder>") << int(Form1::MsgProjectFilesUnusable);
}

// A copy refused beeps and says why; no file changes.
void RenamingTest::copyRefused()
{
    QFETCH(QByteArray, wardrobe);
    QFETCH(QByteArray, old);
    QFETCH(int, message);
    DataFolderFixture folder;
    if (wardrobe.isEmpty())
        folder.write("Projects/Bea.Project", crlfLines({"#BODYPIC#", "Default.bmp", "#BODYNAME#", "Bea"}));
    else
        addBea(folder, wardrobe);
    if (old == "<folder>")
        QVERIFY(QDir().mkpath(folder.path("Projects/Bea.Data")));
    else if (!old.isEmpty())
        folder.write("Projects/Bea.Data", old);
    auto window = startWindow(folder);
    QVERIFY(window);
    Form1& w = *window;
    QVERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    const Snapshot files = snapshot(folder.path());
    folder.resetBeeps();

    w.capabilities().itemCopy->copyToProject("Bea.Project");
    QCOMPARE(folder.beeps(), 1);
    QCOMPARE(w.Warnings->Caption(), ::message(w, message, "Sun hat", "Bea"));
    QVERIFY(snapshot(folder.path()) == files);
}

QTEST_MAIN(RenamingTest)
#include "tst_renaming.moc"

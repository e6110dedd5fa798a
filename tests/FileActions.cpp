/*
 * Builds the table of file-changing actions that the fault, kill and power-cut tests replay, and
 * checks that after an interruption every file is either as it was before or as the action leaves
 * it. Each action is the fixture files to lay down, the handlers that bring the window to the
 * moment before it, the action, and an optional retry. Most handlers are lists of control names
 * that clickThrough turns into clicks. The table is built once, on the first call to actions().
 */
#include "FileActions.h"
#include "formats/share/ProjectShare.h"
#include "window/dressing/DressUp.h"

#include <QBuffer>
#include <QFileInfo>

#include <QMimeData>
#include <QtTest>

namespace FileActions {

// The four files of the second project, which the project delete actions must remove all together
// or leave all in place.
const QStringList kAnnaFiles = {"Projects/Anna.Project", "Projects/Anna.Data", "Projects/Anna.Table",
                                "Projects/Anna.Outfit"};
void addAnna(const DataFolderFixture& folder)
{
    // The project file names the default body picture and its own data file, so this project
    // differs from the default in its name and its outfit.
    folder.write("Projects/Anna.Project", crlfLines({"#BODYPIC#", "Default.bmp", "#WARDROBE#", "Anna.Data",
                                                     "#BODYNAME#", "Anna", "#VERSION#", "0.98 (Beta)"}));
    // The data and the table are both copied from the default, so the table's line numbers still
    // match the data.
    folder.write("Projects/Anna.Data", folder.read("Projects/Default.Data"));
    folder.write("Projects/Anna.Table", folder.read("Projects/Default.Table"));
    folder.write("Projects/Anna.Outfit", crlfLines({"OUTFIT: Walk", "Sun hat"}));
}

static void addOutfits(const DataFolderFixture& folder)
{
    // Two outfits: the outfit delete actions remove the first, so the file still holds the second
    // afterwards.
    folder.write("Projects/Default.Outfit",
                 crlfLines({"OUTFIT: Holiday", "Sun hat", "Summer dress", "OUTFIT: Office", "Striped top"}));
}

static void addAnnaAndTrash(const DataFolderFixture& folder)
{
    // Creates the data home under the fixture's home that the trash lives in, so that deletion
    // finds a trash.
    addAnna(folder);
    folder.makeTrash();
}

// Clicks through the window: each step names a control, or a list and the
// entry to click in it ("Wardrobe: Sun hat").
static bool clickThrough(Form1& w, const QStringList& steps)
{
    for (const QString& step : steps) {
        // The text before the first ": " names the control, so "Wardrobe: Sun hat" gives Wardrobe.
        // A step without the separator yields the whole step here and an empty entry below.
        QWidget* control = w.control(step.section(QLatin1String(": "), 0, 0));
        // A missing control stops the steps and returns false, with the step's text logged.
        HELPER_VERIFY2(control, qPrintable(step));
        // Section 1 with no end takes everything after the first separator, so an entry may itself
        // contain ": ".
        const QString entry = step.section(QLatin1String(": "), 1);
        if (entry.isEmpty()) {
            click(control);
            continue;
        }
        auto* list = qobject_cast<ListBox*>(control);
        // Only a list box takes an entry. clickEntry needs exactly one exact match, and the click
        // must select it.
        HELPER_VERIFY2(list && clickEntry(list, entry), qPrintable(step));
    }
    return true;
}

static Handler clicks(const QStringList& steps)
{
    // The steps are captured by value, so the handler keeps working after the list it was built
    // from is gone.
    return [steps](Form1& w) { return clickThrough(w, steps); };
}

// The keys reach the window's shortcuts only while it is the active
// window, and go to the window, not to a text box's own undo.
static bool pressOnWindow(Form1& w, Qt::KeyboardModifiers modifiers)
{
    // The window is shown and activated only when it is not active yet, and the wait makes sure
    // the keys are sent after it becomes active.
    if (!w.isActiveWindow()) {
        w.show();
        w.activateWindow();
        HELPER_VERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Focus on the picture, not on a text box, keeps Ctrl+Z away from the text box's own undo.
    w.BodyPic->setFocus();
    QTest::keyClick(&w, Qt::Key_Z, modifiers);
    return true;
}

// Undo is Ctrl+Z and redo is Ctrl+Shift+Z, both pressed on the window.
static bool undo(Form1& w) { return pressOnWindow(w, Qt::ControlModifier); }
static bool redo(Form1& w) { return pressOnWindow(w, Qt::ControlModifier | Qt::ShiftModifier); }

// Opens the main panel, selects the sun hat, asks to delete it and confirms. The undo and redo
// actions start from this state.
static const QStringList kDeleteSunHat = {"LetsGo", "Wardrobe: Sun hat", "DeleteSkirt", "SayYes"};
// Stops at the confirmation question, so that the action itself is the SayYes click.
static const QStringList kAskToDeleteAnna = {"LetsGo", "NewProject", "ProjectFileList: Anna.Project",
                                             "DeleteProject"};
// After a failed deletion the project panel is still open.
static const QStringList kDeleteAnnaAgain = {"ProjectFileList: Anna.Project", "DeleteProject", "SayYes"};

// A picture file dragged from a file manager and dropped on target.
static bool dropFile(QWidget* target, const QString& path)
{
    // The data and both events live on the stack only for this call, since sendEvent delivers them
    // before returning.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the drag enter fails the handler before any drop is sent.
    HELPER_VERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}

// A shared doll beside the projects: Eve, on a body picture of her own.
static const QStringList kEveFiles = {"Projects/Eve.Project", "Projects/Eve.Data", "Projects/Eve.Table",
                                      "Projects/Eve.Outfit", "Projects/Eve.bmp"};
static void addSharedEve(const DataFolderFixture& folder)
{
    // A body picture of the doll's own, 20 by 45 pixels in one colour, whose bytes go into the
    // shared file.
    folder.writeBitmap("Pictures/Eve.bmp", QSize(20, 45), qRgb(200, 40, 90));
    SharedDoll::Doll doll;
    // One file per role: project, item data, table, outfits and body picture. The data and the
    // table are the default ones.
    doll.files = {{"Eve.Project", SharedDoll::Role::Project,
                   crlfLines({"#BODYPIC#", "Eve.bmp", "#WARDROBE#", "Eve.Data", "#BODYNAME#", "Eve", "#VERSION#", "0.98 (Beta)"}), {}},
                  {"Eve.Data", SharedDoll::Role::ItemData, folder.read("Projects/Default.Data"), {}},
                  {"Eve.Table", SharedDoll::Role::ItemTable, folder.read("Projects/Default.Table"), {}},
                  {"Eve.Outfit", SharedDoll::Role::Outfits, crlfLines({"OUTFIT: Walk", "Sun hat"}), {}},
                  {"Eve.bmp", SharedDoll::Role::BodyPicture, folder.read("Pictures/Eve.bmp"), {}}};
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // On failure QVERIFY returns from this function, so no shared file is written.
    QVERIFY(ProjectShare::write(doll, out));
    folder.write("Shared/Eve.zip", bytes);
}

// Opens the shared doll as its menu entry does, once the dialog has named it.
static bool openSharedEve(Form1& w)
{
    // The relative path is made absolute against the current folder, which the fixture has set to
    // the data folder.
    w.capabilities().dollSharing->openSharedDoll(QFileInfo(QStringLiteral("Shared/Eve.zip")).absoluteFilePath());
    return true;
}

// The sun hat's marks as the program writes them.
static void laySunHatMarks(const DataFolderFixture& folder)
{
    // A marks file that already marks the sun hat as a hat, so the mark actions start from an
    // existing file.
    folder.write("Projects/Default.Extras", crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Sun hat", "#KIND#", "hat"}));
}

// A mark set from an item's menu, as its entry does.
static bool markSunHatBehind(Form1& w)
{
    // Sets the mark by calling the marking directly, without going through the menu.
    w.capabilities().dressUp->marking().setBehind("Sun hat", true);
    return true;
}

const QList<Action>& actions()
{
    // A function-local static, built on the first call. No handler holds a window; each one takes
    // the window as its argument, so one list serves every run.
    static const QList<Action> list = {
        {.name = "help setting",
         .prepare = clicks({"LetsGo"}),
         .act = clicks({"ShowHelp"}),
         .retry = clicks({"ShowHelp", "ShowHelp"})},
        {.name = "key colour", .prepare = clicks({"LetsGo", "AddBMPItem"}), .act = clicks({"WhiteButton"})},
        {.name = "language", .prepare = clicks({"LetsGo"}), .act = clicks({"German"})},
        {.name = "current project",
         .lay = addAnna,
         .prepare = clicks({"LetsGo"}),
         .act = clicks({"ProjectFileList: Anna.Project"})},
        {.name = "capture",
         .prepare =
             [](Form1& w) {
                 // Opens the capture panel, then points the file list at the sample pictures under
                 // the current folder.
                 HELPER_VERIFY(clickThrough(w, {"LetsGo", "AddBMPItem"}));
                 w.Harddrive->setPath(QDir::current().filePath("Samples"));
                 // Selects the sample picture and the pink key colour before the name is typed.
                 HELPER_VERIFY(clickThrough(w, {"SkirtFiles: Sunglasses_on_purple.bmp", "PinkButton"}));
                 type(w.NameSkirt, "Sunglasses");
                 return true;
             },
         .act = clicks({"AddToWardrobe"})},
        {.name = "outfit save",
         .prepare =
             [](Form1& w) {
                 // Dresses the figure in the sun hat, so that there is something to save as an
                 // outfit.
                 HELPER_VERIFY(clickThrough(w, {"LetsGo", "Wardrobe: Sun hat", "DressItem"}));
                 type(w.NameOfOutfit, "Garden");
                 return true;
             },
         .act = clicks({"SaveOutfit"})},
        {.name = "outfit delete",
         .lay = addOutfits,
         .prepare = clicks({"LetsGo", "OutfitList: Holiday"}),
         .act = clicks({"DeleteOutfit"}),
         .retry = clicks({"OutfitList: Holiday", "DeleteOutfit"})},
        {.name = "item update",
         .prepare = clicks({"LetsGo", "Wardrobe: Sun hat", "Picture1"}),
         .act = clicks({"UpdateItem"})},
        {.name = "item delete",
         .prepare = clicks({"LetsGo", "Wardrobe: Sun hat", "DeleteSkirt"}),
         .act = clicks({"SayYes"}),
         .retry = clicks({"Wardrobe: Sun hat", "DeleteSkirt", "SayYes"})},
        {.name = "project create",
         .prepare =
             [](Form1& w) {
                 // Selects the default body picture before both names are typed. The action is the
                 // create click, and the four new files are its together group.
                 HELPER_VERIFY(clickThrough(w, {"LetsGo", "NewProject", "GetBodyPic: Default.bmp"}));
                 type(w.EnterProjectName, "Beach");
                 type(w.EnterLadyName, "Mia");
                 return true;
             },
         .act = clicks({"CreatProject"}),
         .together = {"Projects/Beach.Project", "Projects/Beach.Data", "Projects/Beach.Table",
                      "Projects/Beach.Outfit"}},
        {.name = "body picture copy",
         .lay = [](const DataFolderFixture& folder) { folder.writeBitmap("Pictures/Anna.bmp", QSize(20, 45), qRgb(10, 200, 90)); },
         .prepare = clicks({"LetsGo", "NewProject"}),
         .act = [](Form1& w) { return dropFile(w.GetBodyPic->viewport(), QDir::current().filePath("Pictures/Anna.bmp")); }},
        {.name = "project delete",
         .lay = addAnna,
         .prepare = clicks(kAskToDeleteAnna),
         .act = clicks({"SayYes"}),
         .retry = clicks(kDeleteAnnaAgain),
         .together = kAnnaFiles},
        {.name = "project delete to the trash",
         .lay = addAnnaAndTrash,
         .prepare = clicks(kAskToDeleteAnna),
         .act = clicks({"SayYes"}),
         .retry = clicks(kDeleteAnnaAgain),
         .together = kAnnaFiles},
        {.name = "item marked behind the figure", .prepare = clicks({"LetsGo"}), .act = markSunHatBehind},
        {.name = "item mark changed", .lay = laySunHatMarks, .prepare = clicks({"LetsGo"}), .act = markSunHatBehind},
        {.name = "item mark undone", .lay = laySunHatMarks,
         .prepare = [](Form1& w) { return clickThrough(w, {"LetsGo"}) && markSunHatBehind(w); },
         .act = undo},
        {.name = "item with marks delete",
         .lay = laySunHatMarks,
         .prepare = clicks({"LetsGo", "Wardrobe: Sun hat", "DeleteSkirt"}),
         .act = clicks({"SayYes"}),
         .retry = clicks({"Wardrobe: Sun hat", "DeleteSkirt", "SayYes"})},
        {.name = "item with marks delete undone", .lay = laySunHatMarks, .prepare = clicks(kDeleteSunHat), .act = undo},
        {.name = "item delete undone", .prepare = clicks(kDeleteSunHat), .act = undo},
        {.name = "item delete redone",
         .prepare = [](Form1& w) { return clickThrough(w, kDeleteSunHat) && undo(w); },
         .act = redo},
        {.name = "outfit delete undone",
         .lay = addOutfits,
         .prepare = clicks({"LetsGo", "OutfitList: Holiday", "DeleteOutfit"}),
         .act = undo},
        {.name = "project delete undone",
         .lay = addAnnaAndTrash,
         .prepare = clicks(kAskToDeleteAnna + QStringList{"SayYes"}),
         .act = undo,
         .together = kAnnaFiles},
        {.name = "project delete redone",
         .lay = addAnnaAndTrash,
         .prepare = [](Form1& w) { return clickThrough(w, kAskToDeleteAnna + QStringList{"SayYes"}) && undo(w); },
         .act = redo,
         .together = kAnnaFiles},
        {.name = "shared doll opened",
         .lay = addSharedEve,
         .prepare = clicks({"LetsGo"}),
         .act = openSharedEve,
         .together = kEveFiles},
        {.name = "shared doll taken out again",
         .lay = addSharedEve,
         .prepare = [](Form1& w) { return clickThrough(w, {"LetsGo"}) && openSharedEve(w); },
         .act = undo,
         .together = kEveFiles},
    };
    return list;
}

bool sameBytes(const Snapshot& a, const Snapshot& b, const QString& file)
{
    // True only when the file is in both snapshots or in neither, and, if in both, has the same
    // bytes. value() of a missing key is an empty array, so the contains check is what tells a
    // missing file from an empty one.
    return a.contains(file) == b.contains(file) && a.value(file) == b.value(file);
}

bool eachFileOldOrNew(const Action& action, const Snapshot& now, const Snapshot& before, const Snapshot& after,
                      const QByteArray& where, SameFile same)
{
    // Every file in either snapshot, so files the action creates or removes are checked as well.
    QStringList files = before.keys() + after.keys();
    files.removeDuplicates();
    int groupNew = 0, groupOld = 0;
    for (const QString& file : files) {
        // A file the action left unchanged matches both sides, and then counts in neither group
        // below.
        const bool isOld = same(now, before, file);
        const bool isNew = same(now, after, file);
        HELPER_VERIFY2(isOld || isNew, where + ": " + file.toUtf8() + " is neither old nor new");
        // Only files of the together group that match exactly one side are counted, as new or as
        // old.
        if (action.together.contains(file) && isOld != isNew)
            (isNew ? groupNew : groupOld) += 1;
    }
    // Example with the four project files: three new and one old gives groupNew 3 and groupOld 1,
    // which fails. All four old, or all four new, passes.
    HELPER_VERIFY2(groupNew == 0 || groupOld == 0, where + ": the project's files are torn");
    return true;
}

}  // namespace FileActions

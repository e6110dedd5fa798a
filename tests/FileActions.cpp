#include "FileActions.h"

#include <QtTest>

namespace FileActions {

const QStringList kAnnaFiles = {"Projects/Anna.Project", "Projects/Anna.Data", "Projects/Anna.Table",
                                "Projects/Anna.Outfit"};
void addAnna(const DataFolderFixture& folder)
{
    folder.write("Projects/Anna.Project", crlfLines({"#BODYPIC#", "Default.bmp", "#WARDROBE#", "Anna.Data",
                                                     "#BODYNAME#", "Anna", "#VERSION#", "0.98 (Beta)"}));
    folder.write("Projects/Anna.Data", folder.read("Projects/Default.Data"));
    folder.write("Projects/Anna.Table", folder.read("Projects/Default.Table"));
    folder.write("Projects/Anna.Outfit", crlfLines({"OUTFIT: Walk", "Sun hat"}));
}

static void addOutfits(const DataFolderFixture& folder)
{
    folder.write("Projects/Default.Outfit",
                 crlfLines({"OUTFIT: Holiday", "Sun hat", "Summer dress", "OUTFIT: Office", "Striped top"}));
}

static bool chooseAnna(Form1& w)
{
    click(w.LetsGo);
    click(w.NewProject);
    HELPER_VERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    return true;
}

static void addAnnaAndTrash(const DataFolderFixture& folder)
{
    addAnna(folder);
    folder.makeTrash();
}

// The keys reach the window's shortcuts only while it is the active
// window, and go to the window, not to a text box's own undo.
static bool pressOnWindow(Form1& w, Qt::KeyboardModifiers modifiers)
{
    if (!w.isActiveWindow()) {
        w.show();
        w.activateWindow();
        HELPER_VERIFY(QTest::qWaitForWindowActive(&w));
    }
    w.BodyPic->setFocus();
    QTest::keyClick(&w, Qt::Key_Z, modifiers);
    return true;
}

static bool undo(Form1& w) { return pressOnWindow(w, Qt::ControlModifier); }
static bool redo(Form1& w) { return pressOnWindow(w, Qt::ControlModifier | Qt::ShiftModifier); }

// A click on the control, as an action.
template <class Control> static Handler clicking(Control* Form1::*control)
{
    return [control](Form1& w) {
        click(w.*control);
        return true;
    };
}

static bool deleteSunHat(Form1& w)
{
    click(w.LetsGo);
    HELPER_VERIFY(clickEntry(w.Wardrobe, "Sun hat"));
    click(w.DeleteSkirt);
    click(w.SayYes);
    return true;
}

// After a failed deletion the project is still chosen.
static bool retryProjectDelete(Form1& w)
{
    HELPER_VERIFY(clickEntry(w.ProjectFileList, "Anna.Project"));
    click(w.DeleteProject);
    click(w.SayYes);
    return true;
}

static bool deleteAnna(Form1& w)
{
    HELPER_VERIFY(chooseAnna(w));
    click(w.DeleteProject);
    click(w.SayYes);
    return true;
}

const QList<Action>& actions()
{
    static const QList<Action> list = {
        {.name = "help setting",
         .prepare = clicking(&Form1::LetsGo),
         .act = clicking(&Form1::ShowHelp),
         .retry = [](Form1& w) { click(w.ShowHelp); click(w.ShowHelp); return true; }},
        {.name = "key colour",
         .prepare = [](Form1& w) { click(w.LetsGo); click(w.AddBMPItem); return true; },
         .act = clicking(&Form1::WhiteButton)},
        {.name = "language", .prepare = clicking(&Form1::LetsGo), .act = clicking(&Form1::German)},
        {.name = "current project",
         .lay = addAnna,
         .prepare = clicking(&Form1::LetsGo),
         .act = [](Form1& w) { return clickEntry(w.ProjectFileList, "Anna.Project"); }},
        {.name = "capture",
         .prepare =
             [](Form1& w) {
                 click(w.LetsGo);
                 click(w.AddBMPItem);
                 w.Harddrive->setPath(QDir::current().filePath("Samples"));
                 HELPER_VERIFY(clickEntry(w.SkirtFiles, "Sunglasses_on_purple.bmp"));
                 click(w.PinkButton);
                 type(w.NameSkirt, "Sunglasses");
                 return true;
             },
         .act = clicking(&Form1::AddToWardrobe)},
        {.name = "outfit save",
         .prepare =
             [](Form1& w) {
                 click(w.LetsGo);
                 HELPER_VERIFY(clickEntry(w.Wardrobe, "Sun hat"));
                 click(w.DressItem);
                 type(w.NameOfOutfit, "Garden");
                 return true;
             },
         .act = clicking(&Form1::SaveOutfit)},
        {.name = "outfit delete",
         .lay = addOutfits,
         .prepare = [](Form1& w) { click(w.LetsGo); return clickEntry(w.OutfitList, "Holiday"); },
         .act = clicking(&Form1::DeleteOutfit),
         .retry =
             [](Form1& w) {
                 HELPER_VERIFY(clickEntry(w.OutfitList, "Holiday"));
                 click(w.DeleteOutfit);
                 return true;
             }},
        {.name = "item update",
         .prepare =
             [](Form1& w) {
                 click(w.LetsGo);
                 HELPER_VERIFY(clickEntry(w.Wardrobe, "Sun hat"));
                 click(w.Picture1);
                 return true;
             },
         .act = clicking(&Form1::UpdateItem)},
        {.name = "item delete",
         .prepare =
             [](Form1& w) {
                 click(w.LetsGo);
                 HELPER_VERIFY(clickEntry(w.Wardrobe, "Sun hat"));
                 click(w.DeleteSkirt);
                 return true;
             },
         .act = clicking(&Form1::SayYes),
         .retry =
             [](Form1& w) {
                 HELPER_VERIFY(clickEntry(w.Wardrobe, "Sun hat"));
                 click(w.DeleteSkirt);
                 click(w.SayYes);
                 return true;
             }},
        {.name = "project create",
         .prepare =
             [](Form1& w) {
                 click(w.LetsGo);
                 click(w.NewProject);
                 HELPER_VERIFY(clickEntry(w.GetBodyPic, "Default.bmp"));
                 type(w.EnterProjectName, "Beach");
                 type(w.EnterLadyName, "Mia");
                 return true;
             },
         .act = clicking(&Form1::CreatProject),
         .together = {"Projects/Beach.Project", "Projects/Beach.Data", "Projects/Beach.Table",
                      "Projects/Beach.Outfit"}},
        {.name = "project delete",
         .lay = addAnna,
         .prepare = [](Form1& w) { HELPER_VERIFY(chooseAnna(w)); click(w.DeleteProject); return true; },
         .act = clicking(&Form1::SayYes),
         .retry = retryProjectDelete,
         .together = kAnnaFiles},
        {.name = "project delete to the trash",
         .lay = addAnnaAndTrash,
         .prepare = [](Form1& w) { HELPER_VERIFY(chooseAnna(w)); click(w.DeleteProject); return true; },
         .act = clicking(&Form1::SayYes),
         .retry = retryProjectDelete,
         .together = kAnnaFiles},
        {.name = "item delete undone", .prepare = deleteSunHat, .act = undo},
        {.name = "item delete redone", .prepare = [](Form1& w) { return deleteSunHat(w) && undo(w); }, .act = redo},
        {.name = "outfit delete undone",
         .lay = addOutfits,
         .prepare =
             [](Form1& w) {
                 click(w.LetsGo);
                 HELPER_VERIFY(clickEntry(w.OutfitList, "Holiday"));
                 click(w.DeleteOutfit);
                 return true;
             },
         .act = undo},
        {.name = "project delete undone", .lay = addAnnaAndTrash, .prepare = deleteAnna, .act = undo, .together = kAnnaFiles},
        {.name = "project delete redone",
         .lay = addAnnaAndTrash,
         .prepare = [](Form1& w) { return deleteAnna(w) && undo(w); },
         .act = redo,
         .together = kAnnaFiles},
    };
    return list;
}

}  // namespace FileActions

// Keys that reach the handlers as the clicks they stand for: Enter in a
// name box presses the button that stores what it names, Delete on a worn
// item takes it off, the arrow keys nudge as the arrow buttons of the
// panel on show do, Space held shows the import as it will be stored,
// Escape answers the question box no, and F2 renames the chosen wardrobe
// item. The window's event filter lives here too: it hands the figure's
// mouse events to the drag, and the right click on the figure or a
// wardrobe entry to its menu.
#include "window/shell/Form1.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>

namespace {

// Presses button as a click would, only while a click could reach it.
void press(Button* button)
{
    if (button->isEnabled() && button->Visible())
        button->click();
}

void press(PictureBox* picture)
{
    if (picture->isEnabled() && picture->Visible())
        emit picture->Click();
}

// Lists and text boxes keep the arrow keys for moving through their
// entries and characters, and the step options for moving among
// themselves, as option buttons do.
bool keepsArrows(const QObject* control)
{
    return qobject_cast<const QAbstractItemView*>(control) || qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QRadioButton*>(control);
}

// The import panel nudges by the chosen step, the dressing panel moves the
// item on show by one pixel. Returns whether the key was used.
bool nudgeByArrow(const Form1& w, int key)
{
    if (w.AskMe->Visible())
        return false;
    if (w.SkirtLeft->Visible()) {
        switch (key) {
        case Qt::Key_Left: press(w.SkirtLeft); return true;
        case Qt::Key_Right: press(w.SkirtRight); return true;
        case Qt::Key_Up: press(w.SkirtUp); return true;
        case Qt::Key_Down: press(w.SkirtDown); return true;
        }
    } else if (w.Picture1->Visible()) {
        switch (key) {
        case Qt::Key_Up: press(w.Picture1); return true;
        case Qt::Key_Right: press(w.Picture2); return true;
        case Qt::Key_Left: press(w.Picture3); return true;
        case Qt::Key_Down: press(w.Picture4); return true;
        }
    }
    return false;
}

}  // namespace

void Form1::ConnectKeys()
{
    const std::pair<TextBox*, Button*> stores[] = {
        {NameSkirt, AddToWardrobe},  {NameOfOutfit, SaveOutfit}, {EnterProjectName, CreatProject},
        {EnterLadyName, CreatProject},
    };
    for (const auto& [box, button] : stores)
        connect(box, &QLineEdit::returnPressed, button, [button = button] { press(button); });

    // Renaming an item in place, copying it to another project, and the
    // wardrobe entry's menu that offers both. The window keeps the name
    // rule, the item store's changes and the history; the renaming is given
    // them.
    capabilities_.renamer = std::make_unique<ItemRenamer>(
        ItemRenamer::Controls{.Wardrobe = Wardrobe, .ItemRename = ItemRename, .UpdateItem = UpdateItem,
                              .DressItem = DressItem, .Dressed = Dressed, .OutfitList = OutfitList, .AskMe = AskMe},
        State, *messages_, *store_,
        ItemRenamer::Context{
            .nameProblem = [this](const QString& name, const QString& renamed) { return ItemNameProblem(name, renamed); },
            .store = capabilities_.storeEdits,
            .repaintDressed =
                [this] {
                    if (!capabilities_.wornOnShow.shown)
                        return;
                    const QString shown = State.CurrentItemName;
                    BodyPic->Cls();
                    RedrawDressed();
                    State.CurrentItemName = shown;
                },
            .takeSnapshot = [this] { return capabilities_.snapshots->takeSnapshot(); },
            .keepStep = [this](std::function<bool()> putBack, std::function<bool()> removeAgain,
                               const WindowSnapshot& before) { capabilities_.history->keepDeletion(std::move(putBack), std::move(removeAgain), before); },
            .runFileStep = [this](const std::function<void()>& handler) { capabilities_.history->runFileStep(handler); },
        });
    capabilities_.itemCopy = std::make_unique<ItemCopy>(Wardrobe, ProjectFileList, State, *messages_, *store_, *store_);
    capabilities_.wardrobeMenu = std::make_unique<WardrobeMenu>(Wardrobe, AskMe, State, *messages_, *capabilities_.renamer, *capabilities_.itemCopy,
                                                   [this] { Wardrobe_Click(); });
    // F2 on a wardrobe entry edits its name in place; Enter keeps the name
    // typed, and Escape (seen by the window's filter) the old one.
    auto* rename = new QShortcut(QKeySequence(Qt::Key_F2), Wardrobe);
    rename->setContext(Qt::WidgetShortcut);
    connect(rename, &QShortcut::activated, this, [this] { capabilities_.renamer->renameChosenItem(); });
    // Enter on a wardrobe entry puts it on, as its button does.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* dress = new QShortcut(QKeySequence(enter), Wardrobe);
        dress->setContext(Qt::WidgetShortcut);
        connect(dress, &QShortcut::activated, this, [this] { press(DressItem); });
    }
    connect(ItemRename, &QLineEdit::returnPressed, this, [this] { capabilities_.history->runFileStep([this] { capabilities_.renamer->onReturn(); }); });
    connect(Wardrobe->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { capabilities_.renamer->onScroll(); });
    ItemRename->installEventFilter(this);
    Wardrobe->installEventFilter(this);

    // Only while the worn list has the focus: Delete in a text box deletes
    // characters.
    auto* takeOff = new QShortcut(QKeySequence::Delete, Dressed);
    takeOff->setContext(Qt::WidgetShortcut);
    connect(takeOff, &QShortcut::activated, this, [this] {
        if (Dressed->ListIndex() >= 0)
            press(RemoveItem);
    });

    // While the question box is open every control that takes input goes
    // off, except the answers and the three mode buttons, which drop the
    // question; Escape answers no, as its button does.
    capabilities_.question = std::make_unique<QuestionHold>(this, AskMe, controls_.values(),
                                               QList<QWidget*>{AskMe, SayYes, SayNo, PlaygroundOnOff, NewProject,
                                                               AddBMPItem},
                                               [this] { press(SayNo); });

    // Buttons would move the focus with the arrows; every control but the
    // lists and text boxes hands them to the nudges instead. Space shows
    // the import as it will be stored wherever the focus is but in a text
    // box, which types it, and on a button, which it presses. A click on
    // the figure gives it the focus, away from the list last used.
    for (QWidget* control : std::as_const(controls_))
        if (!qobject_cast<const QLineEdit*>(control))
            control->installEventFilter(this);
    installEventFilter(this);
    BodyPic->setFocusPolicy(Qt::ClickFocus);
    // The cursor over the figure follows whether it can be dragged.
    BodyPic->setMouseTracking(true);
    // A wardrobe entry can be dragged onto the figure to put it on.
    Wardrobe->viewport()->installEventFilter(this);
    OutfitList->viewport()->installEventFilter(this);
    BodyPic->setAcceptDrops(true);
    // A picture file from a file manager: onto the body-picture list it is
    // copied into the project folder, anywhere else it is imported.
    GetBodyPic->viewport()->installEventFilter(this);
    GetBodyPic->viewport()->setAcceptDrops(true);
    // The project list's menu, and a shared doll dropped on it.
    ProjectFileList->installEventFilter(this);
    ProjectFileList->viewport()->installEventFilter(this);
    ProjectFileList->viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
}


bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        capabilities_.storedView->keyEvent(static_cast<QKeyEvent*>(event)))
        return true;
    // The name box and the wardrobe list keep their keys; only their own
    // events are looked at.
    if (watched == ItemRename)
        return capabilities_.renamer->event(event);
    if (watched == Wardrobe)
        return capabilities_.wardrobeMenu->event(watched, event);
    if (watched == ProjectFileList || watched == ProjectFileList->viewport())
        return capabilities_.dollSharing->listEvent(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key a list or text box passed on to the window stays unused,
        // and so do the lists' own arrows.
        if (keepsArrows(watched) || (watched == this && keepsArrows(focusWidget())))
            return false;
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            if (nudgeByArrow(*this, key->key()))
                return true;
    }
    // A shared doll dropped on the welcome screen, a picture file dragged
    // from a file manager onto the window.
    if (watched == this && capabilities_.dollSharing->windowDropEvent(event))
        return true;
    if (watched == this && capabilities_.pictureDrop->event(event))
        return true;
    // Space let go while another window had the keys never comes back.
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        capabilities_.storedView->windowDeactivated();
    if (watched == BodyPic && event->type() == QEvent::ContextMenu) {
        capabilities_.figureExport->showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == GetBodyPic->viewport())
        return capabilities_.bodyPictures->event(event);
    if (watched == Wardrobe->viewport())
        return capabilities_.wardrobeMenu->event(watched, event) || capabilities_.tips->event(Wardrobe, event) ||
               capabilities_.picking->wardrobeDragEvent(event);
    if (watched == OutfitList->viewport())
        return capabilities_.tips->event(OutfitList, event);
    // The figure takes a wardrobe item itself and hands a picture file on
    // to the window.
    if (watched == BodyPic && (capabilities_.picking->figureDropEvent(event) || capabilities_.pictureDrop->event(event)))
        return true;
    // A click that picked a worn item is no end of a drag.
    if (watched == BodyPic)
        return !capabilities_.picking->figureMouseEvent(event) && capabilities_.figureDrag->event(event);
    return QWidget::eventFilter(watched, event);
}

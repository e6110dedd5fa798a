// The menu of a wardrobe entry, from a right click or the menu key: Rename
// (as F2 does) and Copy to project.
#include "window/wardrobe/WardrobeMenu.h"
#include "formats/project/ProjectFile.h"
#include "window/controls/ListMenuRequest.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"

#include <QContextMenuEvent>
#include <QMenu>

WardrobeMenu::WardrobeMenu(ListBox* wardrobe, PictureBox* askMe, const EditorState& state,
                           WindowServices::Messages& messages, ItemRenamer& renamer, ItemCopy& copy,
                           std::function<void()> wardrobeClick)
    : Wardrobe(wardrobe), AskMe(askMe), state_(state), messages_(messages), renamer_(renamer), copy_(copy),
      wardrobeClick_(std::move(wardrobeClick))
{
}

// A right click over an entry, or the menu key on the chosen one; a right
// click beside the entries shows nothing.
bool WardrobeMenu::event(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    if (const auto request = ListMenuRequest::of(Wardrobe, watched, *static_cast<QContextMenuEvent*>(event)))
        show(request->entry, request->at);
    return true;
}

void WardrobeMenu::show(int entry, const QPoint& at)
{
    if (AskMe->Visible() || !Wardrobe->isEnabled() || entry < 0 || entry >= Wardrobe->ListCount())
        return;
    // The menu acts on the chosen item: an entry not chosen yet is chosen
    // and shown, as a click does.
    if (Wardrobe->ListIndex() != entry || state_.ItemToUpdate != Wardrobe->List(entry)) {
        Wardrobe->setListIndex(entry);
        wardrobeClick_();
    }
    const QString item = Wardrobe->List(entry);
    auto* menu = new QMenu(Wardrobe->window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("WardrobeMenu"));
    menu->setAccessibleName(messages_.text(Text::TextItemMenu).replace(QLatin1String("#NAME#"), item));
    QAction* rename = menu->addAction(messages_.text(Text::TextRename), menu, [this] { renamer_.renameChosenItem(); });
    rename->setObjectName(QStringLiteral("Rename"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    QMenu* projects = menu->addMenu(messages_.text(Text::TextCopyToProject));
    projects->setObjectName(QStringLiteral("CopyToProject"));
    for (const QString& project : copy_.otherProjects())
        projects->addAction(ProjectFile::baseName(project), menu, [this, project] { copy_.copyToProject(project); });
    projects->menuAction()->setEnabled(!projects->isEmpty());
    for (const auto& entries : menuEntries_)
        entries(*menu, item);
    menu->popup(at);
}


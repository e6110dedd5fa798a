// The capabilities of dressing up beyond the window's design, joined to
// the others of the window.
#include "window/dressing/DressUp.h"

#include "formats/localisation/TextNumber.h"
#include "window/dressing/FigureExporter.h"
#include "window/dressing/FigurePicking.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/ListTips.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

// The members are built in their order in the header: marking_ comes before wornMenu_ and
// randomLook_, which are handed it, so it must stay declared ahead of them.
DressUp::DressUp(Controls controls, const EditorState& state, WindowServices::Messages& messages,
                 WindowServices::ProjectFiles& files, WindowServices::ItemStore& store, Context context, Others others)
    : state_(state), messages_(messages), marking_(state, messages, std::move(context.marking)),
      behind_(controls.BodyPic, store),
      wornMenu_(new WornMenu(controls.Dressed, controls.AskMe, messages, marking_)),
      randomLook_(controls.Wardrobe, controls.Dressed, controls.AskMe, messages, marking_,
                  RandomLook::Handlers{std::move(context.showDressed), std::move(context.undoable)}),
      variants_(new ColourVariants(controls.Wardrobe, controls.BodyPic, controls.AskMe, messages, files, store,
                                   std::move(context.variants)))
{
    // The marks in the wardrobe entry's menu; picking, the outfits'
    // pictures and the wardrobe's tooltips see what lies behind and the
    // kinds.
    others.wardrobeMenu.addMenuEntries(
        [this](QMenu& menu, const QString& item) {
            // The marks' entries go into the menu before the colour variant's entry.
            wornMenu_->addMarkEntries(menu, item);
            variants_->addMenuEntry(menu, item);
        });
    // Picking asks the body mask BehindFigure keeps, so a click looks at no pixel of the body
    // unless the picture, box size or back colour changed.
    others.picking.setSeeThrough([this](QPoint point) { return behind_.seeThrough(point); });
    others.tips.setBehind([this](const QString& item) { return marking_.marks().isBehind(item); });
    others.tips.setCaption([this](const QString& item) {
        const ItemKind kind = marking_.marks().kindOf(item);
        // An item of no kind keeps its bare name as the caption. Any other gets a second line:
        // TipKind's text with the kind's name in place of "#NAME#".
        if (kind == ItemKind::None)
            return item;
        return item + QLatin1Char('\n') +
               messages_.text(Text::TipKind).replace(QLatin1String("#NAME#"),
                                                     messages_.text(WornMenu::kindText(kind)));
    });
    // The random look in the figure's menu, where it can put one on, and
    // on Ctrl+R.
    others.figureExport.addMenuEntries([this](QMenu& menu) {
        // Where no look can be put on, the menu gets no entry, but Ctrl+R below still calls putOn.
        if (!randomLook_.canPutOn())
            return;
        QAction* look = menu.addAction(messages_.text(Text::TextRandomLook), &menu, [this] { randomLook_.putOn(); });
        look->setObjectName(QStringLiteral("RandomLook"));
        // The action lives only while the menu is open, so the QShortcut below carries Ctrl+R the
        // rest of the time.
        look->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    });
    auto* look = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), controls.window);
    QObject::connect(look, &QShortcut::activated, look, [this] { randomLook_.putOn(); });
    // The marks follow an item's new name, and a copy to another project.
    others.renamer.setFollower([this](const QString& old, const QString& name) {
        // The renamer gets the function changeMarks returns, which is null where the write failed.
        return changeMarks(marking_.sideFile(), [&](ItemMarks& marks) { marks.rename(old, name); });
    });
    others.itemCopy.setItemCopied([this](const QString& item, const QString& project) {
        const ItemMarks::Marks marks = marking_.marks().marksOf(item);
        // An item without marks needs nothing written in the other project.
        if (marks.isEmpty())
            return true;
        const QString other = ItemMarking::sideFileOf(state_.BaseDir, project);
        const ItemMarks::Loaded there = ItemMarks::load(other);
        // Where the other side file already holds these marks, nothing is written. A side file
        // that did not load is written all the same.
        if (there.result && there.marks.marksOf(item) == marks)
            return true;
        // The copy counts as done only where the write gave a file change.
        return marking_.write(other, [&](ItemMarks& theirs) { theirs.setMarks(item, marks); }).has_value();
    });
}

std::function<bool(bool back)> DressUp::changeMarks(const QString& sideFile,
                                                   const std::function<void(ItemMarks&)>& edit)
{
    const std::optional<ItemMarking::FileChange> change = marking_.write(sideFile, edit);
    // A failed write gives a null function, so no step is recorded.
    if (!change)
        return nullptr;
    // The change is taken by value, so the function can replay it after this call returns: true
    // undoes it, false does it again.
    return [this, change = *change](bool back) { return marking_.replay(change, back); };
}

std::function<bool(bool back)> DressUp::dropMarks(const QString& item)
{
    // No marks means nothing to write: a null function, as for a failed write.
    if (marking_.marks().marksOf(item).isEmpty())
        return nullptr;
    // The edit takes item by reference, which is sound because write runs it before dropMarks
    // returns.
    return changeMarks(marking_.sideFile(), [&](ItemMarks& marks) { marks.drop(item); });
}

// A random look from the kinds of the wardrobe's items.
#include "window/dressing/RandomLook.h"

#include "formats/dressing/Wearing.h"
#include "formats/localisation/TextNumber.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/Platform.h"
#include "window/controls/PictureBox.h"
#include "window/dressing/ItemMarking.h"

#include <algorithm>

// random_ takes one draw of Qt's global generator as its seed, so looks differ from run to run
// until setSeed fixes the sequence.
RandomLook::RandomLook(ListBox* wardrobe, ListBox* dressed, PictureBox* askMe, WindowServices::Messages& messages,
                       ItemMarking& marking, Handlers handlers)
    : Wardrobe(wardrobe), Dressed(dressed), AskMe(askMe), messages_(messages), marking_(marking),
      handlers_(std::move(handlers)), random_(QRandomGenerator::global()->generate())
{
}

// Only where the worn list is in reach, as its buttons are.
bool RandomLook::inReach() const { return !AskMe->Visible() && Dressed->Visible() && Dressed->isEnabled(); }

QStringList RandomLook::wardrobe() const
{
    QStringList items;
    // The entries in list order; canPutOn and putOn both read the wardrobe through this, so they
    // judge the same items.
    for (int entry = 0; entry < Wardrobe->ListCount(); ++entry)
        items.append(Wardrobe->List(entry));
    return items;
}

bool RandomLook::canPutOn()
{
    if (!inReach())
        return false;
    const ItemMarks& marks = marking_.marks();
    const QStringList items = wardrobe();
    // True as soon as one entry has a kind other than None; an empty wardrobe, or one with no
    // marked item, gives false.
    return std::any_of(items.cbegin(), items.cend(),
                       [&marks](const QString& item) { return marks.kindOf(item) != ItemKind::None; });
}

void RandomLook::putOn()
{
    if (!inReach())
        return;
    const QStringList look = Wearing::randomLook(wardrobe(), marking_.marks(), random_);
    // An empty look leaves Dressed as it was: the beep and the message are all the user gets.
    if (look.isEmpty()) {
        Platform::Beep();
        messages_.showMessage(Text::MsgNoKinds);
        return;
    }
    // Clearing and refilling Dressed run as one change, so a single undo restores the whole
    // earlier list; showDressed comes last so the figure is drawn from the new entries.
    handlers_.undoable([this, &look] {
        Dressed->Clear();
        for (const QString& item : look)
            Dressed->AddItem(item);
        handlers_.showDressed();
    });
}

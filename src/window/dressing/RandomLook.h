#pragma once
#include "window/shell/WindowServices.h"

#include <QRandomGenerator>
#include <QStringList>

#include <functional>

class ItemMarking;
class ListBox;
class PictureBox;

// A random look: one item of each kind the wardrobe has items of, the
// items behind the figure first, put on in place of what was worn, as one
// step the user can undo. From the figure's menu and Ctrl+R.
class RandomLook {
public:
    // The window's routines it runs: the dressed figure shown afresh as a
    // click on the worn list shows it, and a change as one undo step.
    struct Handlers {
        std::function<void()> showDressed;
        std::function<void(const std::function<void()>& change)> undoable;
    };

    RandomLook(ListBox* wardrobe, ListBox* dressed, PictureBox* askMe, WindowServices::Messages& messages,
               ItemMarking& marking, Handlers handlers);

    // The draws start again from seed: the same wardrobe and marks then
    // give the same looks.
    void setSeed(quint32 seed) { random_.seed(seed); }
    // Puts a random look on; where no item has a kind, says so.
    void putOn();
    // Whether a look can be put on now: the worn list is in reach and an
    // item of the wardrobe has a kind.
    bool canPutOn();

private:
    bool inReach() const;
    QStringList wardrobe() const;

    ListBox* const Wardrobe;
    ListBox* const Dressed;
    PictureBox* const AskMe;
    WindowServices::Messages& messages_;
    ItemMarking& marking_;
    Handlers handlers_;
    QRandomGenerator random_;
};

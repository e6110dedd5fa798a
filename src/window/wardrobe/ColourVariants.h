#pragma once
#include "window/wardrobe/StoreChanges.h"
#include "formats/files/FileAccess.h"
#include "formats/picture/ColourVariant.h"
#include "window/shell/WindowServices.h"
#include "window/shell/FileSteps.h"
#include "window/shell/WindowSnapshot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ListBox;
class PictureBox;
class QMenu;

// A colour variant of a wardrobe item, from "Colour variant..." in its
// menu: the colour to change is clicked on the item on the figure (Enter
// takes the item's most common colour), the new one is chosen in Qt's
// colour dialog while the figure shows the variant, and the variant is
// stored under a name the user gives as a new item: a new record at the
// end of the item data file, with the same pixels at the same places.
// Ctrl+Z takes it away again.
class ColourVariants : public QObject {
public:
    // What it needs of the window beyond its controls.
    struct Context {
        // The message for name as a new item's name, or 0.
        std::function<int(const QString& name)> nameProblem;
        // The key colour in use: no variant takes it.
        std::function<int()> keyColour;
        // The item store's changes the history can take back, and the
        // design's routines that follow them.
        StoreEdits store;
        // The chosen wardrobe item shown alone (the design's click).
        std::function<void()> wardrobeClick;
        // The history, for a stored variant as a step.
        FileSteps steps;
    };

    ColourVariants(ListBox* wardrobe, PictureBox* bodyPic, PictureBox* askMe, WindowServices::Messages& messages,
                   WindowServices::ProjectFiles& files, WindowServices::ItemStore& store, Context context);

    // "Colour variant..." in the menu of item.
    void addMenuEntry(QMenu& menu, const QString& item);
    // Begins a variant of item, the chosen wardrobe item shown alone: the
    // figure waits for the colour to change.
    void begin(const QString& item);
    // Whether the figure waits for a click on the colour to change.
    bool isWaiting() const { return waiting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourChosen(int source);
    void preview(const ColourVariant::Rule& rule);
    void showOriginal();
    QString colourWord(int colour) const;
    QString askName(const QString& suggested);
    void store(const QString& item, const QString& name, const ColourVariant::Rule& rule);
    void stop();

    ListBox* const Wardrobe;
    PictureBox* const BodyPic;
    PictureBox* const AskMe;
    WindowServices::Messages& messages_;
    WindowServices::ProjectFiles& files_;
    WindowServices::ItemStore& store_;
    Context context_;
    // The item a variant is made of, and its layer as stored; whether the
    // figure waits for the colour to change.
    QString item_;
    bool waiting_ = false;
    QImage pixels_;
    QRect bounds_;
    // The window before the variant was begun, for the undo.
    WindowSnapshot before_;
};

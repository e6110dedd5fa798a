#pragma once
#include "formats/print/PaperDoll.h"
#include "window/shell/WindowServices.h"
#include "window/shell/WindowSnapshot.h"

#include <QString>

#include <functional>

class ListBox;
class PictureBox;
class QMenu;
class QPagedPaintDevice;
class QPrinter;
struct EditorState;

// The dressed figure printed as a paper doll to cut out: "Print as a paper
// doll..." in the figure's menu, or Ctrl+P, asks for a printer (or a PDF
// file) and its paper in Qt's print dialog, then prints the figure and
// each worn item on its own at one scale, with fold tabs (PaperDoll).
class PaperDollPrint {
public:
    struct Controls {
        PictureBox* figure;    // BodyPic: the body picture and the figure as shown
        ListBox* dressed;      // the worn list, lowest layer first
        PictureBox* question;  // AskMe: while it shows, nothing is printed
    };
    // shown: what the figure shows of the worn list; isBehind: whether an
    // item is marked to lie behind the figure.
    PaperDollPrint(const Controls& controls, const EditorState& state, const WornOnShow& shown,
                   WindowServices::ItemStore& store, std::function<bool(const QString&)> isBehind,
                   WindowServices::Messages& messages);

    void addMenuEntry(QMenu& menu);
    // Asks for the printer, then prints.
    void printClick();
    // The figure as it is printed: the body picture, each worn item as a
    // picture of its own where the figure shows it, and the figure dressed
    // as shown where it shows the worn list.
    PaperDoll::Figure figure();
    // Prints the figure on printer, and says so. Empty when done, else why.
    QString printOn(QPrinter& printer);

private:
    Controls controls_;
    const EditorState& state_;
    const WornOnShow& shown_;
    WindowServices::ItemStore& store_;
    std::function<bool(const QString&)> isBehind_;
    WindowServices::Messages& messages_;
};

#pragma once
#include "window/shell/WindowServices.h"

#include <functional>

class Button;
class DirListBox;
class FileListBox;
class Label;
class PictureBox;
class QEvent;

// Bringing a picture in by dropping it: a picture file dragged from a file
// manager onto the window (the figure too, and the welcome screen, which
// it leaves as LetsGo does) opens the import panel with that picture
// chosen, as AddBMPItem and a click on the picture's entry in SkirtFiles
// would. A drag the import list could not show is not taken.
class PictureDrop {
public:
    // The controls of the import the drop works as a user would: AddBMPItem
    // and LetsGo are clicked, Harddrive and SkirtFiles choose the picture.
    struct Controls {
        PictureBox* question;  // AskMe
        Button* addItem;       // AddBMPItem
        Button* letsGo;        // LetsGo
        DirListBox* folders;   // Harddrive
        FileListBox* files;    // SkirtFiles
        Label* warnings;
    };
    // chosen: runs the click on the picture's entry in SkirtFiles.
    PictureDrop(const Controls& controls, WindowServices::Messages& messages, std::function<void()> chosen);

    // The drag and drop events on the window; returns whether the event
    // was used.
    bool event(QEvent* event);
    void importDroppedPicture(const QString& file);

private:
    bool canImportDroppedPicture() const;

    Controls controls_;
    WindowServices::Messages& messages_;
    std::function<void()> chosen_;
};

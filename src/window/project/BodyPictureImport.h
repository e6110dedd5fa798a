#pragma once
#include "formats/files/NameRule.h"
#include "window/shell/WindowServices.h"

#include <functional>

class FileListBox;
class Label;
class PictureBox;
class QEvent;
class QPoint;
namespace PictureFile {
struct LoadedPicture;
}

// Body pictures brought into the project folder: a picture file dropped on
// the body-picture list GetBodyPic, or chosen with "Add a body picture..."
// from its menu, is copied into the project folder under its own name and
// chosen in the list as a click on it would.
class BodyPictureImport {
public:
    // The message number of a name the rule refuses, or of a picture that
    // did not load.
    using NameProblem = std::function<int(NameRule::Problem, int)>;
    using PictureProblem = std::function<int(const PictureFile::LoadedPicture&)>;
    // list: GetBodyPic, whose viewport's events come to event(); question:
    // AskMe; warnings: the message line. fileWritten: a file was written,
    // the history starts afresh; chosen: runs GetBodyPic's click.
    BodyPictureImport(FileListBox* list, PictureBox* question, Label* warnings, WindowServices::Messages& messages,
                      WindowServices::ProjectFiles& files, NameProblem nameProblem, PictureProblem pictureProblem,
                      std::function<void()> fileWritten, std::function<void()> chosen);

    // The events of the list's viewport: its menu and the drops on it.
    // Returns whether the event was used.
    bool event(QEvent* event);
    void addBodyPictureClick();
    void copyBodyPicture(const QString& source);
    // The name a picture dropped as file takes in the project folder.
    static QString storedBodyPictureName(const QString& file);

private:
    bool canAddBodyPicture() const;
    void showMenu(const QPoint& at);
    bool dropEvent(QEvent* event);

    FileListBox* list_;
    PictureBox* question_;
    Label* warnings_;
    WindowServices::Messages& messages_;
    WindowServices::ProjectFiles& files_;
    NameProblem nameProblem_;
    PictureProblem pictureProblem_;
    std::function<void()> fileWritten_;
    std::function<void()> chosen_;
};

#pragma once
#include "formats/files/FileAccess.h"
#include "formats/share/DollImport.h"
#include "window/shell/FileSteps.h"
#include "window/shell/WindowServices.h"

#include <QString>

#include <functional>

class Button;
class FileListBox;
class Label;
class PictureBox;
class QEvent;
class QMenu;
class QObject;
class QPoint;
struct EditorState;

// A doll given away as one file and taken in again. "Share this project..."
// writes a project's files into one zip archive where the user says;
// "Open a shared doll...", or a zip archive dropped on the project list or
// the welcome screen, adds the doll's project to the project folder and
// makes it current, as one step that Ctrl+Z takes out again. Both are in
// the project list's menu and the figure's menu.
class DollSharing {
public:
    struct Controls {
        FileListBox* projectFileList;  // its menu, and a shared doll dropped on it
        PictureBox* figure;            // BodyPic: the dialogs' window
        PictureBox* question;          // AskMe: while it shows, nothing is shared or opened
        Button* letsGo;                // shown with the welcome screen
        const Label* warnings;         // the message line, read to see whether showing the doll told a problem
    };
    // enter: makes the project of this project file current, in the
    // dressing panel as a click on its entry does, leaving the welcome
    // screen or another task first.
    DollSharing(const Controls& controls, const EditorState& state, WindowServices::Messages& messages,
                WindowServices::ProjectFiles& files, FileSteps steps, std::function<void(const QString&)> enter);

    // The project list's events, on the list or its viewport: its menu
    // and the drops on it. Returns whether the event was used.
    bool listEvent(QObject* watched, QEvent* event);
    // A drop on the window, taken while the welcome screen shows.
    bool windowDropEvent(QEvent* event);
    // The figure's menu: sharing the current project, opening a doll.
    void addMenuEntries(QMenu& menu);

    // Asks where, then shares the project of projectFile.
    void shareProject(const QString& projectFile);
    // Asks which, then opens a shared doll.
    void openSharedDollClick();
    // Adds the shared doll in the archive file path and makes it current.
    void openSharedDoll(const QString& path);

private:
    bool canAct() const;
    void showListMenu(QObject* watched, QEvent* event);
    void addEntries(QMenu& menu, const QString& projectFile);
    bool dropEvent(QEvent* event);
    QString askProjectName(const QString& shared);
    bool putBack(const DollImport::Plan& plan, const QList<FileAccess::MadeFile>& written, const QString& before);
    bool addAgain(const DollImport::Plan& plan, QList<FileAccess::MadeFile>& written);
    void enterAdded(const DollImport::Plan& plan);

    Controls controls_;
    const EditorState& state_;
    WindowServices::Messages& messages_;
    WindowServices::ProjectFiles& files_;
    FileSteps steps_;
    std::function<void(const QString&)> enter_;
};

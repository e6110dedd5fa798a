#pragma once
#include "window/shell/WindowServices.h"

#include <QString>

#include <functional>
#include <memory>

class Button;
class FileListBox;
class History;
class Label;
struct RemovedProject;

// A deleted project's files, in the desktop's trash where there is one, and
// kept open so that Ctrl+Z writes them back and Ctrl+Shift+Z deletes them
// again; the project panel around the deletion goes back with them.
class ProjectTrash {
public:
    // What the project panel shows beyond the window's snapshot.
    struct View {
        QString chosen;  // the entry selected in ProjectFileList
        QString infos;
        bool infosVisible = false;
        bool deleteOn = false;
        bool createOn = false;
    };

    // projectFileList, projectInfos, deleteProject, createProject: the
    // project panel as the deletion's undo shows it again. warnings: the
    // message line, read to see whether removing had something to tell.
    // history: takes the deletion as its step. makeCurrent: makes project
    // the current one, in the settings file too, and shows it.
    ProjectTrash(FileListBox* projectFileList, Label* projectInfos, Button* deleteProject, Button* createProject,
                 const Label* warnings, WindowServices::Messages& messages, WindowServices::ProjectFiles& files,
                 History& history, std::function<void(const QString& project)> makeCurrent);
    ~ProjectTrash();

    // Keeps the project panel as it is when the question is asked.
    void keepAskedView();
    // Removes project's files, kept open for the undo; null when nothing
    // was deleted (the message line says why).
    std::shared_ptr<RemovedProject> remove(const QString& project);
    // The window once the current project is gone: the default project,
    // in the settings file too.
    void showDefaultProject();
    // Says which project went and that Ctrl+Z brings it back, unless
    // removing it had something to tell (a leftover file).
    void showDeleted(const RemovedProject& removed);
    // Hands the deletion to the history, with the project panel as asked
    // and as it is now; after the window has shown the default project.
    void keepForUndo(const std::shared_ptr<RemovedProject>& removed);

private:
    View takeView() const;
    void showView(const View& view);
    bool keepFiles(RemovedProject& removed, const QString& project);
    bool removeFiles(RemovedProject& removed);
    bool bringBack(RemovedProject& removed);
    bool removeAgain(RemovedProject& removed);

    FileListBox* projectFileList_;
    Label* projectInfos_;
    Button* deleteProject_;
    Button* createProject_;
    const Label* warnings_;
    WindowServices::Messages& messages_;
    WindowServices::ProjectFiles& files_;
    History& history_;
    std::function<void(const QString& project)> makeCurrent_;
    View askedView_;
};

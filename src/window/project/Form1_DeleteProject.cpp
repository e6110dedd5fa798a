// Deleting the current project after the question box's yes; the default
// project takes its place and can itself never be deleted. The project's
// files go to the trash, and the deletion can be undone (see ProjectTrash).
#include "formats/datafolder/SettingsFile.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "window/controls/Platform.h"
#include "window/project/ProjectTrash.h"
#include "window/shell/Form1.h"

// Asks whether the current project is to be deleted, by its name; the
// window as it was before asking is kept for the undo step.
void Form1::DeleteProject_Click()
{
    capabilities_.history->keepAskedWindow();
    capabilities_.trash->keepAskedView();
    AskQuestion(AskDeleteProject, ProjectFile::baseName(State.CurrentProject));
}

void Form1::DeleteCurrentProject()
{
    messages_->clearMessage();  // what it said was before the question
    AskMe->setVisible(false);
    const QList<QWidget*> projectControls = {ProjectFileList, GetBodyPic, EnterProjectName, EnterLadyName};
    std::shared_ptr<RemovedProject> removed;
    if (State.CurrentProject == QLatin1String(ProjectFolder::kDefaultProject)) {
        Platform::Beep();
        messages_->showMessage(MsgDefaultProjectUndeletable);
        for (QWidget* control : projectControls)
            control->setEnabled(true);
        CreatProject->setEnabled(false);
        AskMe->setVisible(false);
    } else if ((removed = capabilities_.trash->remove(State.CurrentProject))) {
        for (QWidget* control : projectControls)
            control->setEnabled(true);
        CreatProject->setEnabled(true);
        capabilities_.trash->showDefaultProject();
        capabilities_.trash->showDeleted(*removed);
    } else {
        for (QWidget* control : projectControls)
            control->setEnabled(true);
    }
    DeleteProject->setEnabled(false);
    if (removed)
        capabilities_.trash->keepForUndo(removed);
}

// Makes project the current one, in the settings file too, and shows it:
// the default project once the current one is deleted, the project itself
// when its deletion is undone.
void Form1::MakeProjectCurrent(const QString& project)
{
    State.IniKey = QLatin1String(SettingsFile::kCurrentProject.marker);
    State.IniValue = project;
    WriteIniValue();
    State.CurrentProject = project;
    LoadProjectFile();
    FillWardrobeList();
    ShowBodyPicture();
}

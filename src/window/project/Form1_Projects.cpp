// The project panel: choosing a project or a body picture, and creating a
// project from a name, a figure's name and a body picture.
#include "formats/datafolder/SettingsFile.h"
#include "formats/files/FileAccess.h"
#include "formats/picture/Colour.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/text/Cp1252.h"
#include "window/controls/Platform.h"
#include "window/localisation/ControlTips.h"
#include "window/shell/Form1.h"

namespace {

constexpr int kRefused = Colour::rgb(255, 0, 0);
}  // namespace

void Form1::ProjectFileList_Click()
{
    // What the message line said was about the project left.
    messages_->clearMessage();
    State.CurrentProject = ProjectFileList->List(ProjectFileList->ListIndex());
    LoadProjectFile();
    // A file that gives no marker changes no value: the body picture, the
    // item data file and the figure's name of the project before stay, and
    // the message says so (at start-up the default is shown instead).
    if (!projectFileLoaded_)
        messages_->showNamedMessage(MsgProjectNotChosen, State.ProjectBaseName, projectFileProblem_);
    ShowBodyPicture();
    FillWardrobeList();
    FillOutfitList();
    CreatProject->setEnabled(false);
    State.IniKey = QLatin1String(SettingsFile::kCurrentProject.marker);
    State.IniValue = State.CurrentProject;
    WriteIniValue();
    Dressed->Clear();
    UpdateItem->setEnabled(false);  // the item chosen before belongs to the old project
    DeleteProject->setEnabled(true);
    ProjectInfos->setVisible(false);
    if (State.WorkMode == 2)
        ProjectInfos->setVisible(true);
    ShowProjectSummary();
    RemoveAllItems->setToolTipText(ControlTips::figureName(State.Texts, NameOfBody->Caption()));
    BodyPic->setToolTipText(NameOfBody->Caption());
    ShadowText->setCaption(NameOfBody->Caption());
}

// The summary of the current project: its name, the figure's name and the
// numbers of stored items and outfits.
void Form1::ShowProjectSummary()
{
    const TextTable& text = State.Texts;
    const QString& br = State.LineBreak;
    ProjectInfos->setCaption(QStringLiteral("----- ") + text[Text::SummaryHeading] + QStringLiteral(" ----- ") + br +
                             State.ProjectBaseName + br);
    ProjectInfos->setCaption(ProjectInfos->Caption() + br + QStringLiteral("- ") + text[Text::SummaryFigureName] + QStringLiteral(" - ") +
                             br + NameOfBody->Caption() + br);
    ProjectInfos->setCaption(ProjectInfos->Caption() + br + QStringLiteral("- ") + text[Text::SummaryItemCount] + QStringLiteral(" - ") +
                             br + QString::number(Wardrobe->ListCount()) + br);
    ProjectInfos->setCaption(ProjectInfos->Caption() + br + QStringLiteral("- ") + text[Text::SummaryOutfitCount] + QStringLiteral(" - ") +
                             br + QString::number(OutfitList->ListCount()));
}

// Trying a bitmap of the project folder as the figure of a new project.
void Form1::GetBodyPic_Click()
{
    GetBodyPic->setBackColor(Colour::White);
    const QString name = GetBodyPic->List(GetBodyPic->ListIndex());
    const PictureFile::LoadedPicture loaded = PictureFile::load(ProjectFolder::path(State.BaseDir, name));
    BodyPic->setPicture(loaded.image);
    chosenBodyPictureLoaded_ = !loaded.image.isNull();
    if (!chosenBodyPictureLoaded_)
        messages_->showMessage(MessageLine::pictureRefusal(loaded), name + QStringLiteral(": ") + loaded.error);
    // A project is made only on a body picture that shows.
    CreatProject->setEnabled(chosenBodyPictureLoaded_);
    Dressed->Clear();
    OutfitList->Clear();
    DeleteProject->setEnabled(false);
    ProjectInfos->setCaption(QString());
}

void Form1::NewProject_Click()
{
    State.WorkMode = 2;
    UpdateHelpLabel();
    capabilities_.question->drop();
    LabelTMP->setCaption(QString());
    LabelTMP->setVisible(true);
    Warnings->setLeft(230);
    messages_->clearMessage();
    // Projects and body pictures may have come or gone while the program
    // ran; a choice whose file is still there stays.
    ProjectFileList->RefreshKeepingChoice();
    GetBodyPic->RefreshKeepingChoice();
    HideAllPanels();
    ShowProjectPanel();
    ProjectFileList->setVisible(true);
    ProjectFileList->setEnabled(true);
}

void Form1::EnterProjectName_Change()
{
    EnterProjectName->setBackColor(Colour::White);
    Warnings->setCaption(QString());
    if (EnterProjectName->Text() == QLatin1String(" "))
        EnterProjectName->setText(QString());
    if (EnterProjectName->Text().size() > kMaxProjectName)
        EnterProjectName->setText(EnterProjectName->Text().left(kMaxProjectName));
}

void Form1::EnterLadyName_Change()
{
    EnterLadyName->setBackColor(Colour::White);
    NameOfBody->setVisible(false);
    ShadowText->setVisible(false);
    LabelTMP->setCaption(EnterLadyName->Text());
    Warnings->setCaption(QString());
    if (EnterLadyName->Text() == QLatin1String(" "))
        EnterLadyName->setText(QString());
    if (EnterLadyName->Text().size() > kMaxProjectName)
        EnterLadyName->setText(EnterLadyName->Text().left(kMaxProjectName));
}

void Form1::CreatProject_Click()
{
    if (AcceptNewProject()) {
        const QString name = EnterProjectName->Text();
        const QString figure = EnterLadyName->Text();
        if (WriteNewProjectFiles(name, figure))
            EnterNewProject(name, figure);
    }
    LabelTMP->setCaption(QString());
}

// The checks before anything is created: a project name, a figure's name,
// a body picture, a name that can become file names, and no file of the
// new project's names in the folder already.
bool Form1::AcceptNewProject()
{
    const QString name = EnterProjectName->Text();
    const int nameProblem = name.isEmpty() ? int(MsgProjectWithoutName)
                                           : MessageLine::nameRefusal(NameRule::fileName(name), MsgUnsafeProjectName);
    if (nameProblem != 0) {
        EnterProjectName->setBackColor(kRefused);
        Platform::Beep();
        messages_->showMessage(nameProblem);
        return false;
    }
    if (EnterLadyName->Text().isEmpty() || !Cp1252::canEncode(EnterLadyName->Text())) {
        EnterLadyName->setBackColor(kRefused);
        messages_->showMessage(EnterLadyName->Text().isEmpty() ? MsgFigureWithoutName : MsgNameNotStorable);
        Platform::Beep();
        return false;
    }
    if (GetBodyPic->ListIndex() < 0 || !chosenBodyPictureLoaded_) {
        GetBodyPic->setBackColor(kRefused);
        if (GetBodyPic->ListIndex() < 0)
            messages_->showMessage(MsgNoBodyPictureChosen);
        else
            messages_->showMessage(MsgPictureUnreadable, GetBodyPic->List(GetBodyPic->ListIndex()));
        Platform::Beep();
        return false;
    }
    Dressed->Clear();
    OutfitList->Clear();
    ProjectInfos->setVisible(false);
    bool taken = false;
    for (int i = 0; i < ProjectFileList->ListCount(); ++i)
        taken = taken || ProjectFileList->List(i).compare(name + QLatin1String(ProjectFolder::kProjectExtension), Qt::CaseInsensitive) == 0;
    for (const char* extension : ProjectFolder::kProjectExtensions)
        taken = taken || FileAccess::exists(ProjectFolder::projectPath(State.BaseDir, name, extension));
    // A side file left by another project keeps its name: a new project
    // would take over its marks.
    for (const char* extension : ProjectFolder::kOptionalExtensions)
        taken = taken || FileAccess::isThere(FileAccess::resolvePath(ProjectFolder::projectPath(State.BaseDir, name, extension)));
    if (taken) {
        Platform::Beep();
        messages_->showMessage(MsgProjectExists);
        return false;
    }
    return true;
}

// The four files of the new project: the project file, then the empty item
// data, table and outfit files. Either all four are made or, after a
// failure, none is left behind. The project file comes first and goes last:
// a power cut in between leaves a project whose missing files read as the
// empty ones, never files of no project that would block its name.
bool Form1::WriteNewProjectFiles(const QString& name, const QString& figure)
{
    const QByteArray project = ProjectFile::write(GetBodyPic->List(GetBodyPic->ListIndex()),
                                                  name + QLatin1String(ProjectFolder::kDataExtension), figure, State.AppVersion);
    QStringList made;
    for (const char* extension : ProjectFolder::kProjectExtensions) {
        const QString file = ProjectFolder::projectPath(State.BaseDir, name, extension);
        const FileAccess::Result result =
            QLatin1String(extension) == QLatin1String(ProjectFolder::kProjectExtension)
                ? FileAccess::replaceWith(file, file + QLatin1String(FileAccess::kWorkingSuffix), project,
                                        FileKind::Kind::Project)
                : FileAccess::createEmpty(file);
        if (!result) {
            for (auto done = made.crbegin(); done != made.crend(); ++done)
                FileAccess::remove(*done);
            Platform::Beep();
            messages_->showMessage(MsgProjectNotCreated, result.error);
            return false;
        }
        made.append(file);
    }
    return true;
}

// The new project becomes the current one, shown in the dressing panel.
void Form1::EnterNewProject(const QString& name, const QString& figure)
{
    ProjectFileList->Refresh();
    HideAllPanels();
    ShowDressingPanel();
    State.CurrentProject = name + QLatin1String(ProjectFolder::kProjectExtension);
    LoadProjectFile();
    if (!projectFileLoaded_) {
        // The file was written a moment ago, so what it holds is known even
        // when reading it back fails; the old project's files stay untouched.
        State.WardrobeFile = name + QLatin1String(ProjectFolder::kDataExtension);
        State.BodyPicFile = GetBodyPic->List(GetBodyPic->ListIndex());
        State.BodyName = figure;
        messages_->showMessage(MsgFileUnreadable, projectFileProblem_);
    }
    Wardrobe->Clear();
    Dressed->Clear();
    State.ProjectBaseName = name;
    // The name boxes clear Warnings as they empty, so they go first and a
    // settings file that cannot be written stays told.
    EnterLadyName->setText(QString());
    EnterProjectName->setText(QString());
    State.IniKey = QLatin1String(SettingsFile::kCurrentProject.marker);
    State.IniValue = name + QLatin1String(ProjectFolder::kProjectExtension);
    WriteIniValue();
    NameOfBody->setCaption(figure);
    NameOfBody->setVisible(true);
    ShadowText->setCaption(figure);
    ShadowText->setVisible(true);
    State.WorkMode = 1;
    UpdateHelpLabel();
}

// A project brought in (or back) as a shared doll's is shown as a click on
// its entry shows it, in the dressing panel; one no longer listed gives way
// to the default project.
void Form1::EnterSharedProject(const QString& project)
{
    if (LetsGo->Visible())
        LetsGo_Click();
    else if (!ProjectFileList->Visible())
        PlaygroundOnOff_Click();
    ProjectFileList->Refresh();
    if (ProjectFileList->Choose(project))
        ProjectFileList_Click();
    else
        MakeProjectCurrent(QLatin1String(ProjectFolder::kDefaultProject));
}

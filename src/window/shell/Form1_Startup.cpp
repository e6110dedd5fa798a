// Start-up: the load sequence that brings the window from its design state
// to the welcome screen, and the step options.
#include "formats/datafolder/DataFolder.h"
#include "formats/datafolder/Leftovers.h"
#include "formats/datafolder/SettingsFile.h"
#include "formats/files/FileAccess.h"
#include "formats/files/WorkingFiles.h"
#include "formats/picture/Colour.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "window/dressing/DressUp.h"
#include "window/shell/Form1.h"
// What ~Form1 ends with the window.
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <QSignalBlocker>
#include <QStringList>

namespace {
constexpr char kBanner[] = "Tavolin - paper doll editor / Version ";
}

void Form1::Form_Load()
{
    State.AppVersion = QStringLiteral("0.98 (Beta)");
    VersionText->setCaption(QLatin1String(kBanner) + State.AppVersion);
    setWindowTitle(VersionText->Caption());
    State.LineBreak = QStringLiteral("\r\n");
    State.BaseDir = QString();
    Leftovers::sweepAtStart(State.BaseDir);
    ReadIniFile();
    Warnings->setLeft(430);

    State.TransColor = Colour::rgb(100, 100, 100);
    if (State.TransColorName == QLatin1String("WHITE"))
        State.TransColor = Colour::White;
    if (State.TransColorName == QLatin1String("PURPLE"))
        State.TransColor = Colour::Purple;

    State.WorkMode = 1;
    HelpMe->setVisible(false);
    {
        // Only the box is reset; the stored help setting stays as read.
        const QSignalBlocker quiet(ShowHelp);
        ShowHelp->setValue(0);
    }
    // The step options show the key colour, their captions readable on
    // it, and the key button of the setting shows it is chosen; the frame
    // keeps its own colour until the import panel opens.
    for (OptionButton* option : {Option1, Option2, Option3}) {
        option->setBackColor(State.TransColor);
        option->setForeColor(Colour::readableOn(State.TransColor));
    }
    TransColorInfo->setCaption(State.TransColorName);
    capabilities_.importMarks->markChosenKeyButton();

    const bool projectLoaded = LoadStartupProject();
    State.ItemReserved = 1;
    State.OffsetX = 10;
    State.OffsetY = 50;
    State.ItemLineNumber = 0;
    State.StepSize = 1;
    State.ProjectBaseName = ProjectFile::baseName(State.CurrentProject);
    FillWardrobeList();
    if (projectLoaded)
        ShowBodyPicture();
    ProjectFileList->setPath(ProjectFolder::path(State.BaseDir, QString()));
    GetBodyPic->setPath(ProjectFolder::path(State.BaseDir, QString()));
    LoadLanguageFile();
    ApplyLanguageTexts();
    HideAllPanels();
    RebuildItemTable();
    messages_->showStartupProblems();
}

Form1::~Form1()
{
    if (WorkingFiles::journal() == Leftovers::journalOf(State.BaseDir))
        WorkingFiles::useJournal(QString());
}

// Loads the project the settings name. When its file is missing, is not a
// project file, or holds none of a project's markers, the default project
// is shown instead for this run; the settings file is left as it is.
bool Form1::LoadStartupProject()
{
    const QString wanted = State.CurrentProject;
    const QString fallback = QLatin1String(ProjectFolder::kDefaultProject);
    // An empty value names no file at all; it is told as unreadable below.
    const bool plain = wanted.isEmpty() || FileAccess::isPlainName(wanted);
    if (!plain) {
        // A path is not followed: not read, and no table is made beside it.
        messages_->report(MsgNotAPlainName, QLatin1String(SettingsFile::kCurrentProject.marker) + QStringLiteral(": ") + wanted);
        State.CurrentProject = fallback;
        LoadProjectFile();
        if (projectFileLoaded_)
            return true;
    } else if (wanted.endsWith(QLatin1String(ProjectFolder::kProjectExtension), Qt::CaseInsensitive)) {
        LoadProjectFile();
        if (projectFileLoaded_)
            return true;
    }
    if (plain && wanted != fallback) {
        messages_->report(MsgProjectUnreadable, wanted);
        State.CurrentProject = fallback;
        LoadProjectFile();
        if (projectFileLoaded_)
            return true;
    }
    messages_->report(MsgDefaultProjectMissing, fallback);
    BodyPic->setPicture(QImage());
    return false;
}

void Form1::Option1_Click() { State.StepSize = 1; }
void Form1::Option2_Click() { State.StepSize = 5; }
void Form1::Option3_Click() { State.StepSize = 10; }

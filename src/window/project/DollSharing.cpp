// A doll given away as one file and taken in again: a project's files
// written into one zip archive, and such an archive added to the project
// folder as a project of its own. What an archive from a stranger holds is
// judged by the formats (DollArchive, SharedDoll, DollImport); here the
// user is asked where, which and under what name, and the addition
// becomes one step of the history.
#include "window/project/DollSharing.h"

#include "formats/localisation/TextNumber.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/share/DollArchive.h"
#include "formats/share/ProjectShare.h"
#include "window/controls/Controls.h"
#include "window/controls/FileDrop.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/ListMenuRequest.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"
#include "window/localisation/ControlTips.h"
#include "window/shell/EditorState.h"
#include "window/shell/MessageLine.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include <memory>

using enum Text::Number;

namespace {

constexpr QLatin1String kArchiveEnding(".zip");

bool isArchiveName(const QString& file) { return file.endsWith(kArchiveEnding, Qt::CaseInsensitive); }

}  // namespace

DollSharing::DollSharing(const Controls& controls, const EditorState& state, WindowServices::Messages& messages,
                         WindowServices::ProjectFiles& files, FileSteps steps, std::function<void(const QString&)> enter)
    : controls_(controls), state_(state), messages_(messages), files_(files), steps_(std::move(steps)),
      enter_(std::move(enter))
{
}

// While the question box waits for its answer nothing else is done.
bool DollSharing::canAct() const { return !controls_.question->Visible(); }

bool DollSharing::listEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        showListMenu(watched, event);
        return true;
    }
    return watched == controls_.projectFileList->viewport() && dropEvent(event);
}

bool DollSharing::windowDropEvent(QEvent* event) { return controls_.letsGo->Visible() && dropEvent(event); }

// The entry under the pointer, or the chosen one for the menu key, is the
// project shared; beside the entries it is the current one.
void DollSharing::showListMenu(QObject* watched, QEvent* event)
{
    FileListBox* list = controls_.projectFileList;
    if (!canAct() || !list->Visible() || !list->isEnabled())
        return;
    const auto& request = *static_cast<QContextMenuEvent*>(event);
    const std::optional<ListMenuRequest> entry = ListMenuRequest::of(list, watched, request);
    QPoint at = entry ? entry->at : request.globalPos();
    if (!entry && request.reason() != QContextMenuEvent::Mouse)
        at = list->viewport()->mapToGlobal(QPoint(0, 0));
    QMenu menu(list->window());
    // Named as the list's tooltip names the list, before its colon.
    menu.setAccessibleName(messages_.text(TipProjectFileList).section(QLatin1Char(':'), 0, 0).trimmed());
    addEntries(menu, entry ? list->List(entry->entry) : state_.CurrentProject);
    menu.exec(at);
}

void DollSharing::addMenuEntries(QMenu& menu)
{
    menu.addSeparator();
    addEntries(menu, state_.CurrentProject);
}

void DollSharing::addEntries(QMenu& menu, const QString& projectFile)
{
    QAction* share = menu.addAction(messages_.text(TextShareProject), &menu, [this, projectFile] { shareProject(projectFile); });
    share->setEnabled(!projectFile.isEmpty());
    menu.addAction(messages_.text(TextOpenSharedDoll), &menu, [this] { openSharedDollClick(); });
}

// A drag that names one local zip archive is taken; the doll is opened
// once the drop is over, so that the file manager is not kept waiting
// while a question about its name is open.
bool DollSharing::dropEvent(QEvent* event)
{
    return FileDrop::take(
        event, [this](const QString& file) { return canAct() && isArchiveName(file); },
        [this](const QString& file) {
            QMetaObject::invokeMethod(controls_.figure, [this, file] { openSharedDoll(file); }, Qt::QueuedConnection);
        });
}

// The dialog starts in the user's documents folder with the project's
// name; a name typed without the ending gets it.
void DollSharing::shareProject(const QString& projectFile)
{
    if (!canAct() || projectFile.isEmpty())
        return;
    const QString project = ProjectFile::baseName(projectFile);
    const QString folder = Platform::documentsFolder();
    QString path = Platform::ChooseFileToSave(controls_.figure->window(), ControlTips::dialogTitle(messages_.text(TextShareProject)),
                                              QDir(folder).filePath(project + kArchiveEnding),
                                              messages_.text(TextSharedDollFiles) + QStringLiteral(" (*.zip)"));
    if (path.isEmpty())
        return;
    if (!isArchiveName(path))
        path += kArchiveEnding;
    const FileAccess::Result shared = ProjectShare::shareTo(files_.dataFolder(), project, path);
    if (!shared) {
        Platform::Beep();
        messages_.showNamedMessage(MsgNotShared, project, shared.error);
        return;
    }
    messages_.showNamedMessage(MsgProjectShared, project, QDir::toNativeSeparators(path));
}

void DollSharing::openSharedDollClick()
{
    if (!canAct())
        return;
    const QString folder = Platform::documentsFolder();
    const QString path = Platform::ChooseFileToOpen(controls_.figure->window(), ControlTips::dialogTitle(messages_.text(TextOpenSharedDoll)),
                                                    folder, messages_.text(TextSharedDollFiles) + QStringLiteral(" (*.zip)"));
    if (!path.isEmpty())
        openSharedDoll(path);
}

// The archive is read and checked whole before anything is written; the
// files then go in as one, and the step keeps what was written so that
// Ctrl+Z takes exactly those files out again.
void DollSharing::openSharedDoll(const QString& path)
{
    if (!canAct())
        return;
    const QString archiveName = QFileInfo(path).fileName();
    QFile archive;
    bool notRegular = false;
    if (const FileAccess::Result opened =
            FileAccess::openRegular(archive, FileAccess::resolvePath(path), FileAccess::Links::Follow, &notRegular);
        !opened) {
        Platform::Beep();
        messages_.showNamedMessage(notRegular ? MsgEntryNotFile : MsgSharedDollNotAdded, archiveName, opened.error);
        return;
    }
    SharedDoll::Refusal refusal;
    const SharedDoll::Doll doll = DollArchive::open(archive, archiveName, &refusal);
    archive.close();
    if (refusal) {
        Platform::Beep();
        messages_.showNamedMessage(refusal.text, refusal.entry, refusal.detail);
        return;
    }
    const QString base = files_.dataFolder();
    const QString project = DollImport::nameTaken(base, doll.project) ? askProjectName(doll.project) : doll.project;
    if (project.isEmpty())
        return;
    const DollImport::Plan plan = DollImport::plan(base, doll, project);
    if (!plan) {
        Platform::Beep();
        messages_.showNamedMessage(MsgSharedDollNotAdded, project, plan.problem);
        return;
    }
    steps_.runFileStep([&] {
        const WindowSnapshot before = steps_.takeSnapshot();
        const QString previous = state_.CurrentProject;
        DollImport::Added added = DollImport::add(plan, base);
        if (!added.result) {
            Platform::Beep();
            messages_.showNamedMessage(MsgSharedDollNotAdded, project, added.result.error);
            return;
        }
        enterAdded(plan);
        // The step keeps the doll's bytes once, for its undo and its redo.
        const auto written = std::make_shared<QList<FileAccess::MadeFile>>(std::move(added.written));
        const auto kept = std::make_shared<const DollImport::Plan>(plan);
        steps_.keepStep([this, written, previous, kept] { return putBack(*kept, *written, previous); },
                        [this, written, kept] { return addAgain(*kept, *written); }, before);
    });
}

// Asks until a free name that can be a project's is given; empty when the
// user gives up.
QString DollSharing::askProjectName(const QString& shared)
{
    const QString base = files_.dataFolder();
    QString taken = shared;
    QString name = DollImport::proposeName(base, shared);
    for (;;) {
        QInputDialog dialog(controls_.figure->window());
        dialog.setObjectName(QStringLiteral("SharedDollName"));
        dialog.setWindowTitle(ControlTips::dialogTitle(messages_.text(TextOpenSharedDoll)));
        dialog.setLabelText(
            messages_.text(AskSharedDollName).replace(QLatin1String("#NAME#"), taken).replace(QLatin1String("#PROJECT#"), name));
        dialog.setTextValue(name);
        if (auto* box = dialog.findChild<QLineEdit*>())
            box->setMaxLength(SharedDoll::kMaxProjectName);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        Platform::giveKeysBack(controls_.figure);
        if (!accepted)
            return QString();
        const QString typed = dialog.textValue();
        const int problem = typed.isEmpty() ? int(MsgNameBlanks)
                                            : MessageLine::nameRefusal(NameRule::fileName(typed), MsgNameNotStorable);
        if (problem != 0) {
            Platform::Beep();
            messages_.showMessage(problem);
            continue;
        }
        if (!DollImport::nameTaken(base, typed))
            return typed;
        Platform::Beep();
        taken = typed;
        name = DollImport::proposeName(base, typed);
    }
}

// Takes the doll's files out again, none of them when one is no longer
// the file written or has changed since, and shows the project current
// before.
bool DollSharing::putBack(const DollImport::Plan& plan, const QList<FileAccess::MadeFile>& written,
                          const QString& before)
{
    const QString project = written.isEmpty() ? QString() : QFileInfo(written.first().path).completeBaseName();
    if (const QStringList gone = DollImport::changedSince(plan, written); !gone.isEmpty()) {
        Platform::Beep();
        messages_.showMessage(MsgChangedSince, QDir::toNativeSeparators(gone.first()));
        return false;
    }
    QStringList leftovers;
    if (const FileAccess::Result removed = DollImport::undo(written, nullptr, &leftovers); !removed) {
        Platform::Beep();
        messages_.showNamedMessage(MsgSharedDollNotTakenOut, project, removed.error);
        return false;
    }
    messages_.clearMessage();
    enter_(before);
    if (!leftovers.isEmpty())
        messages_.showMessage(MsgLeftoverNotRemoved, leftovers.join(QLatin1Char('\n')));
    return true;
}

bool DollSharing::addAgain(const DollImport::Plan& plan, QList<FileAccess::MadeFile>& written)
{
    DollImport::Added added = DollImport::add(plan, files_.dataFolder());
    if (!added.result) {
        Platform::Beep();
        messages_.showNamedMessage(MsgSharedDollNotAdded, plan.project, added.result.error);
        return false;
    }
    written = std::move(added.written);
    enterAdded(plan);
    return true;
}

// The doll added is shown; what showing it had to tell (a file that could
// not be read) stays in the message line rather than the word that it is
// there.
void DollSharing::enterAdded(const DollImport::Plan& plan)
{
    messages_.clearMessage();
    enter_(plan.files.first().name);
    if (controls_.warnings->Caption().isEmpty())
        messages_.showNamedMessage(MsgSharedDollOpened, plan.project);
}

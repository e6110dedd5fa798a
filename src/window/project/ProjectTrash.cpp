// A deleted project's files go to the desktop's trash where there is one,
// so that the file manager can put them back later; and the deletion can
// be undone: the trash keeps the four files open, so their bytes stay
// readable wherever their names went, and writes them back on Ctrl+Z.
#include "window/project/ProjectTrash.h"

#include "formats/files/FileAccess.h"
#include "formats/localisation/TextNumber.h"
#include "formats/project/ProjectFile.h"
#include "formats/project/ProjectFolder.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/Platform.h"
#include "window/shell/History.h"

#include <QFile>

#include <sys/stat.h>
#include <vector>

using enum Text::Number;

namespace {

constexpr qint64 kPiece = 1 << 20;

// Copies every byte of a kept file, from its start.
bool copyAll(QFile& kept, QIODevice& out)
{
    if (!kept.seek(0))
        return false;
    while (!kept.atEnd()) {
        const QByteArray piece = kept.read(kPiece);
        if (piece.isEmpty() || out.write(piece) != piece.size())
            return false;
    }
    return true;
}

// Whether the file of the given name holds exactly the kept file's bytes
// (same); fails with the reason when it cannot be read.
FileAccess::Result compareWithKept(const QString& name, QFile& kept, bool& same)
{
    same = false;
    QFile file;
    const FileAccess::Result opened = FileAccess::openForReading(file, name);
    if (!opened || file.size() != kept.size() || !kept.seek(0))
        return opened;
    bool equal = true;
    while (equal && !kept.atEnd())
        equal = kept.read(kPiece) == file.read(kPiece);
    if (file.error() != QFileDevice::NoError)
        return FileAccess::Result::failure(file.errorString());
    same = equal && file.atEnd();
    return FileAccess::Result::success();
}

int permissionsOf(const QFile& kept)
{
    struct stat info;
    return ::fstat(kept.handle(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

}  // namespace

// What a project deletion removed: the project file's name, its four files
// (the project file first), each kept open as it was (null where it was
// missing), where the trash holds them, and the project panel around it.
struct RemovedProject {
    QString project;
    QStringList files;
    std::vector<std::unique_ptr<QFile>> kept;
    QList<FileAccess::TrashedFile> trashed;
    ProjectTrash::View before, after;
};

ProjectTrash::ProjectTrash(FileListBox* projectFileList, Label* projectInfos, Button* deleteProject,
                           Button* createProject, const Label* warnings, WindowServices::Messages& messages,
                           WindowServices::ProjectFiles& files, History& history,
                           std::function<void(const QString& project)> makeCurrent)
    : projectFileList_(projectFileList), projectInfos_(projectInfos), deleteProject_(deleteProject),
      createProject_(createProject), warnings_(warnings), messages_(messages), files_(files), history_(history),
      makeCurrent_(std::move(makeCurrent))
{
}

ProjectTrash::~ProjectTrash() = default;

void ProjectTrash::keepAskedView() { askedView_ = takeView(); }

std::shared_ptr<RemovedProject> ProjectTrash::remove(const QString& project)
{
    auto removed = std::make_shared<RemovedProject>();
    if (keepFiles(*removed, project) && removeFiles(*removed))
        return removed;
    return nullptr;
}

void ProjectTrash::keepForUndo(const std::shared_ptr<RemovedProject>& removed)
{
    removed->before = askedView_;
    removed->after = takeView();
    history_.keepDeletion([this, removed] { return bringBack(*removed); },
                          [this, removed] { return removeAgain(*removed); }, history_.askedWindow());
}

// Opens the project's files for the undo; nothing is deleted when one that
// is there cannot be read.
bool ProjectTrash::keepFiles(RemovedProject& removed, const QString& project)
{
    removed.project = project;
    const QString base = ProjectFile::baseName(project);
    removed.files = QStringList{project};
    for (const char* extension : ProjectFolder::kCompanionExtensions)
        removed.files.append(base + QLatin1String(extension));
    for (QString& file : removed.files) {
        file = ProjectFolder::path(files_.dataFolder(), file);
        auto kept = std::make_unique<QFile>();
        if (!FileAccess::exists(file)) {
            kept.reset();
        } else if (const FileAccess::Result opened = FileAccess::openForReading(*kept, file); !opened) {
            Platform::Beep();
            messages_.showMessage(MsgProjectNotDeleted,
                                  FileAccess::resolvePath(file) + QStringLiteral(": ") + opened.error);
            return false;
        }
        removed.kept.push_back(std::move(kept));
    }
    return true;
}

// The project file and its item data, outfit and item table files go
// together or not at all, to the trash where there is one; the body
// picture stays. A file already missing is passed over.
bool ProjectTrash::removeFiles(RemovedProject& removed)
{
    removed.trashed.clear();
    QStringList leftovers;
    bool notesIncomplete = false;
    FileAccess::Result gone = FileAccess::moveToTrash(removed.files, &removed.trashed, &notesIncomplete);
    // Files whose notes the trash could not write are back in place: a
    // full disk is no reason to remove them for good instead.
    if (!gone && !notesIncomplete)
        gone = FileAccess::removeTogether(removed.files, &leftovers);
    if (!gone) {
        Platform::Beep();
        messages_.showMessage(MsgProjectNotDeleted, gone.error);
    } else if (!leftovers.isEmpty()) {
        messages_.showMessage(MsgLeftoverNotRemoved, leftovers.join(QLatin1Char('\n')));
    }
    return gone.ok;
}

void ProjectTrash::showDefaultProject()
{
    projectFileList_->Refresh();
    projectInfos_->setCaption(QString());
    makeCurrent_(QLatin1String(ProjectFolder::kDefaultProject));
}

// Writes the kept files back under their names, all together, and makes
// the project current again as it was. Nothing is written over: where a
// file of one of the names is there again (the project made anew, or put
// back from the trash), the project does not come back.
bool ProjectTrash::bringBack(RemovedProject& removed)
{
    messages_.clearMessage();  // the deletion's message is out of date either way
    const QString name = ProjectFile::baseName(removed.project);
    QList<FileAccess::NewFile> files;
    for (qsizetype i = 0; i < removed.files.size(); ++i) {
        const QString path = FileAccess::resolvePath(removed.files[i]);
        if (FileAccess::isThere(path)) {
            Platform::Beep();
            messages_.showNamedMessage(MsgProjectNameTaken, name, path);
            return false;
        }
        if (QFile* kept = removed.kept[size_t(i)].get())
            files.append({removed.files[i], [kept](QIODevice& out) { return copyAll(*kept, out); },
                          permissionsOf(*kept)});
    }
    const FileAccess::Result written = FileAccess::createTogether(files);
    if (!written) {
        Platform::Beep();
        messages_.showNamedMessage(MsgProjectNotBack, name, written.error);
        return false;
    }
    // The copies in the trash would only offer the project a second time.
    const FileAccess::Result cleared = FileAccess::removeFromTrash(removed.trashed);
    removed.trashed.clear();
    if (!cleared)
        messages_.showNamedMessage(MsgTrashCopyLeft, name, cleared.error);
    makeCurrent_(removed.project);
    projectFileList_->Refresh();
    showView(removed.before);
    return true;
}

void ProjectTrash::showDeleted(const RemovedProject& removed)
{
    if (warnings_->Caption().isEmpty())
        messages_.showNamedMessage(MsgProjectDeleted, ProjectFile::baseName(removed.project));
}

// Deletes the project again, once its files are still those the undo
// wrote: a file changed since would be lost, and the next undo could not
// give it back.
bool ProjectTrash::removeAgain(RemovedProject& removed)
{
    for (qsizetype i = 0; i < removed.files.size(); ++i) {
        QFile* kept = removed.kept[size_t(i)].get();
        const QString path = FileAccess::resolvePath(removed.files[i]);
        bool same = !kept && !FileAccess::isThere(path);
        if (kept && FileAccess::isThere(path)) {
            const FileAccess::Result read = compareWithKept(removed.files[i], *kept, same);
            if (!read) {
                Platform::Beep();
                messages_.showMessage(MsgProjectNotDeleted, path + QStringLiteral(": ") + read.error);
                return false;
            }
        }
        if (!same) {
            Platform::Beep();
            messages_.showMessage(MsgChangedSince, path);
            return false;
        }
    }
    messages_.clearMessage();
    if (!removeFiles(removed))
        return false;
    showDefaultProject();
    showView(removed.after);
    showDeleted(removed);
    return true;
}

ProjectTrash::View ProjectTrash::takeView() const
{
    const int chosen = projectFileList_->ListIndex();
    return {chosen >= 0 ? projectFileList_->List(chosen) : QString(), projectInfos_->Caption(),
            projectInfos_->Visible(), deleteProject_->isEnabled(), createProject_->isEnabled()};
}

// Selections are put back by code, which runs no click handler.
void ProjectTrash::showView(const View& view)
{
    projectFileList_->setListIndex(view.chosen.isEmpty() ? -1 : projectFileList_->IndexOf(view.chosen));
    projectInfos_->setCaption(view.infos);
    projectInfos_->setVisible(view.infosVisible);
    deleteProject_->setEnabled(view.deleteOn);
    createProject_->setEnabled(view.createOn);
}

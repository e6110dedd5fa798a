// Body pictures brought into the project folder: a picture file dropped on
// the body-picture list GetBodyPic, or chosen with "Add a body picture..."
// from its menu, is copied into the project folder under its own name and
// chosen in the list as a click on it would. Only a readable bitmap or PNG
// is taken, by a name the rule of every name allows and that nothing in
// the folder has in any letter case; a PNG becomes a bitmap of 24 bits a
// pixel under its name with ".bmp". The copy is written whole before it
// takes its name.
#include "window/project/BodyPictureImport.h"

#include "formats/files/FileAccess.h"
#include "formats/localisation/TextNumber.h"
#include "formats/picture/PictureFile.h"
#include "formats/project/ProjectFolder.h"
#include "window/controls/Controls.h"
#include "window/controls/FileDrop.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"
#include "window/localisation/ControlTips.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

using enum Text::Number;

namespace {
// The files a body picture can be added from.
constexpr char kBodyPictureSources[] = "*.BMP;*.PNG";
}  // namespace

BodyPictureImport::BodyPictureImport(FileListBox* list, PictureBox* question, Label* warnings,
                                     WindowServices::Messages& messages, WindowServices::ProjectFiles& files,
                                     NameProblem nameProblem, PictureProblem pictureProblem,
                                     std::function<void()> fileWritten, std::function<void()> chosen)
    : list_(list), question_(question), warnings_(warnings), messages_(messages), files_(files),
      nameProblem_(std::move(nameProblem)), pictureProblem_(std::move(pictureProblem)),
      fileWritten_(std::move(fileWritten)), chosen_(std::move(chosen))
{
}

bool BodyPictureImport::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return dropEvent(event);
}

// While the project panel shows the list, and no question waits.
bool BodyPictureImport::canAddBodyPicture() const
{
    return !question_->Visible() && list_->Visible() && list_->isEnabled();
}

void BodyPictureImport::showMenu(const QPoint& at)
{
    if (!canAddBodyPicture())
        return;
    QMenu menu(list_->window());
    menu.setAccessibleName(messages_.text(BasePicCaption));
    menu.addAction(messages_.text(TextAddBodyPicture), list_, [this] { addBodyPictureClick(); });
    menu.exec(at);
}

// The dialog starts in the user's pictures folder and shows the bitmaps
// and PNGs a body picture can come from.
void BodyPictureImport::addBodyPictureClick()
{
    if (!canAddBodyPicture())
        return;
    const QString title = ControlTips::dialogTitle(messages_.text(TextAddBodyPicture));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString filter = QDir::nameFiltersFromString(QLatin1String(kBodyPictureSources)).join(QLatin1Char(' '));
    const QString chosen = Platform::ChooseFileToOpen(list_->window(), title, folder, filter);
    if (!chosen.isEmpty())
        copyBodyPicture(chosen);
}

void BodyPictureImport::copyBodyPicture(const QString& source)
{
    const QString dropped = QFileInfo(source).fileName();
    // A PNG is stored as a bitmap of its name: the list shows bitmaps, and
    // a project must open wherever only bitmaps are read.
    const QString name = storedBodyPictureName(dropped);
    const auto refuse = [this](int textNumber, const QString& shown, const QString& detail) {
        Platform::Beep();
        warnings_->setLeft(230);
        messages_.showNamedMessage(textNumber, shown, detail);
    };
    // The project file names its body picture in Windows-1252, the list
    // shows no hidden file, and the folder may move to Windows.
    if (const int problem = nameProblem_(NameRule::fileName(name), MsgNameNotStorable))
        return refuse(problem, name, name);
    if (!QDir::match(QDir::nameFiltersFromString(QLatin1String(kBodyPictureSources)), dropped))
        return refuse(MsgNotBitmapOrPng, dropped, source);
    const QString target = ProjectFolder::path(files_.dataFolder(), name);
    const QString taken = FileAccess::resolvePath(target);
    if (FileAccess::isThere(taken))
        return refuse(MsgBodyPictureTaken, name, QDir::toNativeSeparators(taken));

    // What is checked is what is copied: the bytes read once. A bitmap is
    // kept byte for byte; a PNG is written as a bitmap of 24 bits a pixel.
    QByteArray bytes;
    const PictureFile::LoadedPicture loaded = PictureFile::readWhole(source, bytes);
    if (loaded.image.isNull())
        return refuse(pictureProblem_(loaded), dropped, source + QStringLiteral(": ") + loaded.error);
    if (loaded.format != "bmp" && loaded.format != "png")
        return refuse(MsgNotBitmapOrPng, dropped, source + QStringLiteral(": ") + QString::fromLatin1(loaded.format));
    if (loaded.format == "png") {
        bytes.clear();
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        if (!PictureFile::writeBitmap(loaded.image, out))
            return refuse(MsgBodyPictureNotCopied, name, out.errorString());
    }
    const QString working =
        ProjectFolder::path(files_.dataFolder(), QLatin1String(ProjectFolder::kBodyPictureCopyFile));
    const FileAccess::Result copied = FileAccess::createWith(target, working, bytes);
    if (!copied) {
        // A folder cannot be cleared out of the working file's way.
        const QString blocking = FileAccess::resolvePath(working);
        const bool blocked = QFileInfo(blocking).isDir() && !QFileInfo(blocking).isSymLink();
        return refuse(blocked ? MsgWorkingFileBlocked : MsgBodyPictureNotCopied, name,
                      blocked ? QDir::toNativeSeparators(blocking) : copied.error);
    }

    // A file was written: the history starts afresh.
    fileWritten_();
    list_->Refresh();
    if (list_->Choose(name))
        chosen_();
}

// The name a picture dropped as file takes in the project folder: its own,
// with a PNG's ending made ".bmp".
QString BodyPictureImport::storedBodyPictureName(const QString& file)
{
    const QLatin1String png(".png");
    return file.endsWith(png, Qt::CaseInsensitive) ? file.chopped(png.size()) + QStringLiteral(".bmp") : file;
}

// Returns whether the event was used. A drag that names one local file is
// taken; what it is told on the drop.
bool BodyPictureImport::dropEvent(QEvent* event)
{
    return FileDrop::take(
        event, [this](const QString&) { return canAddBodyPicture(); },
        [this](const QString& file) { copyBodyPicture(file); });
}

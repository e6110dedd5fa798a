// Body pictures brought into the project folder: a picture file dropped on
// the body-picture list GetBodyPic, or chosen with "Add a body picture..."
// from its menu, is copied into the project folder under its own name and
// chosen in the list as a click on it would. Only a readable bitmap or PNG
// by a name the list shows, that both systems can take and that nothing in
// the folder has in any letter case, is copied; the copy is written whole
// before it takes its name.
#include "formats/files/FileAccess.h"
#include "formats/picture/PictureFile.h"
#include "formats/project/ProjectFolder.h"
#include "formats/project/ProjectName.h"
#include "window/controls/FileDrop.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QUndoStack>

// While the project panel shows the list, and no question waits.
bool Form1::CanAddBodyPicture() const
{
    return !AskMe->Visible() && GetBodyPic->Visible() && GetBodyPic->isEnabled();
}

void Form1::ShowBodyPictureMenu(const QPoint& at)
{
    if (!CanAddBodyPicture())
        return;
    QMenu menu(this);
    menu.setAccessibleName(State.Texts[Text::BasePicCaption]);
    menu.addAction(AddedText(TextAddBodyPicture), this, &Form1::AddBodyPicture_Click);
    menu.exec(at);
}

// The dialog starts in the user's pictures folder and shows the files the
// list would show.
void Form1::AddBodyPicture_Click()
{
    if (!CanAddBodyPicture())
        return;
    QString title = AddedText(TextAddBodyPicture);
    while (title.endsWith(QLatin1Char('.')) || title.endsWith(QChar(0x2026)))
        title.chop(1);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString filter = QDir::nameFiltersFromString(GetBodyPic->Pattern()).join(QLatin1Char(' '));
    const QString chosen = Platform::ChooseFileToOpen(this, title, folder, filter);
    if (!chosen.isEmpty())
        CopyBodyPicture(chosen);
}

void Form1::CopyBodyPicture(const QString& source)
{
    const QString name = QFileInfo(source).fileName();
    const auto refuse = [this, &name](int textNumber, const QString& detail) {
        Platform::Beep();
        Warnings->setLeft(230);
        ShowNamedWarning(textNumber, name, detail);
    };
    if (!GetBodyPic->Lists(name))
        return refuse(MsgNotBitmapOrPng, source);
    // The project file names its body picture in Windows-1252, and the
    // folder may move to Windows.
    if (!isSafeProjectName(name))
        return refuse(MsgNameNotStorable, name);
    const QString target = ProjectFolder::path(State.BaseDir, name);
    const QString taken = FileAccess::resolvePath(target);
    if (FileAccess::isThere(taken))
        return refuse(MsgBodyPictureTaken, QDir::toNativeSeparators(taken));

    // What is checked is what is copied: the bytes read once.
    QByteArray bytes;
    const PictureFile::LoadedPicture loaded = PictureFile::readWhole(source, bytes);
    if (loaded.image.isNull())
        return refuse(PictureProblem(loaded), source + QStringLiteral(": ") + loaded.error);
    if (loaded.format != "bmp" && loaded.format != "png")
        return refuse(MsgNotBitmapOrPng, source + QStringLiteral(": ") + QString::fromLatin1(loaded.format));
    const QString working = ProjectFolder::path(State.BaseDir, QLatin1String(ProjectFolder::kBodyPictureCopyFile));
    const FileAccess::Result copied = FileAccess::createWith(target, working, bytes);
    if (!copied)
        return refuse(MsgBodyPictureNotCopied, copied.error);

    // A file was written: the history starts afresh.
    undoStack_->clear();
    GetBodyPic->Refresh();
    if (GetBodyPic->Choose(name))
        GetBodyPic_Click();
}

// Returns whether the event was used. A drag that names one local file is
// taken; what it is told on the drop.
bool Form1::BodyPictureDropEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = FileDrop::singleLocalFile(drop->mimeData());
    if (!CanAddBodyPicture() || file.isEmpty())
        return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        CopyBodyPicture(file);
    return true;
}

// Bringing a picture in by dropping it: a picture file dragged from a file
// manager onto the window (the figure too, and the welcome screen, which
// it leaves as LetsGo does) opens the import panel with that picture
// chosen, as AddBMPItem and a click on the picture's entry in SkirtFiles
// would. A drag the import list could not show is not taken.
#include "window/controls/FileDrop.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <QDropEvent>
#include <QFileInfo>

// As long as AddBMPItem could be clicked, or LetsGo on the welcome screen
// before it, and no question waits.
bool Form1::CanImportDroppedPicture() const
{
    const auto clickable = [](const Button* button) { return button->Visible() && button->isEnabled(); };
    return !AskMe->Visible() && (clickable(AddBMPItem) || clickable(LetsGo));
}

void Form1::dragEnterEvent(QDragEnterEvent* event) { PictureDropEvent(event); }
void Form1::dragMoveEvent(QDragMoveEvent* event) { PictureDropEvent(event); }
void Form1::dropEvent(QDropEvent* event) { PictureDropEvent(event); }

// Returns whether the event was used. The drag is taken while it names
// one local file of a name the import list shows; any other drag is not,
// so no drop follows it.
bool Form1::PictureDropEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (!CanImportDroppedPicture())
        return false;
    const QString file = FileDrop::singleLocalFile(drop->mimeData());
    if (file.isEmpty() || !SkirtFiles->Lists(QFileInfo(file).fileName()))
        return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        ImportDroppedPicture(file);
    return true;
}

// Only a regular file (or a link to one) that is not hidden stands in the
// import list; anything else is refused before the panel changes.
void Form1::ImportDroppedPicture(const QString& file)
{
    const QFileInfo info(file);
    const auto refuse = [this, &file](int textNumber, const QString& why) {
        Platform::Beep();
        Warnings->setLeft(230);
        ShowWarning(textNumber, file + QStringLiteral(": ") + why);
    };
    if (!info.isFile()) {
        const QString kind = FileAccess::notRegularReason(file);
        return refuse(MsgNotARegularFile, kind.isEmpty() ? QStringLiteral("not found") : kind);
    }
    if (info.isHidden())
        return refuse(MsgDropOnePicture, QStringLiteral("a hidden file"));

    if (LetsGo->Visible())
        LetsGo->click();
    AddBMPItem->click();
    Harddrive->setPath(info.absolutePath());
    if (!SkirtFiles->Choose(info.fileName()))
        return refuse(MsgDropOnePicture, QStringLiteral("not in the list"));
    history_->runBarrier(run(&Form1::SkirtFiles_Click));
}

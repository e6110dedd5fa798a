// Bringing a picture in by dropping it: a picture file dragged from a file
// manager onto the window (the figure too, and the welcome screen, which
// it leaves as LetsGo does) opens the import panel with that picture
// chosen, as AddBMPItem and a click on the picture's entry in SkirtFiles
// would. A drag the import list could not show is not taken.
#include "window/wardrobe/PictureDrop.h"

#include "formats/files/FileAccess.h"
#include "formats/localisation/TextNumber.h"
#include "window/controls/Controls.h"
#include "window/controls/FileDrop.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"

#include <QFileInfo>

using enum Text::Number;

PictureDrop::PictureDrop(const Controls& controls, WindowServices::Messages& messages, std::function<void()> chosen)
    : controls_(controls), messages_(messages), chosen_(std::move(chosen))
{
}

// As long as AddBMPItem could be clicked, or LetsGo on the welcome screen
// before it, and no question waits.
bool PictureDrop::canImportDroppedPicture() const
{
    const auto clickable = [](const Button* button) { return button->Visible() && button->isEnabled(); };
    return !controls_.question->Visible() && (clickable(controls_.addItem) || clickable(controls_.letsGo));
}

// Returns whether the event was used. The drag is taken while it names
// one local file of a name the import list shows; any other drag is not,
// so no drop follows it.
bool PictureDrop::event(QEvent* event)
{
    return FileDrop::take(
        event,
        [this](const QString& file) {
            return canImportDroppedPicture() && controls_.files->Lists(QFileInfo(file).fileName());
        },
        [this](const QString& file) { importDroppedPicture(file); });
}

// Only a regular file (or a link to one) that is not hidden stands in the
// import list; anything else is refused before the panel changes.
void PictureDrop::importDroppedPicture(const QString& file)
{
    const QFileInfo info(file);
    const auto refuse = [this, &file](int textNumber, const QString& why) {
        Platform::Beep();
        controls_.warnings->setLeft(230);
        messages_.showMessage(textNumber, file + QStringLiteral(": ") + why);
    };
    if (!info.isFile()) {
        const QString kind = FileAccess::notRegularReason(file);
        return refuse(MsgNotARegularFile, kind.isEmpty() ? QStringLiteral("not found") : kind);
    }
    if (info.isHidden())
        return refuse(MsgDropOnePicture, QStringLiteral("a hidden file"));

    if (controls_.letsGo->Visible())
        controls_.letsGo->click();
    controls_.addItem->click();
    controls_.folders->setPath(info.absolutePath());
    if (!controls_.files->Choose(info.fileName()))
        return refuse(MsgDropOnePicture, QStringLiteral("not in the list"));
    chosen_();
}

#include "window/wardrobe/ImportMarks.h"

#include "formats/localisation/TextNumber.h"
#include "formats/wardrobe/KeyColourSafety.h"
#include "window/controls/Controls.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"
#include "window/shell/MessageLine.h"

ImportMarks::ImportMarks(const Controls& controls, const EditorState& state, MessageLine& messages)
    : c_(controls), State(state), messages_(messages)
{
}

void ImportMarks::pictureChosen(const QImage& seeThrough) { seeThrough_ = seeThrough; }

void ImportMarks::pictureDropped()
{
    seeThrough_ = QImage();
    enclosedKeyWarning_.clear();
}

void ImportMarks::markChosenKeyButton()
{
    const QString choice = c_.TransColorInfo->Caption();
    c_.PinkButton->setChosen(choice == QLatin1String("PURPLE"));
    c_.WhiteButton->setChosen(choice == QLatin1String("WHITE"));
    c_.AutoButton->setChosen(choice == QLatin1String("AUTO"));
}

// Whether Clothes shows only a part of its picture: only that part is
// stored.
bool ImportMarks::pictureIsCut() const
{
    const QImage& picture = c_.Clothes->Picture();
    return picture.width() > c_.Clothes->ScaleWidth() || picture.height() > c_.Clothes->ScaleHeight();
}

// Pixels of the key colour that the picture's edge cannot reach through the
// key colour lie inside the item (a white collar on a white key), and
// storing would leave them out with the background. Their number goes to
// Warnings and a hatch over Clothes shows where they are, on the screen
// only: the preview and the stored pixels stay the picture's. The check
// looks at the surface of Clothes, the piece of the picture that is stored,
// with the current key colour. Pixels see-through in the file lead the
// background on, as storing leaves them out too, but are not counted:
// they were meant to vanish. When nothing is enclosed the hatch goes, and
// the message too if it is still this check's: a message another handler
// showed meanwhile stays.
void ImportMarks::markEnclosedKeyPixels()
{
    Label* Warnings = c_.Warnings;
    const KeyColourSafety::Enclosed enclosed =
        KeyColourSafety::findEnclosed(c_.Clothes->surface(), State.TransColor, seeThrough_);
    if (enclosed.count == 0) {
        c_.Clothes->clearOverlay();
        if (!enclosedKeyWarning_.isEmpty() && Warnings->Caption() == enclosedKeyWarning_)
            messages_.clearMessage();
        enclosedKeyWarning_.clear();
        // A picture larger than what is stored says so while nothing more
        // pressing is on show.
        if (pictureIsCut() && Warnings->Caption().isEmpty()) {
            Warnings->setLeft(230);
            messages_.showMessage(Text::MsgPictureCut);
        }
        return;
    }
    c_.Clothes->setOverlay(KeyColourSafety::hatch(enclosed.mask));
    enclosedKeyWarning_ = messages_.enclosedKeyPixelsText(enclosed.count);
    Warnings->setLeft(230);
    Warnings->setCaption(enclosedKeyWarning_);
    // Its tooltip tells the same, as the tooltips of other messages tell
    // their detail.
    Warnings->setToolTipText(enclosedKeyWarning_);
}

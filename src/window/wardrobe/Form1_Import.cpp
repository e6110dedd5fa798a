// Importing a clothing item: choosing a folder and a picture, the key
// colour, placing the picture over the bare body, and its name.
#include "formats/datafolder/SettingsFile.h"
#include "formats/picture/Colour.h"
#include "formats/project/ProjectFile.h"
#include "formats/wardrobe/KeyColourSafety.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <algorithm>

namespace {
constexpr int kBodyWidth = 200;
constexpr int kBodyHeight = 450;
constexpr int kMaxItemWidth = 200;
constexpr int kMaxItemHeight = 320;
}  // namespace

void Form1::AddBMPItem_Click()
{
    State.WorkMode = 3;
    // Each import starts with the view of what will be stored.
    capabilities_.storedView->startImport();
    LabelTMP->setVisible(false);
    ShowBodyPicture();
    State.TransColor = ChosenKeyColour();
    ShowKeyColour();
    UpdateHelpLabel();
    messages_->clearMessage();
    Warnings->setLeft(230);
    capabilities_.question->drop();
    // The folders and pictures as they are now; the picture chosen before
    // stays chosen while its file is there, as Clothes still shows it.
    Harddrive->Refresh();
    SkirtFiles->RefreshKeepingChoice();
    HideAllPanels();
    ShowImportPanel();
    DeleteProject->setEnabled(false);
    // The message line was cleared above; a body picture that could not be
    // shown is told now, where it stays to be read.
    if (!bodyPictureProblem_.isEmpty())
        messages_->showMessage(bodyPictureMessage_, bodyPictureProblem_);
    // Clothes keeps its picture, but the key may have changed with the frame.
    capabilities_.importMarks->markEnclosedKeyPixels();
}

// The key colour the frame names, the one capturing leaves out: purple,
// white, or with AUTO the picture's pixel (1, 1). Another caption (before
// any choice) keeps the colour there is.
int Form1::ChosenKeyColour() const
{
    const QString choice = TransColorInfo->Caption();
    if (choice == QLatin1String("PURPLE"))
        return Colour::Purple;
    if (choice == QLatin1String("WHITE"))
        return Colour::White;
    if (choice == QLatin1String("AUTO") && !Clothes->Picture().isNull())
        return Clothes->Point(1, 1);
    return State.TransColor;
}

// The key colour shows on the frame and behind the step options, whose
// captions take black or white, whichever reads on it.
void Form1::ShowKeyColour()
{
    TransColorInfo->setBackColor(State.TransColor);
    const int caption = Colour::readableOn(State.TransColor);
    for (OptionButton* option : {Option1, Option2, Option3}) {
        option->setBackColor(State.TransColor);
        option->setForeColor(caption);
    }
    capabilities_.importMarks->markChosenKeyButton();
}

// A folder change keeps the key colour chosen: the frame still names it.
void Form1::Harddrive_Change()
{
    SkirtFiles->setPath(Harddrive->Path());
    State.TransColor = ChosenKeyColour();
    ShowKeyColour();
    capabilities_.importMarks->markEnclosedKeyPixels();
    // The view as stored leaves out the new key colour.
    if (capabilities_.storedView->showsAsStored())
        PreviewItemOnBody();
}

// Loads the chosen picture into Clothes and previews it over the body. A
// file that is no loadable picture is refused, and the picture chosen
// before goes too: storing now would put it under the new choice's name.
void Form1::SkirtFiles_Click()
{
    const QString name = SkirtFiles->List(SkirtFiles->ListIndex());
    if (name.isEmpty())
        return;
    const PictureFile::LoadedPicture loaded = PictureFile::load(Harddrive->Path() + QLatin1Char('\\') + name);
    if (loaded.image.isNull()) {
        DropImportPicture();
        Platform::Beep();
        Warnings->setLeft(230);
        messages_->showMessage(MessageLine::pictureRefusal(loaded), name + QStringLiteral(": ") + loaded.error);
        pictureRefusal_ = Warnings->Caption();
        return;
    }
    // The refusal of a choice before goes with this one; a message of
    // anything else (a settings file not written, a body picture that did
    // not load) stays to be read.
    if (!pictureRefusal_.isEmpty() && Warnings->Caption() == pictureRefusal_) {
        Warnings->setCaption(QString());
        Warnings->setToolTipText(QString());
    }
    pictureRefusal_.clear();
    Clothes->Cls();
    Clothes->setPicture(loaded.image);
    capabilities_.importMarks->pictureChosen(loaded.seeThrough);
    AddToWardrobe->setEnabled(true);
    if (TransColorInfo->Caption() == QLatin1String("AUTO")) {
        State.TransColor = Clothes->Point(1, 1);
        ShowKeyColour();
        Platform::DoEvents();
    }
    if (Clothes->Width() > kMaxItemWidth)
        Clothes->setWidth(kMaxItemWidth);
    if (Clothes->Height() > kMaxItemHeight)
        Clothes->setHeight(kMaxItemHeight);
    PreviewItemOnBody();
    capabilities_.importMarks->markEnclosedKeyPixels();
}

// Nothing is left to store or to preview: Clothes shows its bare
// background and the figure its bare body.
void Form1::DropImportPicture()
{
    Clothes->setPicture(QImage());
    capabilities_.importMarks->pictureDropped();
    AddToWardrobe->setEnabled(false);
    BodyPic->Cls();
}

// Each key-colour button stores its choice as the setting for the next start.
void Form1::ChooseKeyColour(int colour, const QString& settingsWord)
{
    State.TransColor = colour;
    State.IniKey = QLatin1String(SettingsFile::kTransColor.marker);
    State.IniValue = settingsWord;
    WriteIniValue();
    TransColorInfo->setCaption(State.IniValue);
    ShowKeyColour();
    capabilities_.importMarks->markEnclosedKeyPixels();
    if (capabilities_.storedView->showsAsStored())
        PreviewItemOnBody();
}

void Form1::AutoButton_Click() { ChooseKeyColour(Clothes->Point(1, 1), QStringLiteral("AUTO")); }
void Form1::PinkButton_Click() { ChooseKeyColour(Colour::Purple, QStringLiteral("PURPLE")); }
void Form1::WhiteButton_Click() { ChooseKeyColour(Colour::White, QStringLiteral("WHITE")); }

namespace {

// Moves offset by step (either sign) within its limit at the far end of
// that direction, 0 backwards and limit forwards. Each direction applies
// only its own limit, so an offset beyond the far edge (taken over from a
// painted item) stays until the nudge towards that edge; and a nudge never
// moves against its arrow: past its limit already, the offset stays.
void nudge(int& offset, int step, int limit)
{
    const int moved = offset + step;
    if (step < 0 && moved < 0)
        offset = std::min(offset, 0);
    else if (step > 0 && moved > limit)
        offset = std::max(offset, limit);
    else
        offset = moved;
}

}  // namespace

void Form1::SkirtLeft_Click()
{
    nudge(State.OffsetX, -State.StepSize, kBodyWidth - Clothes->Width());
    PreviewItemOnBody();
}

void Form1::SkirtRight_Click()
{
    nudge(State.OffsetX, State.StepSize, kBodyWidth - Clothes->Width());
    PreviewItemOnBody();
}

void Form1::SkirtUp_Click()
{
    nudge(State.OffsetY, -State.StepSize, kBodyHeight - Clothes->Height());
    PreviewItemOnBody();
}

void Form1::SkirtDown_Click()
{
    nudge(State.OffsetY, State.StepSize, kBodyHeight - Clothes->Height());
    PreviewItemOnBody();
}

// A drag moves the preview as the nudge buttons would by the distance
// dragged, across then down.
void Form1::DragImportPicture(int dx, int dy)
{
    if (dx != 0)
        nudge(State.OffsetX, dx, kBodyWidth - Clothes->Width());
    if (dy != 0)
        nudge(State.OffsetY, dy, kBodyHeight - Clothes->Height());
    PreviewItemOnBody();
}

// The box takes no more than 25 characters (it keeps the first ones); a
// single blank is no name.
void Form1::NameSkirt_Change()
{
    NameSkirt->setBackColor(Colour::White);
    Warnings->setCaption(QString());
    if (NameSkirt->Text() == QLatin1String(" "))
        NameSkirt->setText(QString());
    if (NameSkirt->Text().size() > kMaxItemName)
        NameSkirt->setText(NameSkirt->Text().left(kMaxItemName));
}

// Over the bare body, the pixels capturing will store, where the wardrobe
// will paint them. While the picture as it is is asked for, the picture is
// ANDed over the body instead: white leaves the body, black shows black,
// colours tint it.
void Form1::PreviewItemOnBody()
{
    BodyPic->Cls();
    if (capabilities_.storedView->showsAsStored())
        capabilities_.storedView->paintAsStored();
    else
        BodyPic->AndCopyFrom(*Clothes, 0, 0, Clothes->Width(), Clothes->Height(), State.OffsetX, State.OffsetY);
}

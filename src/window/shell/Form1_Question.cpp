// The question box inside the window: it confirms deleting the chosen
// wardrobe item (WorkMode 1) or the current project (WorkMode 2). While it
// waits for the answer, nothing behind it can act (see QuestionHold).
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <initializer_list>

namespace {

void turnOn(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->setEnabled(true);
}

}  // namespace

// Shows the question of text textNumber, naming what it would delete in
// place of "#NAME#" (a text without it is shown whole; a name too long for
// the box is shortened there and given whole in the tooltip). No is the
// answer the keyboard is on: it changes nothing.
void Form1::AskQuestion(int textNumber, const QString& name)
{
    capabilities_.question->hold();
    const QString text = State.Texts[textNumber];
    const QString whole = QString(text).replace(QLatin1String("#NAME#"), name);
    const QString fitted = QuestionIs->fittedCaption(text, QStringLiteral("#NAME#"), name, Qt::ElideRight);
    QuestionIs->setCaption(fitted);
    QuestionIs->setToolTipText(fitted == whole ? QString() : whole);
    // A screen reader meets the box as an alert named by the whole question.
    AskMe->setAccessibleFallback(whole);
    SayYes->setEnabled(true);
    SayNo->setEnabled(true);
    AskMe->setVisible(true);
    SayNo->setFocus(Qt::OtherFocusReason);
    Platform::Beep();
}

void Form1::SayYes_Click()
{
    SayYes->setEnabled(false);
    SayNo->setEnabled(false);
    capabilities_.question->release();
    // The disk button lights only for a nudge there is to keep: a click
    // on it with nothing moved would end the history, and with it the
    // Ctrl+Z that brings the deletion back.
    if (State.WorkMode == 1) {
        DeleteItemData();
        AskMe->setVisible(false);
        turnOn({Wardrobe, DressItem, RemoveAllItems, RemoveItem, Dressed, OutfitList, SaveOutfit, ProjectFileList});
        UpdateItem->setEnabled(capabilities_.shownItem->hasNudgeToKeep());
    }
    if (State.WorkMode == 2) {
        AskMe->setVisible(false);
        turnOn({Wardrobe, DressItem, RemoveAllItems, RemoveItem, Dressed, OutfitList, SaveOutfit, ProjectFileList});
        UpdateItem->setEnabled(capabilities_.shownItem->hasNudgeToKeep());
        DeleteCurrentProject();
    }
}

void Form1::SayNo_Click()
{
    capabilities_.question->release();
    if (State.WorkMode == 1) {
        AskMe->setVisible(false);
        UpdateItem->setEnabled(false);
        turnOn({Wardrobe, DressItem, RemoveAllItems, RemoveItem, Dressed, OutfitList, SaveOutfit, ProjectFileList});
    }
    if (State.WorkMode == 2) {
        turnOn({ProjectFileList, GetBodyPic, EnterProjectName, EnterLadyName, CreatProject});
        AskMe->setVisible(false);
    }
}

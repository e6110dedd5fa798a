// Names for screen readers of the controls that have no caption or tooltip
// to be told by (see WindowForReaders.h).
#include "window/access/WindowForReaders.h"
#include "window/shell/Form1.h"

namespace Access {

void nameControls(Form1& w)
{
    const MessageLine& messages = w.messages();
    const TextTable& text = w.State.Texts;
    w.SayYes->setAccessibleFallback(messages.addedText(Form1::TextYes));
    w.SayNo->setAccessibleFallback(messages.addedText(Form1::TextNo));
    w.AskMe->setAccessibleFallback(messages.addedText(Form1::TextQuestion));
    w.QuestionIs->setAccessibleFallback(messages.addedText(Form1::TextQuestion));
    for (Label* line : {w.Warnings, w.LabelTMP})
        line->setAccessibleFallback(messages.addedText(Form1::TextMessages));
    w.ItemRename->setAccessibleFallback(messages.addedText(Form1::TextItemNewName));
    w.ProjectInfos->setAccessibleFallback(text[Text::SummaryHeading]);
    w.ShowHelp->setAccessibleFallback(text[Text::HelpBoxCaption]);
    w.NameOfOutfit->setAccessibleFallback(text[Text::MsgOutfitWithoutName]);
    w.LetsGo->setAccessibleFallback(messages.addedText(Form1::SayBegin));
    w.GetBodyPic->setAccessibleFallback(text[Text::BasePicCaption]);
    // Each language is named in its own words, whatever the window speaks.
    w.German->setAccessibleFallback(QStringLiteral("Deutsch"));
    w.English->setAccessibleFallback(QStringLiteral("English"));
}

}  // namespace Access

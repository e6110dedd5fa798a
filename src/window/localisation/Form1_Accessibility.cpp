// Names for screen readers. A control is told by its caption or tooltip
// (the toolkit keeps them in step); the controls that have neither, or
// have one only now and then, get a name of their own here, from the
// language file.
#include "window/shell/Form1.h"

void Form1::ApplyAccessibleNames()
{
    const TextTable& text = State.Texts;
    SayYes->setAccessibleFallback(messages_->addedText(TextYes));
    SayNo->setAccessibleFallback(messages_->addedText(TextNo));
    AskMe->setAccessibleFallback(messages_->addedText(TextQuestion));
    QuestionIs->setAccessibleFallback(messages_->addedText(TextQuestion));
    for (Label* messages : {Warnings, LabelTMP})
        messages->setAccessibleFallback(messages_->addedText(TextMessages));
    ItemRename->setAccessibleFallback(messages_->addedText(TextItemNewName));
    ProjectInfos->setAccessibleFallback(text[Text::SummaryHeading]);
    ShowHelp->setAccessibleFallback(text[Text::HelpBoxCaption]);
    NameOfOutfit->setAccessibleFallback(text[Text::MsgOutfitWithoutName]);
    LetsGo->setAccessibleFallback(messages_->addedText(SayBegin));
    GetBodyPic->setAccessibleFallback(text[Text::BasePicCaption]);
    // Each language is named in its own words, whatever the window speaks.
    German->setAccessibleFallback(QStringLiteral("Deutsch"));
    English->setAccessibleFallback(QStringLiteral("English"));
}

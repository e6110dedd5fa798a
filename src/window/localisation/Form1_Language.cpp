// The texts of the window: the language file into the text table, and the
// table's texts onto the controls.
#include "formats/datafolder/SettingsFile.h"
#include "formats/files/FileAccess.h"
#include "formats/localisation/LanguageFile.h"
#include "window/access/WindowForReaders.h"
#include "window/localisation/ControlTips.h"
#include "window/shell/Form1.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

// Reads the file named by Language. When it cannot be read, or holds no
// text, the texts built into the program are loaded instead (of the same
// language where the name is one of the program's, else English), so that
// the window always speaks.
void Form1::LoadLanguageFile()
{
    QByteArray bytes;
    // The name comes from the settings file: only a file of the data
    // folder is read.
    const bool plain = FileAccess::isPlainName(State.Language);
    const FileAccess::Result read = plain ? FileAccess::readAll(State.BaseDir + State.Language, bytes)
                                          : FileAccess::Result::failure(QStringLiteral("not a file name"));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TextTable texts = State.Texts;  // a short file leaves the texts it lacks as they were
    State.LangLineNo = LanguageFile::read(in, texts, &messages_->laterTexts());
    const bool usable = read && LanguageFile::hasTexts(texts);
    if (!usable) {
        texts = State.Texts;
        QByteArray builtIn = LanguageFile::builtInFile(read ? State.Language : QString());
        QBuffer fallback(&builtIn);
        fallback.open(QIODevice::ReadOnly);
        State.LangLineNo = LanguageFile::read(fallback, texts, &messages_->laterTexts());
    }
    State.Texts = texts;
    if (!plain)
        messages_->report(MsgNotAPlainName, QLatin1String(SettingsFile::kLanguage.marker) + QStringLiteral(": ") + State.Language);
    else if (!read)
        messages_->report(MsgLanguageUnreadable, State.Language + QStringLiteral(": ") + read.error);
    else if (!usable)
        messages_->report(MsgLanguageWithoutTexts, State.Language);
    capabilities_.toolkitTexts.follow(State.Language);
}

// A flag switches the window's language and stores the choice; the help
// label keeps its place and shows the current task's text.
void Form1::SwitchLanguage(const QString& languageFile)
{
    State.Language = languageFile;
    State.IniKey = QLatin1String(SettingsFile::kLanguage.marker);
    State.IniValue = State.Language;
    WriteIniValue();
    LoadLanguageFile();
    ApplyLanguageTexts();
    ShowTaskHelpText();
    // The project summary on show speaks the new language too.
    if (!ProjectInfos->Caption().isEmpty())
        ShowProjectSummary();
}

void Form1::German_Click() { SwitchLanguage(QLatin1String(SettingsFile::kGermanFile)); }
void Form1::English_Click() { SwitchLanguage(QLatin1String(SettingsFile::kEnglishFile)); }

void Form1::ApplyLanguageTexts()
{
    const TextTable& text = State.Texts;
    const QString& br = State.LineBreak;
    BodyPic->setToolTipText(NameOfBody->Caption());
    ShadowText->setCaption(NameOfBody->Caption());
    Dressed->setToolTipText(text[Text::TipDressed]);
    Wardrobe->setToolTipText(text[Text::TipWardrobe]);
    DeleteSkirt->setToolTipText(text[Text::TipDeleteSkirt]);
    MoveLayerUp->setToolTipText(text[Text::TipMoveLayerUp]);
    MoveLayerDown->setToolTipText(text[Text::TipMoveLayerDown]);
    RemoveItem->setToolTipText(text[Text::TipRemoveItem]);
    const bool chosen = !State.ItemToUpdate.isEmpty() && Wardrobe->ListIndex() >= 0;
    DressItem->setToolTipText(ControlTips::chosenItem(State.Texts, chosen ? State.ItemToUpdate : QString()));
    GetBodyPic->setToolTipText(messages_->addedText(TipGetBodyPic));
    RemoveAllItems->setToolTipText(ControlTips::figureName(State.Texts, NameOfBody->Caption()));
    ShowHelpLabel->setToolTipText(text[Text::HelpBoxCaption]);
    ShowHelpLabel->setCaption(text[Text::HelpBoxCaption]);
    CreatProject->setToolTipText(text[Text::TipCreatProject]);
    DeleteProject->setToolTipText(text[Text::TipDeleteProject]);
    EnterProjectName->setToolTipText(text[Text::TipEnterProjectName]);
    EnterLadyName->setToolTipText(text[Text::TipEnterLadyName]);
    ProjectFileList->setToolTipText(text[Text::TipProjectFileList]);
    Harddrive->setToolTipText(text[Text::TipHarddrive]);
    SkirtFiles->setToolTipText(text[Text::TipSkirtFiles]);
    Clothes->setToolTipText(text[Text::TipClothes]);
    SkirtRight->setToolTipText(text[Text::TipSkirtRight]);
    SkirtLeft->setToolTipText(text[Text::TipSkirtLeft]);
    SkirtUp->setToolTipText(text[Text::TipSkirtUp]);
    SkirtDown->setToolTipText(text[Text::TipSkirtDown]);
    NameSkirt->setToolTipText(text[Text::TipNameSkirt]);
    AddToWardrobe->setToolTipText(text[Text::TipAddToWardrobe]);
    OutfitList->setToolTipText(text[Text::TipOutfitList]);
    SaveOutfit->setToolTipText(text[Text::TipSaveOutfit]);
    DeleteOutfit->setToolTipText(text[Text::TipDeleteOutfit]);
    LayOutWelcomeText();
    PlaygroundOnOff->setToolTipText(text[Text::TipPlaygroundOnOff]);
    NewProject->setToolTipText(text[Text::TipNewProject]);
    AddBMPItem->setToolTipText(text[Text::TipAddBMPItem]);
    HelpMe->setCaption(text[Text::HelpDressing1] + br + text[Text::HelpDressing2]);
    PinkButton->setToolTipText(text[Text::TipPinkButton]);
    WhiteButton->setToolTipText(text[Text::TipWhiteButton]);
    AutoButton->setToolTipText(text[Text::TipAutoButton]);
    Picture1->setToolTipText(text[Text::TipPicture1]);
    Picture2->setToolTipText(text[Text::TipPicture2]);
    Picture3->setToolTipText(text[Text::TipPicture3]);
    Picture4->setToolTipText(text[Text::TipPicture4]);
    UpdateItem->setToolTipText(text[Text::TipUpdateItem]);
    ProjectLabel->setCaption(text[Text::ProjectLabelCaption]);
    DollyLabel->setCaption(text[Text::DollyLabelCaption]);
    MoveUpList->setToolTipText(text[Text::TipMoveUpList]);
    MoveDownList->setToolTipText(text[Text::TipMoveDownList]);
    BasePic->setCaption(text[Text::BasePicCaption]);
    Access::nameControls(*this);
}

// The welcome text as four stacked labels: the main copy, a light copy one
// pixel up and left, a dark copy one pixel down and right, and a grey-blue
// copy three pixels down and right.
void Form1::LayOutWelcomeText()
{
    const TextTable& text = State.Texts;
    const QString& br = State.LineBreak;
    WelcomeRealShadow->setWidth(WelcomeText->Width());
    WelcomeRealShadow->setHeight(WelcomeText->Height());
    WelcomeShadow->setTop(WelcomeText->Top() - 1);
    WelcomeShadow->setLeft(WelcomeText->Left() - 1);
    Welcome_Shadow2->setTop(WelcomeText->Top() + 1);
    Welcome_Shadow2->setLeft(WelcomeText->Left() + 1);
    WelcomeRealShadow->setLeft(WelcomeText->Left() + 3);
    WelcomeRealShadow->setTop(WelcomeText->Top() + 3);
    WelcomeText->setForeColor(683700);
    WelcomeShadow->setForeColor(8578790);
    Welcome_Shadow2->setForeColor(986985);
    WelcomeRealShadow->setForeColor(11507350);
    WelcomeText->setCaption(text[Text::WelcomeLine1] + br + br + text[Text::WelcomeLine2] + br + text[Text::WelcomeLine3] + br + text[Text::WelcomeLine4] + br + text[Text::WelcomeLine5] + br +
                            br + text[Text::WelcomeLine6] + br);
    WelcomeShadow->setCaption(WelcomeText->Caption());
    Welcome_Shadow2->setCaption(WelcomeText->Caption());
    WelcomeRealShadow->setCaption(WelcomeText->Caption());
}

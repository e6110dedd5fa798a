// The texts of the window: the language file into the text table, and the
// table's texts onto the controls.
#include "formats/datafolder/SettingsFile.h"
#include "formats/files/FileAccess.h"
#include "formats/localisation/LanguageFile.h"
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

// DressItem's tooltip: the chosen item's name, a blank and text 8, whose
// dash joins it to the name. With no item chosen the dash joins nothing and
// goes, and the text begins with a capital.
QString Form1::ChosenItemTip() const
{
    const QString tip = State.Texts[Text::TipDressItem];
    if (!State.ItemToUpdate.isEmpty() && Wardrobe->ListIndex() >= 0)
        return State.ItemToUpdate + QLatin1Char(' ') + tip;
    QString alone = tip;
    if (alone.startsWith(QLatin1Char('-')))
        alone = alone.mid(1).trimmed();
    if (!alone.isEmpty())
        alone[0] = alone[0].toUpper();
    return alone;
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
    DressItem->setToolTipText(ChosenItemTip());
    GetBodyPic->setToolTipText(messages_->addedText(TipGetBodyPic));
    RemoveAllItems->setToolTipText(FigureNameTooltip());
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
    ApplyAccessibleNames();
}

// The tooltip of RemoveAllItems names the figure: the part of text 10 before
// "#NAME#", the figure's name, a blank and text 11. A text 10 without the
// placeholder is used whole.
QString Form1::FigureNameTooltip() const
{
    const QString& start = State.Texts[Text::TipRemoveAllItemsStart];
    const qsizetype at = start.indexOf(QLatin1String("#NAME#"));
    return (at < 0 ? start : start.left(at)) + NameOfBody->Caption() + QLatin1Char(' ') + State.Texts[Text::TipRemoveAllItemsEnd];
}

// The warning about enclosed pixels of the key colour: text 70 with the
// number in place of "#COUNT#". A text 70 without the placeholder is used
// whole; an empty one gives way to the English words.
QString Form1::EnclosedKeyPixelsText(qint64 count) const
{
    QString text = messages_->addedText(count == 1 ? MsgEnclosedKeyPixel : MsgEnclosedKeyPixels);
    return text.replace(QLatin1String("#COUNT#"), QString::number(count));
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

#include "window/shell/MessageLine.h"

#include "formats/files/FileKind.h"
#include "formats/localisation/LanguageFile.h"
#include "window/controls/Controls.h"
#include "window/shell/EditorState.h"

#include <QFileInfo>

MessageLine::MessageLine(Label* warnings, const EditorState& state) : Warnings(warnings), State(state) {}

void MessageLine::showMessage(int textNumber, const QString& detail)
{
    // A file of another kind where a file of the program's should be is
    // named, whatever the action was.
    const QString refused = FileKind::refusedFile(detail);
    if (!refused.isEmpty() && textNumber != Text::MsgNotOfItsKind) {
        showNamedMessage(Text::MsgNotOfItsKind, QFileInfo(refused).fileName(), detail);
        return;
    }
    Warnings->setCaption(text(textNumber));
    Warnings->setToolTipText(detail);
}

void MessageLine::clearMessage()
{
    Warnings->setCaption(QString());
    Warnings->setToolTipText(QString());
}

void MessageLine::showNamedMessage(int textNumber, const QString& name, const QString& detail)
{
    showItemProjectMessage(textNumber, name, QString(), detail);
}

void MessageLine::showItemProjectMessage(int textNumber, const QString& item, const QString& project,
                                         const QString& detail)
{
    showMessage(textNumber, detail);
    const QString text = Warnings->Caption().replace(QLatin1String("#PROJECT#"), project);
    const QString whole = QString(text).replace(QLatin1String("#NAME#"), item);
    const QString fitted = Warnings->fittedCaption(text, QStringLiteral("#NAME#"), item, Qt::ElideRight);
    Warnings->setCaption(fitted);
    if (fitted != whole)
        Warnings->setToolTipText(detail.isEmpty() ? whole : whole + QLatin1Char('\n') + detail);
}

QString MessageLine::text(int textNumber) const
{
    return LanguageFile::isProgramText(textNumber) ? addedText(textNumber) : State.Texts[textNumber];
}

QString MessageLine::addedText(int number) const
{
    const QString text = number >= LanguageFile::kFirstLaterText
                             ? laterTexts_.value(number - LanguageFile::kFirstLaterText)
                             : State.Texts[number];
    return text.isEmpty() ? LanguageFile::builtInText(State.Language, number) : text;
}

QString MessageLine::enclosedKeyPixelsText(qint64 count) const
{
    QString text = addedText(count == 1 ? Text::MsgEnclosedKeyPixel : Text::MsgEnclosedKeyPixels);
    return text.replace(QLatin1String("#COUNT#"), QString::number(count));
}

void MessageLine::report(int textNumber, const QString& detail)
{
    if (starting_)
        startupProblems_.append({textNumber, detail});
    else
        showMessage(textNumber, detail);
}

// The first problem is the one shown; the others would only repeat that
// something is wrong with the same files. On the welcome screen the message
// stands in the free room above LetsGo, which would cover its place.
void MessageLine::showStartupProblems()
{
    starting_ = false;
    if (startupProblems_.isEmpty())
        return;
    Warnings->setLeft(kStartupLeft);
    Warnings->setTop(kStartupTop);
    showMessage(startupProblems_.first().first, startupProblems_.first().second);
}

// The lock is taken before the window exists, so its failure comes in
// after the load sequence. An earlier problem keeps its place on the
// welcome screen; the missing lock then joins its tooltip, so that it is
// not lost behind it.
void MessageLine::reportNoLock(const QString& detail)
{
    startupProblems_.append({Text::MsgNoLock, detail});
    if (startupProblems_.size() == 1) {
        showStartupProblems();
        return;
    }
    QStringList tip{Warnings->ToolTipText(), addedText(Text::MsgNoLock), detail};
    tip.removeAll(QString());
    Warnings->setToolTipText(tip.join(QLatin1Char('\n')));
}

int MessageLine::nameRefusal(NameRule::Problem problem, int characters)
{
    switch (problem) {
    case NameRule::Problem::None:
        return 0;
    case NameRule::Problem::Blanks:
        return Text::MsgNameBlanks;
    case NameRule::Problem::Hidden:
        return Text::MsgNameHidden;
    case NameRule::Problem::WindowsDevice:
        return Text::MsgNameWindowsDevice;
    case NameRule::Problem::Characters:
        break;
    }
    return characters;
}

int MessageLine::pictureRefusal(const PictureFile::LoadedPicture& loaded)
{
    if (loaded.notRegular)
        return Text::MsgNotARegularFile;
    return loaded.tooLarge ? Text::MsgPictureTooLarge : Text::MsgPictureUnreadable;
}

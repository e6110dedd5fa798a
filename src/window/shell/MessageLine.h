#pragma once
#include "formats/files/NameRule.h"
#include "formats/picture/PictureFile.h"
#include "window/shell/WindowServices.h"

#include <QList>
#include <QPair>
#include <QStringList>

class Label;
struct EditorState;

// The message line under the figure (Warnings) and the texts it shows: the
// language file's, and those the program added after line 99 with their
// built-in wording where an older file lacks them. While the window starts,
// problems wait until the texts are loaded and the first of them is shown.
class MessageLine : public WindowServices::Messages {
public:
    MessageLine(Label* warnings, const EditorState& state);

    void showMessage(int textNumber, const QString& detail = QString()) override;
    // A name too long for the line is shortened there; the tooltip then
    // carries the message whole.
    void showNamedMessage(int textNumber, const QString& name, const QString& detail = QString()) override;
    void showItemProjectMessage(int textNumber, const QString& item, const QString& project,
                                const QString& detail = QString()) override;
    void clearMessage() override;
    QString text(int textNumber) const override;

    // A text the program added, to a number the language files left unused
    // or after line 99: from the language file, or where an older file
    // leaves it empty or stops before it, from the one built in.
    QString addedText(int number) const;
    // The warning about enclosed pixels of the key colour: its text with
    // the number in place of "#COUNT#" (a text without the placeholder is
    // used whole).
    QString enclosedKeyPixelsText(qint64 count) const;
    // Texts 100 on of the language file in use, text 100 first; the
    // language file's reader fills them.
    QStringList& laterTexts() { return laterTexts_; }

    // The message for a name the rule of every name refuses, or 0; a name
    // of characters no file can hold gets characters.
    static int nameRefusal(NameRule::Problem problem, int characters);
    // The message for a picture that did not load.
    static int pictureRefusal(const PictureFile::LoadedPicture& loaded);

    // Shows the message now, or once the window has started.
    void report(int textNumber, const QString& detail = QString());
    // Tells that no lock could be made in the data folder (detail: why), so
    // that nothing keeps a second program off it; shown where start-up
    // problems show.
    void reportNoLock(const QString& detail);
    // The end of the start: the first problem met is shown.
    void showStartupProblems();

private:
    static constexpr int kStartupLeft = 230;
    static constexpr int kStartupTop = 372;

    Label* Warnings;
    const EditorState& State;
    QStringList laterTexts_;
    bool starting_ = true;
    QList<QPair<int, QString>> startupProblems_;
};

#include "window/access/WindowForReaders.h"

#include "window/access/AccessibleFactory.h"
#include "window/shell/Form1.h"

#include <QAccessible>
#include <QAbstractButton>

#include <memory>

namespace {

// Tells the bus that the message line shows anew, once for all the
// captions a handler gave it: a screen reader speaks a notification that
// comes to show (its name is the message), where it would pass over a
// change of name away from the focus. An emptied line tells nothing.
void announceMessages(Label* messages)
{
    auto pending = std::make_shared<bool>(false);
    QObject::connect(messages, &Label::CaptionChanged, messages, [messages, pending] {
        if (*pending)
            return;
        *pending = true;
        QMetaObject::invokeMethod(
            messages,
            [messages, pending] {
                *pending = false;
                if (messages->Caption().trimmed().isEmpty() || !messages->isVisible())
                    return;
                QAccessibleEvent shown(messages, QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
            },
            Qt::QueuedConnection);
    });
}

// The welcome text ends with the line that names its button: read once, as
// the button's name, not again at the end of the text.
void leaveButtonLineToButton(Form1& w)
{
    QObject::connect(w.WelcomeText, &Label::CaptionChanged, w.WelcomeText, [&w] {
        QString text = w.WelcomeText->Caption();
        const QString line = w.State.Texts[Text::WelcomeLine6].trimmed();
        const qsizetype at = line.isEmpty() ? -1 : text.lastIndexOf(line);
        if (at < 0)
            return;
        text.remove(at, line.size());
        text = text.replace(QLatin1String("\r\n"), QLatin1String(" ")).simplified();
        w.WelcomeText->setAccessibleName(text);
        w.WelcomeText->setAccessibleDescription(text);
    });
}

// LetsGo pressed from the keyboard hides itself, and the focus would pass
// to the next control that shows, the German flag, where the next Space
// switches the language. It goes to the wardrobe instead, the first
// control of the dressing panel; a click, which gives LetsGo no focus,
// leaves the focus where it was.
void focusPanelAfterWelcome(Form1& w)
{
    auto fromKeyboard = std::make_shared<bool>(false);
    QObject::connect(w.LetsGo, &QAbstractButton::pressed, w.LetsGo,
                     [&w, fromKeyboard] { *fromKeyboard = w.LetsGo->hasFocus(); });
    QObject::connect(w.LetsGo, &QAbstractButton::clicked, w.LetsGo, [&w, fromKeyboard] {
        if (*fromKeyboard && w.Wardrobe->isVisible())
            w.Wardrobe->setFocus(Qt::TabFocusReason);
        *fromKeyboard = false;
    });
}

}  // namespace

namespace Access {

void prepareWindow(Form1& w)
{
    // Copies of a text another control already gives.
    for (Label* copy : {
             w.WelcomeShadow, w.Welcome_Shadow2, w.WelcomeRealShadow,  // the welcome text
             w.ShadowText, w.NameOfBody,  // the figure's name, which names the figure's picture
             w.LabelTMP,                  // the figure's name being typed in its box
             w.VersionText,               // the window's title
             w.ShowHelpLabel,             // the help box's name
             w.BasePic,                   // the body picture list's name
             w.QuestionIs,                // the question, which names the question box
         })
        hideFromReaders(copy);
    setReaderRole(w.Warnings, QAccessible::Notification);
    setReaderRole(w.AskMe, QAccessible::AlertMessage);
    announceMessages(w.Warnings);
    leaveButtonLineToButton(w);
    focusPanelAfterWelcome(w);
}

}  // namespace Access

#include "window/access/WindowForReaders.h"

#include "window/access/AccessibleFactory.h"
#include "window/access/Announcements.h"
#include "window/controls/Platform.h"
#include "window/shell/Form1.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace {

// A screen reader reads a window that takes the keys back from a dialog
// just closed before anything else, and passes over what the window tells
// it meanwhile: a message shown then is told once the reader is done.
constexpr qint64 kAfterKeysBackMs = 1200;

void tellShown(Label* messages, const std::shared_ptr<bool>& pending)
{
    const QVariant keysBack = messages->window()->property(Platform::kKeysComingBack);
    const qint64 since = keysBack.isValid() ? QDateTime::currentMSecsSinceEpoch() - keysBack.toLongLong() : kAfterKeysBackMs;
    if (since >= 0 && since < kAfterKeysBackMs) {
        QTimer::singleShot(int(kAfterKeysBackMs - since), messages, [messages, pending] { tellShown(messages, pending); });
        return;
    }
    *pending = false;
    if (messages->Caption().trimmed().isEmpty() || !messages->isVisible())
        return;
    QAccessibleEvent shown(messages, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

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
        QMetaObject::invokeMethod(messages, [messages, pending] { tellShown(messages, pending); }, Qt::QueuedConnection);
    });
}

// The welcome text ends with the line that points at its button by its
// look ("the green tick"). A reader meets the text once, as the
// description of the button, which is named by what it does, and without
// that line.
void readWelcomeWithButton(Form1& w)
{
    QObject::connect(w.WelcomeText, &Label::CaptionChanged, w.WelcomeText, [&w] {
        QString text = w.WelcomeText->Caption();
        const QString line = w.State.Texts[Text::WelcomeLine6].trimmed();
        const qsizetype at = line.isEmpty() ? -1 : text.lastIndexOf(line);
        if (at >= 0)
            text.remove(at, line.size());
        w.LetsGo->setAccessibleDetail(text.replace(QLatin1String("\r\n"), QLatin1String(" ")).simplified());
    });
}

// The help text on show is told with the help box, which Tab reaches: the
// text itself is a label, which only a review of the screen would find.
void readHelpWithHelpBox(Form1& w)
{
    const auto tell = [&w] {
        QString text = w.HelpMe->Visible() ? w.HelpMe->Caption() : QString();
        w.ShowHelp->setAccessibleDetail(text.replace(QLatin1String("\r\n"), QLatin1String(" ")).simplified());
    };
    QObject::connect(w.HelpMe, &Label::CaptionChanged, w.HelpMe, tell);
    QObject::connect(w.ShowHelp, &CheckBox::Click, w.ShowHelp, tell);
    QObject::connect(w.LetsGo, &QAbstractButton::clicked, w.LetsGo, tell);
}

// The bus names as focused the control that has the keyboard after each
// key and each click: a control that went off or away under the focus, or
// a list refilled around it, leaves the reader naming another one. A list
// is told with its chosen entry.
class FocusForReaders : public QObject {
public:
    explicit FocusForReaders(Form1& w) : QObject(&w), window_(w) {}

    void report() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window_ || !focus->isVisible())
            return;
        QAccessibleEvent told(focus, QAccessible::Focus);
        if (const auto* list = qobject_cast<const QListWidget*>(focus); list && list->currentRow() >= 0)
            told.setChild(list->currentRow());
        QAccessible::updateAccessibility(&told);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_)
            QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
        return false;
    }

private:
    Form1& window_;
};

// The key-colour pictures are toggles, the colour's own checked; a choice
// tells each of the three anew.
void keyColoursAsToggles(Form1& w)
{
    const std::pair<PictureBox*, const char*> keys[] = {
        {w.PinkButton, "PURPLE"}, {w.WhiteButton, "WHITE"}, {w.AutoButton, "AUTO"}};
    for (const auto& [box, word] : keys)
        Access::makeToggle(box, [&w, word = QLatin1String(word)] { return w.TransColorInfo->Caption() == word; });
    for (PictureBox* box : {w.PinkButton, w.WhiteButton, w.AutoButton})
        QObject::connect(box, &PictureBox::Click, box, [&w] {
            for (PictureBox* key : {w.PinkButton, w.WhiteButton, w.AutoButton})
                Access::tellToggled(key);
        });
}

// A deletion undone puts its entry back in its list: the focus goes there,
// with the entry chosen. The wardrobe shows the item as a click does; an
// outfit or a project is only chosen, not loaded.
void focusWhatUndoBrings(Form1& w)
{
    struct Lists {
        QStringList wardrobe, outfits, projects;
    };
    const auto now = [&w] {
        const auto texts = [](const ListBox* list) {
            QStringList all;
            for (int i = 0; i < list->ListCount(); ++i)
                all.append(list->List(i));
            return all;
        };
        return Lists{texts(w.Wardrobe), texts(w.OutfitList), texts(w.ProjectFileList)};
    };
    // The lists as the last step left them, and that step's place.
    auto seen = std::make_shared<Lists>();
    auto step = std::make_shared<int>(0);
    // The stack is asked through its own pointer: it is cleared once more
    // while the window is taken down, when the window is no Form1 any more.
    QUndoStack* stack = w.capabilities().history->stack();
    QObject::connect(stack, &QUndoStack::indexChanged, &w, [&w, stack, now, seen, step](int index) {
        // Only a step undone: a history started afresh (count 0, as when
        // the window closes) or a step done or redone brings nothing back.
        const bool undone = index < *step && stack->count() > index;
        *step = index;
        if (stack->count() == 0)
            return;
        const Lists after = now();
        if (!undone) {
            *seen = after;
            return;
        }
        const auto back = [](const QStringList& before, const QStringList& list, ListBox* box) {
            for (int i = 0; i < list.size(); ++i)
                if (!before.contains(list.at(i)) && box->isVisible() && box->isEnabled())
                    return i;
            return -1;
        };
        // The step has put the window back as it was, selections included:
        // choosing the entry anew would run its handler and be a step of
        // its own, which the next Ctrl+Z would take.
        if (const int i = back(seen->wardrobe, after.wardrobe, w.Wardrobe); i >= 0) {
            w.Wardrobe->setListIndex(i);
            w.Wardrobe->setFocus(Qt::OtherFocusReason);
        } else if (const int j = back(seen->outfits, after.outfits, w.OutfitList); j >= 0) {
            w.OutfitList->setListIndex(j);
            w.OutfitList->setFocus(Qt::OtherFocusReason);
        } else if (const int k = back(seen->projects, after.projects, w.ProjectFileList); k >= 0) {
            w.ProjectFileList->setListIndex(k);
            w.ProjectFileList->setFocus(Qt::OtherFocusReason);
        }
        *seen = now();
    });
}

// Where the work goes on after an answer or a store: the list the user
// uses next, with the entry concerned chosen, not the button that went
// away or off under the focus.
void focusWhereWorkGoesOn(Form1& w)
{
    const auto focusList = [](ListBox* list) {
        if (list->isVisible() && list->isEnabled())
            list->setFocus(Qt::OtherFocusReason);
    };
    for (Button* answer : {w.SayYes, w.SayNo})
        QObject::connect(answer, &QAbstractButton::clicked, answer, [&w, focusList] {
            if (w.AskMe->Visible())
                return;
            focusList(w.State.WorkMode == 2 && w.ProjectFileList->isVisible() ? w.ProjectFileList : w.Wardrobe);
        });
    QObject::connect(w.UpdateItem, &QAbstractButton::clicked, w.UpdateItem, [&w, focusList] {
        if (!w.UpdateItem->isEnabled())
            focusList(w.Wardrobe);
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
             w.WelcomeText,               // the welcome, which describes its button
             w.HelpMe,                    // the help text, which describes the help box
         })
        hideFromReaders(copy);
    setReaderRole(w.Warnings, QAccessible::Notification);
    setReaderRole(w.AskMe, QAccessible::AlertMessage);
    announceMessages(w.Warnings);
    readWelcomeWithButton(w);
    readHelpWithHelpBox(w);
    focusPanelAfterWelcome(w);
    focusWhereWorkGoesOn(w);
    keyColoursAsToggles(w);
    focusWhatUndoBrings(w);
    qApp->installEventFilter(new FocusForReaders(w));
    announceChanges(w);
}

}  // namespace Access

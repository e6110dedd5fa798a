#include "window/access/Announcements.h"

#include "window/access/AccessibleFactory.h"
#include "window/shell/Form1.h"

#include <QAccessible>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace {

constexpr char kAnnouncer[] = "tavolinAnnouncer";
constexpr int kAfterFlood = 300;  // milliseconds

QStringList entries(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->ListCount(); ++i)
        texts.append(list->List(i));
    return texts;
}

// The first entry of before that after holds fewer times.
QString firstGone(const QStringList& before, QStringList after)
{
    for (const QString& entry : before)
        if (!after.removeOne(entry))
            return entry;
    return QString();
}

// The lists as they were when a button went down, for the click to compare.
struct Before {
    QStringList dressed, wardrobe, outfits, projects;
    QString item, worn;
};

// Where the worn entry chosen before a move is now: of its places, the one
// it did not have before.
int movedTo(const Before& before, const QStringList& after)
{
    int place = -1;
    for (int i = 0; i < after.size(); ++i)
        if (after.at(i) == before.worn && (place < 0 || before.dressed.value(i) != before.worn))
            place = i;
    return place;
}

QString filled(QString text, const QString& name, const QString& number = QString())
{
    return text.replace(QLatin1String("#NAME#"), name).replace(QLatin1String("#NUMBER#"), number);
}

// Tells what the rename box is for as it opens over its entry. The box
// opens under the focus of the list, and Orca then reads only its text.
class RenameBoxTeller : public QObject {
public:
    explicit RenameBoxTeller(Form1& w) : QObject(w.ItemRename), window_(w) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            Access::announce(&window_, window_.ItemRename->accessibleName() + QLatin1String(": ") +
                                           window_.ItemRename->Text());
        return false;
    }

private:
    Form1& window_;
};

}  // namespace

namespace Access {

void announce(QWidget* window, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // One label the window never shows, read in the notification role: a
    // screen reader speaks a notification that comes to show, by its name.
    auto* announcer = window->findChild<QLabel*>(QLatin1String(kAnnouncer), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QLabel(window);
        announcer->setObjectName(QLatin1String(kAnnouncer));
        announcer->hide();
        hideFromReaders(announcer);
        setReaderRole(announcer, QAccessible::Notification);
        // A panel or a language switched sends the reader a flood of
        // changes, in which Orca drops the notifications it is sent; the
        // news is told when the flood has passed, all of it at once.
        auto* later = new QTimer(announcer);
        later->setObjectName(QLatin1String(kAnnouncer));
        later->setSingleShot(true);
        later->setInterval(kAfterFlood);
        QObject::connect(later, &QTimer::timeout, announcer, [announcer] {
            announcer->setAccessibleName(announcer->property(kAnnouncer).toString());
            announcer->setProperty(kAnnouncer, QString());
            QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        });
    }
    const QString pending = announcer->property(kAnnouncer).toString();
    announcer->setProperty(kAnnouncer, pending.isEmpty() ? text : pending + QLatin1String(". ") + text);
    announcer->findChild<QTimer*>(QLatin1String(kAnnouncer))->start();
}

void announceChanges(Form1& w)
{
    auto before = std::make_shared<Before>();
    auto say = [&w](int number, const QString& name = QString(), const QString& value = QString()) {
        announce(&w, filled(w.messages().addedText(number), name, value));
    };
    for (Button* button : {w.DressItem, w.RemoveItem, w.RemoveAllItems, w.MoveLayerUp, w.MoveLayerDown,
                           w.MoveUpList, w.MoveDownList, w.SaveOutfit, w.AddToWardrobe, w.UpdateItem, w.SayYes})
        QObject::connect(button, &QAbstractButton::pressed, button, [&w, before] {
            const int worn = w.Dressed->ListIndex();
            *before = {entries(w.Dressed), entries(w.Wardrobe), entries(w.OutfitList), entries(w.ProjectFileList),
                       w.State.CurrentItemName, worn >= 0 ? w.Dressed->List(worn) : QString()};
        });

    QObject::connect(w.DressItem, &QAbstractButton::clicked, w.DressItem, [&w, before, say] {
        if (w.Dressed->ListCount() > before->dressed.size())
            say(Form1::SayPutOn, w.Dressed->List(w.Dressed->ListCount() - 1));
    });
    QObject::connect(w.RemoveItem, &QAbstractButton::clicked, w.RemoveItem, [&w, before, say] {
        const QString gone = firstGone(before->dressed, entries(w.Dressed));
        if (!gone.isEmpty())
            say(Form1::SayTakenOff, gone);
    });
    QObject::connect(w.RemoveAllItems, &QAbstractButton::clicked, w.RemoveAllItems, [&w, before, say] {
        if (!before->dressed.isEmpty() && w.Dressed->ListCount() == 0)
            say(Form1::SayAllOff);
    });
    for (Button* move : {w.MoveLayerUp, w.MoveLayerDown, w.MoveUpList, w.MoveDownList})
        QObject::connect(move, &QAbstractButton::clicked, move, [&w, before, say] {
            const QStringList after = entries(w.Dressed);
            const int at = movedTo(*before, after);
            if (after != before->dressed && at >= 0)
                say(Form1::SayLayer, before->worn, QString::number(at + 1));
        });
    QObject::connect(w.SaveOutfit, &QAbstractButton::clicked, w.SaveOutfit, [&w, before, say] {
        const QString added = firstGone(entries(w.OutfitList), before->outfits);
        if (!added.isEmpty())
            say(Form1::SayOutfitSaved, added);
    });
    QObject::connect(w.AddToWardrobe, &QAbstractButton::clicked, w.AddToWardrobe, [&w, before, say] {
        const QString added = firstGone(entries(w.Wardrobe), before->wardrobe);
        if (added.isEmpty())
            return;
        say(Form1::SayItemStored, added);
        // The work goes on in the wardrobe, at the new item: it is chosen,
        // so that Enter puts it on, but not shown, and the figure stays
        // bare as storing leaves it.
        if (w.Wardrobe->isVisible() && w.Wardrobe->isEnabled()) {
            w.Wardrobe->setListIndex(entries(w.Wardrobe).indexOf(added));
            w.Wardrobe->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(w.UpdateItem, &QAbstractButton::clicked, w.UpdateItem, [&w, before, say] {
        if (!w.UpdateItem->isEnabled() && !before->item.isEmpty())
            say(Form1::SayPositionKept, before->item);
    });
    QObject::connect(w.SayYes, &QAbstractButton::clicked, w.SayYes, [&w, before, say] {
        QString gone = firstGone(before->wardrobe, entries(w.Wardrobe));
        if (gone.isEmpty())
            gone = firstGone(before->projects, entries(w.ProjectFileList));
        if (!gone.isEmpty())
            say(Form1::SayDeleted, gone);
    });
    QObject::connect(w.OutfitList, &ListBox::Click, w.OutfitList, [&w, say] {
        if (w.OutfitList->ListIndex() >= 0)
            say(Form1::SayOutfitPutOn, w.OutfitList->List(w.OutfitList->ListIndex()));
    });
    for (PictureBox* key : {w.PinkButton, w.WhiteButton, w.AutoButton})
        QObject::connect(key, &PictureBox::Click, key, [&w, say] { say(Form1::SayKeyColour, w.TransColorInfo->Caption()); });
    // A nudge tells where the picture or the item now is.
    for (Button* nudge : {w.SkirtUp, w.SkirtDown, w.SkirtLeft, w.SkirtRight})
        QObject::connect(nudge, &QAbstractButton::clicked, nudge, [&w, say] {
            say(Form1::SayMoved, QStringLiteral("%1, %2").arg(w.State.OffsetX).arg(w.State.OffsetY));
        });
    for (PictureBox* nudge : {w.Picture1, w.Picture2, w.Picture3, w.Picture4})
        QObject::connect(nudge, &PictureBox::Click, nudge, [&w, say] {
            if (!w.State.CurrentItemName.isEmpty())
                say(Form1::SayMoved, QStringLiteral("%1, %2").arg(w.State.ItemShiftX).arg(w.State.ItemShiftY));
        });
    w.ItemRename->installEventFilter(new RenameBoxTeller(w));
    // The language in its own words, as the new texts speak it.
    for (PictureBox* flag : {w.German, w.English})
        QObject::connect(flag, &PictureBox::Click, flag, [say] { say(Form1::SayLanguage); });
    const std::pair<Button*, int> panels[] = {
        {w.PlaygroundOnOff, Form1::SayDressingPanel},
        {w.NewProject, Form1::SayProjectPanel},
        {w.AddBMPItem, Form1::SayImportPanel},
    };
    for (const auto& [button, number] : panels)
        QObject::connect(button, &QAbstractButton::clicked, button, [say, number = number] { say(number); });
}

}  // namespace Access

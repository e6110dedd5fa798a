// Colour variants of wardrobe items: another colour for one colour of an
// item and its shades, stored as a new item.
#include "window/wardrobe/ColourVariants.h"

#include "formats/localisation/TextNumber.h"
#include "formats/picture/Colour.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "formats/wardrobe/VariantRecord.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"
#include "window/wardrobe/StoreChange.h"

#include <QColorDialog>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {
// The longest name of an item, as the wardrobe keeps it.
constexpr int kMaxItemName = 25;
}  // namespace

// Its parent is BodyPic, so it lives as long as the figure it watches.
ColourVariants::ColourVariants(ListBox* wardrobe, PictureBox* bodyPic, PictureBox* askMe,
                               WindowServices::Messages& messages, WindowServices::ProjectFiles& files,
                               WindowServices::ItemStore& store, Context context)
    : QObject(bodyPic), Wardrobe(wardrobe), BodyPic(bodyPic), AskMe(askMe), messages_(messages), files_(files),
      store_(store), context_(std::move(context))
{
    // The filter sees BodyPic's mouse, key and focus events before BodyPic does; eventFilter
    // decides which of them reach it.
    BodyPic->installEventFilter(this);
}

void ColourVariants::addMenuEntry(QMenu& menu, const QString& item)
{
    // The item is captured by value, so the action begins the variant of the item whose menu it
    // was added to.
    QAction* variant =
        menu.addAction(messages_.text(Text::TextColourVariant), &menu, [this, item] { begin(item); });
    variant->setObjectName(QStringLiteral("ColourVariant"));
}

// The item is shown alone, as its menu leaves it; a click on it names the
// colour to change, Enter takes its most common one, Escape stops.
void ColourVariants::begin(const QString& item)
{
    // Nothing starts while the question box is up, or when item is not the chosen wardrobe entry.
    if (AskMe->Visible() || Wardrobe->List(Wardrobe->ListIndex()) != item)
        return;
    // The click shows the item alone, so the figure matches the pixels read next.
    context_.wardrobeClick();
    const ItemLayer::Layer* layer = store_.itemLayer(item);
    // An item with no stored layer, or one with no painted pixels, has no colour to click, so it
    // is refused.
    if (!layer || layer->bounds.isEmpty()) {
        Platform::Beep();
        messages_.showNamedMessage(Text::MsgNoVariantColour, item);
        return;
    }
    item_ = item;
    // The pixels and bounds are copied, because the layer is valid only until the item data file
    // changes.
    pixels_ = layer->pixels;
    bounds_ = layer->bounds;
    waiting_ = true;
    messages_.showMessage(Text::MsgPickVariantColour);
    // The figure gets the focus so that Enter and Escape reach the filter.
    BodyPic->setFocus(Qt::OtherFocusReason);
}

void ColourVariants::stop()
{
    waiting_ = false;
    item_.clear();
    pixels_ = QImage();
    before_ = WindowSnapshot();
}

bool ColourVariants::eventFilter(QObject* watched, QEvent* event)
{
    // Outside a variant, and for any other object, every event passes on unchanged.
    if (!waiting_ || watched != BodyPic)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A click is in widget coordinates, and the picture starts inside the border. With a
        // border of 2, a click at (12, 7) reads pixel (10, 5).
        const QPoint at = mouse->position().toPoint() - QPoint(BodyPic->borderWidth(), BodyPic->borderWidth());
        // Returning true keeps a click beside the item away from BodyPic as well.
        if (!pixels_.valid(at) || qAlpha(pixels_.pixel(at)) == 0) {
            Platform::Beep();  // not on the item: the figure waits on
            return true;
        }
        colourChosen(Colour::fromQRgb(pixels_.pixel(at)));
        return true;
    }
    // Release and move are swallowed, so no drag starts on the figure while it waits.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            colourChosen(ColourVariant::mostCommonColour(pixels_, bounds_));
            return true;
        }
        if (key == Qt::Key_Escape) {
            stop();
            messages_.clearMessage();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // A popup or a switch of window leaves the variant waiting; any other loss of focus ends
        // it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            stop();
            messages_.clearMessage();
        }
        return false;
    default:
        return false;
    }
}

// The new colour, previewed on the figure as it is chosen; then the name.
void ColourVariants::colourChosen(int source)
{
    // Waiting ends before the dialogs open, so their events are not read as a second choice.
    waiting_ = false;
    messages_.clearMessage();
    // The snapshot is taken before any preview paints over the figure, so the undo puts back the
    // figure as it was.
    before_ = context_.steps.takeSnapshot();
    const QString item = item_;
    // The key colour is read once, and every preview and the final rule use that same value.
    const int key = context_.keyColour();
    QColorDialog dialog(Colour::toQColor(source), BodyPic->window());
    dialog.setObjectName(QStringLiteral("VariantColour"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(messages_.text(Text::TextVariantColour).replace(QLatin1String("#NAME#"), item));
    QObject::connect(&dialog, &QColorDialog::currentColorChanged, &dialog, [this, source, key](const QColor& colour) {
        preview(ColourVariant::Rule(source, Colour::fromQRgb(colour.rgb()), key));
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Each modal dialog ends with the keys handed back to the figure, as askName also does.
    Platform::giveKeysBack(BodyPic);
    if (!accepted) {
        showOriginal();
        stop();
        return;
    }
    const ColourVariant::Rule rule(source, Colour::fromQRgb(dialog.selectedColor().rgb()), key);
    // The final colour is painted before the name is asked, so the figure shows what will be
    // stored.
    preview(rule);
    // Every listed name goes to suggestedName, so the suggested name can steer clear of them.
    QStringList taken;
    for (int entry = 0; entry < Wardrobe->ListCount(); ++entry)
        taken.append(Wardrobe->List(entry));
    const QString name =
        askName(VariantRecord::suggestedName(item, colourWord(rule.target()), taken, kMaxItemName));
    // An empty name means the dialog was cancelled; the figure goes back to the original item.
    if (name.isEmpty()) {
        showOriginal();
        stop();
        return;
    }
    store(item, name, rule);
    stop();
}

void ColourVariants::preview(const ColourVariant::Rule& rule)
{
    QImage variant = pixels_;
    ColourVariant::recolour(variant, bounds_, rule);
    BodyPic->Cls();
    BodyPic->pixels().paint(variant, bounds_);
}

void ColourVariants::showOriginal()
{
    BodyPic->Cls();
    BodyPic->pixels().paint(pixels_, bounds_);
}

// The word of the window's language where it has one, the colour's
// English name where not.
QString ColourVariants::colourWord(int colour) const
{
    switch (ColourVariant::familyOf(colour)) {
    case ColourVariant::Family::Red: return messages_.text(Text::TextColourRed);
    case ColourVariant::Family::Green: return messages_.text(Text::TextColourGreen);
    case ColourVariant::Family::Blue: return messages_.text(Text::TextColourBlue);
    case ColourVariant::Family::Yellow: return messages_.text(Text::TextColourYellow);
    case ColourVariant::Family::Grey: return messages_.text(Text::TextColourGrey);
    default: return QLatin1String(ColourVariant::familyWord(ColourVariant::familyOf(colour)));
    }
}

// Asks until a name is given that the wardrobe can take; empty when the
// user gives up.
QString ColourVariants::askName(const QString& suggested)
{
    QString name = suggested;
    // A refused name stays in the next dialog, where it can be edited; only a cancel ends the loop
    // without a name.
    for (;;) {
        QInputDialog dialog(BodyPic->window());
        dialog.setObjectName(QStringLiteral("VariantName"));
        dialog.setWindowTitle(messages_.text(Text::TextColourVariant));
        dialog.setLabelText(messages_.text(Text::TextVariantName));
        dialog.setTextValue(name);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        Platform::giveKeysBack(BodyPic);
        if (!accepted)
            return QString();
        name = dialog.textValue();
        const int problem = context_.nameProblem(name);
        if (problem == 0)
            return name;
        Platform::Beep();
        messages_.showMessage(problem);
    }
}

// A new record at the end of the item data file, as one step of the
// history; the variant is then chosen and shown.
void ColourVariants::store(const QString& item, const QString& name, const ColourVariant::Rule& rule)
{
    const QString heading = ItemFormat::heading(item);
    const ItemIndex* index = store_.itemIndex();
    // Without an index or a matching heading, made keeps its failure, which names the heading.
    const ItemIndex::Heading* found = index ? index->find(heading, 1) : nullptr;
    QByteArray record;
    FileAccess::Result made = FileAccess::Result::failure(heading);
    QFile data;
    if (found && store_.openItemData(data))
        made = VariantRecord::make(data, found->offset, heading, index->extentOf(*found), name, rule, record);
    // The file is closed before the rewrite replaces it.
    data.close();
    if (!made) {
        Platform::Beep();
        messages_.showMessage(Text::MsgVariantNotStored, made.error);
        showOriginal();
        return;
    }
    context_.steps.runFileStep([&] {
        const std::shared_ptr<StoreChange> change =
            context_.store.begin(files_.itemDataPath() + QLatin1String(FileAccess::kWorkingSuffix));
        const FileAccess::Result stored = context_.store.rewrite(
            change->data, change->dataWorking, change->record.recording([&record](QIODevice& in, QIODevice& out) {
                return ItemRewrite::copyAdding(in, out, record);
            }),
            FileKind::Kind::ItemData);
        if (!stored) {
            Platform::Beep();
            messages_.showMessage(Text::MsgVariantNotStored, stored.error);
            showOriginal();
            // A failed rewrite stops here, and no step is kept.
            return;
        }
        context_.store.rebuildItemTable();
        context_.store.fillWardrobeList();
        // The table is read after it is rebuilt, so a replay can put back the state after the
        // change.
        change->tableAfter = change->tableNow();
        // The new item is chosen and shown only if the list really holds its name.
        if (const int entry = Wardrobe->IndexOf(name); entry >= 0) {
            Wardrobe->setListIndex(entry);
            context_.wardrobeClick();
        }
        messages_.showNamedMessage(Text::MsgVariantStored, name);
        // The first function replays the change with true and clears the message. The second
        // replays it with false and shows the stored message again. Each reports failure when its
        // replay fails, and before_ is the snapshot kept with the step.
        context_.steps.keepStep(
            [this, change] {
                if (!context_.store.replay(*change, true))
                    return false;
                messages_.clearMessage();
                return true;
            },
            [this, change, name] {
                if (!context_.store.replay(*change, false))
                    return false;
                messages_.showNamedMessage(Text::MsgVariantStored, name);
                return true;
            },
            before_);
    });
}

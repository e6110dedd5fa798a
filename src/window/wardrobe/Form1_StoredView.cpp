// The import as it will be stored. The preview ANDs the picture over the
// body, so key-colour and see-through pixels still tint it; while Space is
// held, or while the figure's menu has the view on, the figure shows the
// bare body with only the pixels capturing would store, at the current
// offsets: what the wardrobe will paint.
#include "formats/wardrobe/ItemFormat.h"
#include "window/shell/Form1.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

// Space presses the button that has the focus, as it does everywhere, so
// that the keyboard alone can work the panel; held anywhere else it shows
// the view.
bool spacePresses(const QWidget* focus)
{
    if (qobject_cast<const QAbstractButton*>(focus))
        return true;
    const auto* picture = qobject_cast<const PictureBox*>(focus);
    return picture && picture->hasClickHandler();
}

}  // namespace

// Only while a picture waits in the import panel and no question holds
// the window.
bool Form1::CanShowAsStored() const
{
    return !AskMe->Visible() && SkirtLeft->Visible() && !Clothes->Picture().isNull();
}

bool Form1::ShowsAsStored() const { return storedView_ != StoredView::Off && CanShowAsStored(); }

// Capturing stores the piece of the picture the box shows.
QImage Form1::PictureToStore() const
{
    return Clothes->surface().copy(0, 0, Clothes->ScaleWidth(), Clothes->ScaleHeight());
}

// With the start-up setting "AUTO" capturing takes the key colour from the
// picture again, whichever button was clicked since.
int Form1::KeyColourToStore() const
{
    return State.TransColorName == QLatin1String("AUTO") ? Clothes->Point(1, 1) : State.TransColor;
}

QImage Form1::AndPreviewFigure() const
{
    QImage figure = BodyPic->bareSurface();
    PictureBox::andCopy(figure, Clothes->surface(), 0, 0, Clothes->Width(), Clothes->Height(), State.OffsetX,
                        State.OffsetY);
    return figure;
}

// Over the bare body (PreviewItemOnBody has cleared it), each pixel the
// record will hold, where painting the stored item puts it.
void Form1::PaintAsStored()
{
    PictureBox::Pixels figure = BodyPic->pixels();
    const qint64 left = State.OffsetX, top = State.OffsetY;
    ItemFormat::forEachStoredPixel(PictureToStore(), KeyColourToStore(), importSeeThrough_,
                                   [&figure, left, top](int colour, int x, int y) { figure.set(left + x, top + y, colour); });
}

// The figure is painted again only when what it should show changes.
void Form1::SetStoredView(StoredView view)
{
    const bool shown = ShowsAsStored();
    storedView_ = view;
    if (ShowsAsStored() != shown)
        PreviewItemOnBody();
}

void Form1::ShowAsStored_Click()
{
    SetStoredView(storedView_ == StoredView::Off ? StoredView::Toggled : StoredView::Off);
}

// Space held shows the view and letting it go takes it away; the presses
// and releases a held key repeats change nothing. Returns whether the key
// was used: a Space the view takes presses no button either.
bool Form1::StoredViewKey(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
        return false;
    if (key->type() == QEvent::KeyPress) {
        if (!CanShowAsStored() || spacePresses(focusWidget()))
            return false;
        if (!key->isAutoRepeat())
            SetStoredView(StoredView::WhileSpace);
        return true;
    }
    if (storedView_ != StoredView::WhileSpace)
        return false;
    if (!key->isAutoRepeat())
        SetStoredView(StoredView::Off);
    return true;
}

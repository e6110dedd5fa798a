// The import as it will be stored: the preview shows the bare body with
// only the pixels capturing would store, at the current offsets, what the
// wardrobe will paint. While Space is held, or while the figure's menu has
// it on, the figure shows the picture as it is instead, ANDed over the
// body, where key-colour and see-through pixels still tint it.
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

bool Form1::ShowsAsStored() const { return pictureView_ == PictureView::Off && CanShowAsStored(); }

// Capturing stores the piece of the picture the box shows.
QImage Form1::PictureToStore() const
{
    return Clothes->surface().copy(0, 0, Clothes->ScaleWidth(), Clothes->ScaleHeight());
}

// The key colour the frame names, with AUTO from the picture now shown.
int Form1::KeyColourToStore() const { return ChosenKeyColour(); }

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
void Form1::SetPictureView(PictureView view)
{
    const bool shown = ShowsAsStored();
    pictureView_ = view;
    if (ShowsAsStored() != shown)
        PreviewItemOnBody();
}

void Form1::ShowPictureAsItIs_Click()
{
    SetPictureView(pictureView_ == PictureView::Off ? PictureView::Toggled : PictureView::Off);
}

// Space held shows the picture as it is and letting it go takes it away;
// the presses and releases a held key repeats change nothing. Returns
// whether the key was used: a Space the view takes presses no button.
bool Form1::PictureViewKey(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
        return false;
    if (key->type() == QEvent::KeyPress) {
        if (!CanShowAsStored() || spacePresses(focusWidget()))
            return false;
        if (!key->isAutoRepeat())
            SetPictureView(PictureView::WhileSpace);
        return true;
    }
    if (pictureView_ != PictureView::WhileSpace)
        return false;
    if (!key->isAutoRepeat())
        SetPictureView(PictureView::Off);
    return true;
}

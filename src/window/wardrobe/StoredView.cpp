// The import as it will be stored: the preview shows the bare body with
// only the pixels capturing would store, at the current offsets, what the
// wardrobe will paint. While Space is held, or while the figure's menu has
// it on, the figure shows the picture as it is instead, ANDed over the
// body, where key-colour and see-through pixels still tint it.
#include "window/wardrobe/StoredView.h"

#include "formats/localisation/TextNumber.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/Controls.h"
#include "window/controls/PictureBox.h"
#include "window/shell/EditorState.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>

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

StoredView::StoredView(const Controls& controls, const EditorState& state, const QImage& seeThrough,
                       std::function<int()> chosenKeyColour, std::function<void()> preview,
                       WindowServices::Messages& messages)
    : controls_(controls), state_(state), seeThrough_(seeThrough), chosenKeyColour_(std::move(chosenKeyColour)),
      preview_(std::move(preview)), messages_(messages)
{
}

bool StoredView::canShowAsStored() const
{
    return !controls_.question->Visible() && controls_.importPanel->Visible() && !controls_.picture->Picture().isNull();
}

bool StoredView::showsAsStored() const { return pictureView_ == PictureView::Off && canShowAsStored(); }

void StoredView::startImport() { pictureView_ = PictureView::Off; }

// Capturing stores the piece of the picture the box shows.
QImage StoredView::pictureToStore() const
{
    const PictureBox* picture = controls_.picture;
    return picture->surface().copy(0, 0, picture->ScaleWidth(), picture->ScaleHeight());
}

// The key colour the frame names, with AUTO from the picture now shown.
int StoredView::keyColourToStore() const { return chosenKeyColour_(); }

QImage StoredView::andPreviewFigure() const
{
    const PictureBox* picture = controls_.picture;
    QImage figure = controls_.figure->bareSurface();
    PictureBox::andCopy(figure, picture->surface(), 0, 0, picture->Width(), picture->Height(), state_.OffsetX,
                        state_.OffsetY);
    return figure;
}

// Over the bare body (PreviewItemOnBody has cleared it), each pixel the
// record will hold, where painting the stored item puts it.
void StoredView::paintAsStored()
{
    PictureBox::Pixels figure = controls_.figure->pixels();
    const qint64 left = state_.OffsetX, top = state_.OffsetY;
    ItemFormat::forEachStoredPixel(pictureToStore(), keyColourToStore(), seeThrough_,
                                   [&figure, left, top](int colour, int x, int y) { figure.set(left + x, top + y, colour); });
}

// The figure is painted again only when what it should show changes.
void StoredView::setPictureView(PictureView view)
{
    const bool shown = showsAsStored();
    pictureView_ = view;
    if (showsAsStored() != shown)
        preview_();
}

void StoredView::showPictureAsItIsClick()
{
    setPictureView(pictureView_ == PictureView::Off ? PictureView::Toggled : PictureView::Off);
}

// While a picture is being imported: the picture as it is, the view
// Space shows while it is held.
void StoredView::addMenuEntry(QMenu& menu)
{
    if (!canShowAsStored())
        return;
    QAction* asItIs = menu.addAction(messages_.text(Text::TextShowPictureAsItIs), controls_.figure,
                                     [this] { showPictureAsItIsClick(); });
    asItIs->setCheckable(true);
    asItIs->setChecked(pictureView_ != PictureView::Off);
}

// Space held shows the picture as it is and letting it go takes it away;
// the presses and releases a held key repeats change nothing. Returns
// whether the key was used: a Space the view takes presses no button.
bool StoredView::keyEvent(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
        return false;
    if (key->type() == QEvent::KeyPress) {
        if (!canShowAsStored() || spacePresses(controls_.figure->window()->focusWidget()))
            return false;
        if (!key->isAutoRepeat())
            setPictureView(PictureView::WhileSpace);
        return true;
    }
    if (pictureView_ != PictureView::WhileSpace)
        return false;
    if (!key->isAutoRepeat())
        setPictureView(PictureView::Off);
    return true;
}

void StoredView::windowDeactivated()
{
    if (pictureView_ == PictureView::WhileSpace)
        setPictureView(PictureView::Off);
}

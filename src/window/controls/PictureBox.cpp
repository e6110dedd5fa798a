/*
 * Keeps an RGB32 drawing surface the size of the widget's inner area, rebuilt from the back colour
 * and the picture whenever that size changes. Pixel writes, the AND copy and scan-line access
 * through Pixels change that surface directly. Every entry point calls resizeSurface first, so the
 * surface has its size even before a resize event arrives. Writes request one repaint until
 * paintEvent clears repaintPending_; paintEvent then draws the surface inside the border, the
 * overlay, the border, the chosen ring, a grey wash and the focus ring. A click comes from a left
 * press and release inside the box or, once a Click handler is connected, from Space or Enter.
 */
#include "window/controls/PictureBox.h"

#include "formats/picture/Colour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : Control<QWidget>(parent)
{
    // paintEvent draws the surface and the border over the widget's area, so Qt is told not to
    // erase behind them first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the surface its first size before any resize event.
    resizeSurface();
}

int PictureBox::borderWidth() const
{
    switch (border_) {
    case Border::None: return 0;
    case Border::Flat: return 1;
    case Border::Sunken: return 2;
    }
    // Reached only for a value outside the enum, which then gets no border.
    return 0;
}

void PictureBox::setBorder(Border border)
{
    border_ = border;
    // The inner size depends on the border width, so the surface is rebuilt to the new size.
    resizeSurface();
    update();
}

void PictureBox::setPicture(const QImage& picture)
{
    // Converted to RGB32, the surface's format; a null picture stays null, and AutoSize then
    // leaves the widget's size alone.
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    overlay_ = QImage();
    // Example: a 32x20 picture with a Sunken border (width 2) makes the widget 36x24, so the inner
    // size is again 32x20.
    if (autoSize_ && !picture_.isNull())
        resize(picture_.width() + 2 * borderWidth(), picture_.height() + 2 * borderWidth());
    // Cls puts the new picture on the surface, drops what was painted and emits SurfaceReset.
    Cls();
}

void PictureBox::setOverlay(const QImage& overlay)
{
    overlay_ = overlay;
    update();
}

void PictureBox::setBackColor(int colour)
{
    backColour_ = colour;
    // Only a repaint is requested: the surface keeps its old colours until Cls or a size change
    // rebuilds it.
    update();
}

void PictureBox::Cls()
{
    resizeSurface();
    surface_ = bareSurface();
    update();
    emit SurfaceReset();
}

QImage PictureBox::bareSurface() const
{
    resizeSurface();
    // Same size and format as the surface, so restoreSurface accepts the result.
    QImage bare(surface_.size(), QImage::Format_RGB32);
    bare.fill(Colour::toQRgb(backColour_));
    if (!picture_.isNull()) {
        QPainter painter(&bare);
        // Drawn at the top-left and clipped to the inner size; any area beyond the picture keeps
        // the back colour.
        painter.drawImage(0, 0, picture_);
    }
    return bare;
}

int PictureBox::Point(int x, int y) const
{
    resizeSurface();
    // valid() is false for negative or too-large coordinates and for an empty surface, so such
    // reads give -1.
    if (!surface_.valid(x, y))
        return -1;
    return Colour::fromQRgb(reinterpret_cast<const QRgb*>(surface_.constScanLine(y))[x]);
}

void PictureBox::PSet(int x, int y, int colour)
{
    resizeSurface();
    if (!surface_.valid(x, y))
        return;
    reinterpret_cast<QRgb*>(surface_.scanLine(y))[x] = Colour::toQRgb(colour);
    // One repaint request for a whole run of pixels.
    if (!repaintPending_) {
        // paintEvent clears the flag, so the first write after a paint asks for a repaint again.
        repaintPending_ = true;
        update();
    }
}

PictureBox::Pixels PictureBox::pixels()
{
    resizeSurface();
    Pixels pixels;
    // A zero inner size leaves bits_ null and width and height at 0, so set() and paint() write
    // nothing.
    if (surface_.isNull())
        return pixels;
    pixels.bits_ = reinterpret_cast<QRgb*>(surface_.bits());
    // Counted in QRgb pixels rather than bytes, so set() can index bits_[y * stride_ + x].
    pixels.stride_ = surface_.bytesPerLine() / qsizetype(sizeof(QRgb));
    pixels.width_ = surface_.width();
    pixels.height_ = surface_.height();
    // The writes made through Pixels are never seen here, so the repaint is requested up front.
    if (!repaintPending_) {
        repaintPending_ = true;
        update();
    }
    return pixels;
}

void PictureBox::AndCopyFrom(const PictureBox& source, int sourceX, int sourceY, int width,
                             int height, int x, int y)
{
    resizeSurface();
    // source.surface() brings the source's surface to its current size before it is read.
    andCopy(surface_, source.surface(), sourceX, sourceY, width, height, x, y);
    update();
}

void PictureBox::andCopy(QImage& onto, const QImage& from, int sourceX, int sourceY, int width, int height, int x,
                         int y)
{
    // Each row and column is checked against both images, so a rectangle partly outside either one
    // copies only the overlap.
    for (int row = 0; row < height; ++row) {
        const int sy = sourceY + row, dy = y + row;
        if (sy < 0 || sy >= from.height() || dy < 0 || dy >= onto.height())
            continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(onto.scanLine(dy));
        for (int col = 0; col < width; ++col) {
            const int sx = sourceX + col, dx = x + col;
            // Keeps only the colour bits set in both pixels and forces alpha to FF; for example,
            // 0xFFFF8000 AND 0xFF00FF00 gives 0xFF008000.
            if (sx >= 0 && sx < from.width() && dx >= 0 && dx < onto.width())
                out[dx] = (out[dx] & in[sx]) | 0xFF000000u;
        }
    }
}

const QImage& PictureBox::surface() const
{
    resizeSurface();
    return surface_;
}

void PictureBox::restoreSurface(const QImage& surface)
{
    resizeSurface();
    // A surface taken before a resize, or in another format, no longer fits; it is ignored and
    // SurfaceReset is not emitted.
    if (surface.size() != surface_.size() || surface.format() != surface_.format())
        return;
    surface_ = surface;
    update();
    emit SurfaceReset();
}

// What was painted stays where it fits.
void PictureBox::resizeSurface() const
{
    const QSize inner(qMax(0, ScaleWidth()), qMax(0, ScaleHeight()));
    // At the same size, what was painted is kept untouched.
    if (surface_.size() == inner)
        return;
    QImage next(inner, QImage::Format_RGB32);
    next.fill(Colour::toQRgb(backColour_));
    QPainter painter(&next);
    if (!picture_.isNull())
        painter.drawImage(0, 0, picture_);
    // The old surface goes over the picture, so area newly gained by growth shows the back colour
    // and picture, as after Cls, while area lost by shrinking is dropped.
    if (!surface_.isNull())
        painter.drawImage(0, 0, surface_);
    painter.end();
    // surface_ is mutable, so const readers can resize it.
    surface_ = next;
}

void PictureBox::resizeEvent(QResizeEvent*) { resizeSurface(); }

void PictureBox::setChosen(bool chosen)
{
    if (chosen_ == chosen)
        return;
    chosen_ = chosen;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    // Cleared before drawing, so writes made after this paint ask for another one.
    repaintPending_ = false;
    QPainter painter(this);
    const int b = borderWidth();
    // surface() resizes first in case the size changed without a resize event.
    painter.drawImage(b, b, surface());
    // The border is drawn after it: an overlay larger than the surface
    // never shows on the border.
    if (!overlay_.isNull())
        painter.drawImage(b, b, overlay_);
    if (border_ == Border::Flat) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    } else if (border_ == Border::Sunken) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(QColor(64, 64, 64));
        painter.drawLine(1, 1, width() - 2, 1);
        painter.drawLine(1, 1, 1, height() - 2);
        painter.setPen(Qt::white);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.setPen(QColor(212, 208, 200));
        painter.drawLine(1, height() - 2, width() - 2, height() - 2);
        painter.drawLine(width() - 2, 1, width() - 2, height() - 2);
    }
    if (chosen_) {
        // A 2-pixel pen on a rectangle inset by 1 lies on the box's outer edge, over the border.
        painter.setPen(QPen(QColor(32, 32, 32), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // A box that acts as a button and is off (the question box holds the
    // window) looks held: washed grey, as a button's greyed face.
    if (!isEnabled() && hasClickHandler())
        painter.fillRect(rect(), QColor(128, 128, 128, 150));
    // The focus mark: a dotted ring of black and white on the box's edge,
    // seen on any picture; it lies over the picture and moves nothing.
    if (hasFocus()) {
        const QRect edge = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(edge);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(edge);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms a click; any other press disarms it.
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Press and release must both use the left button, with the release still over the box, so
    // dragging out cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit Click();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool presses = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // The keypad flag is ignored, so keypad Enter counts as plain, while Shift, Ctrl or Alt with
    // the key do not click.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (presses && plain && hasClickHandler()) {
        // A held key clicks once; its repeats are still accepted, so they do not reach the base
        // class.
        if (!event->isAutoRepeat())
            emit Click();
        event->accept();
        return;
    }
    Control<QWidget>::keyPressEvent(event);
}

void PictureBox::connectNotify(const QMetaMethod& signal)
{
    // Connecting a Click handler makes an unfocusable box reachable by Tab; any other focus policy
    // stays as set.
    if (signal == QMetaMethod::fromSignal(&PictureBox::Click) && focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    Control<QWidget>::connectNotify(signal);
}

void PictureBox::Pixels::paint(const QImage& layer, const QRect& bounds)
{
    // Limited to the overlap of bounds, the surface and the layer, so neither image is read or
    // written outside its size.
    const QRect area = bounds & QRect(0, 0, qMin(width_, layer.width()), qMin(height_, layer.height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        // Pixels with nonzero alpha are copied without blending; a half-transparent pixel replaces
        // the surface pixel whole.
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(from[x]) != 0)
                bits_[y * stride_ + x] = from[x];
    }
}

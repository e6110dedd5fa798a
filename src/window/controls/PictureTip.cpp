/*
 * Renders a picture above a one-line caption into a single pixmap, shown by a frameless tooltip
 * label that mouse events pass through. The label is then placed beside the pointer on that
 * pointer's screen. showTip records a key so callers can tell whether the same entry is already
 * shown, and hideTip clears it.
 */
#include "window/controls/PictureTip.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QtMath>

PictureTip::PictureTip(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("PictureTip"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureTip::showTip(const QPoint& globalPos, const QImage& picture, const QString& caption,
                         const QString& key)
{
    key_ = key;
    picture_ = picture;
    // The picture above the caption, both centred, on the tooltip's colour.
    // The caption is laid out once, for its width and for drawing it.
    const QFontMetrics metrics(font());
    QTextLayout layout(caption, font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Only one line is created; its natural width, rounded up, sizes the tip together with the
    // picture.
    const int textWidth = line.isValid() ? qCeil(line.naturalTextWidth()) : 0;
    const int width = qMax(picture.width(), textWidth);
    // The gap between picture and caption exists only when there is a picture.
    const int gap = picture.isNull() ? 0 : 4;
    // Sized in device pixels so the tip stays sharp; at a ratio of 2, a logical 40x30 image has
    // 80x60 pixels.
    QImage shown(QSize(width, picture.height() + gap + metrics.height()) * devicePixelRatioF(),
                 QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(devicePixelRatioF());
    shown.fill(Qt::transparent);
    {
        QPainter painter(&shown);
        painter.drawImage((width - picture.width()) / 2, 0, picture);
        painter.setPen(palette().color(QPalette::ToolTipText));
        layout.draw(&painter, QPointF((width - textWidth) / 2, picture.height() + gap));
    }
    setPixmap(QPixmap::fromImage(shown));
    setAccessibleName(caption);
    adjustSize();
    // Below and right of the pointer, kept on its screen.
    QPoint at = globalPos + QPoint(12, 16);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect room = screen->availableGeometry();
        // Keeps the right side off the screen edge; for example, with room 0..1919 and width 300,
        // x is at most 1607. qMax keeps a wide tip at the left edge.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - width - 12)));
        // When the tip would run past the bottom, it goes above the pointer instead.
        if (at.y() + height() > room.bottom())
            at.setY(globalPos.y() - height() - 4);
    }
    move(at);
    show();
}

void PictureTip::hideTip()
{
    // Clearing the key makes the next showTip for the same entry count as new.
    key_.clear();
    hide();
}

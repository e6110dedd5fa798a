/*
 * Reduces a drag's URL payload to one local path, and accepts a drag event only when that path
 * passes the caller's test, handing the path on at the drop.
 */
#include "window/controls/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace FileDrop {

QString singleLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

bool take(QEvent* event, const std::function<bool(const QString& file)>& wanted,
          const std::function<void(const QString& file)>& dropped)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // The cast holds because drag enter and drag move events are both kinds of QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = singleLocalFile(drop->mimeData());
    if (file.isEmpty() || !wanted(file))
        return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        dropped(file);
    return true;
}

}  // namespace FileDrop

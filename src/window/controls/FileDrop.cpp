#include "window/controls/FileDrop.h"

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

}  // namespace FileDrop

#pragma once
#include <QString>

#include <functional>

class QEvent;
class QMimeData;

// What a drag from a file manager carries: the files it names, as URLs.
namespace FileDrop {

// The path of the one local file (or folder) data names; empty when it
// names none, several, or one that is not on this machine.
QString singleLocalFile(const QMimeData* data);

// A drag's enter, move or drop that names one local file that wanted
// takes is accepted, and on the drop the file goes to dropped. Returns
// whether the event was used; any other drag is not, so no drop follows.
bool take(QEvent* event, const std::function<bool(const QString& file)>& wanted,
          const std::function<void(const QString& file)>& dropped);

}  // namespace FileDrop

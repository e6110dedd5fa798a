#pragma once
#include <QString>

class QMimeData;

// What a drag from a file manager carries: the files it names, as URLs.
namespace FileDrop {

// The path of the one local file (or folder) data names; empty when it
// names none, several, or one that is not on this machine.
QString singleLocalFile(const QMimeData* data);

}  // namespace FileDrop

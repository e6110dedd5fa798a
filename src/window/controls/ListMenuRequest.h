#pragma once
#include <QPoint>

#include <optional>

class ListBox;
class QContextMenuEvent;
class QObject;

// The entry a context-menu request on a list (or its viewport, watched) is
// for, and where its menu goes: a right click over an entry, at the
// pointer, or the menu key on the chosen entry, below it. Nothing for a
// right click beside the entries or the menu key with none chosen.
struct ListMenuRequest {
    int entry;
    QPoint at;
    static std::optional<ListMenuRequest> of(ListBox* list, const QObject* watched, const QContextMenuEvent& request);
};

/*
 * Finds which list entry a context-menu event is for and where its menu opens. A mouse request
 * uses the pointer position; a request with any other reason uses the chosen entry.
 */
#include "window/controls/ListMenuRequest.h"

#include "window/controls/ListBoxes.h"

#include <QContextMenuEvent>

std::optional<ListMenuRequest> ListMenuRequest::of(ListBox* list, const QObject* watched,
                                                   const QContextMenuEvent& request)
{
    if (request.reason() == QContextMenuEvent::Mouse) {
        // itemAt takes viewport coordinates, so an event delivered to the list itself is mapped
        // into them; an event from the viewport is already in them.
        const QPoint inList = watched == list ? list->viewport()->mapFrom(list, request.pos()) : request.pos();
        if (const QListWidgetItem* item = list->itemAt(inList))
            return ListMenuRequest{list->row(item), request.globalPos()};
        return std::nullopt;
    }
    const int entry = list->ListIndex();
    if (entry < 0)
        return std::nullopt;
    return ListMenuRequest{entry,
                           list->viewport()->mapToGlobal(list->visualItemRect(list->item(entry)).bottomLeft())};
}

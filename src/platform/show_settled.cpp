#include "platform/show_settled.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kestrolane::platform {

void ShowSettled(QWidget* window) {
    window->show();
    // Layouts first: laying out may ask for more repaints, which the last call then takes in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A scroll area places its scroll bars through calls it queues to itself when their ranges
    // change, as they do when the show gives the area its size.
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>())
        QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

} // namespace kestrolane::platform

#pragma once
#include <QAccessible>

#include <functional>

class QObject;
class QWidget;

// What a screen reader meets of the window, through the accessibility
// bus: which controls it sees, in which role, and what each can do. The
// window's controls speak through the interfaces made here; Qt's own
// interfaces serve the rest.
namespace Access {

// Makes the interfaces of this folder the ones Qt gives for the window's
// controls. Runs before the first control is made (an interface, once
// made, stays with its control); a second call changes nothing.
void installFactory();

// A picture button that stands for a choice that stays (a key colour): a
// reader meets it as a toggle, checked while checked() says so. Its
// handler tells each change with tellToggled.
void makeToggle(QWidget* control, std::function<bool()> checked);
void tellToggled(QWidget* control);

// A control that repeats what another control already says (a shadow, a
// heading that names the list below it): it is left out of the tree, so a
// screen reader reads the text once.
void hideFromReaders(QWidget* control);
bool hiddenFromReaders(const QObject* control);

// A control read in another role than its kind gives it, e.g. the message
// line as a notification.
void setReaderRole(QWidget* control, QAccessible::Role role);

}  // namespace Access

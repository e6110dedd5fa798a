#pragma once

class Form1;
class QString;
class QWidget;

namespace Access {

// Tells a screen reader, as a notification, of a change that shows no
// message and moves no focus: an item put on, a layer moved, a key colour
// chosen. Nothing shows on the window.
void announce(QWidget* window, const QString& text);

// Tells each action of the window that changes what the user works on
// without a message of its own, after its handler has run.
void announceChanges(Form1& window);

}  // namespace Access

#pragma once

class Form1;

namespace Access {

// Readies the window for screen readers once its controls are built and
// connected: each text is in the tree once, the message line is a
// notification told on each new message, the question box an alert.
void prepareWindow(Form1& window);

// Names for screen readers. A control is told by its caption or tooltip
// (the toolkit keeps them in step); the controls that have neither, or
// have one only now and then, get a name of their own, from the language
// file. Called whenever the window's texts are applied.
void nameControls(Form1& window);

}  // namespace Access

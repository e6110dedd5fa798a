#pragma once

class Form1;

namespace Access {

// Readies the window for screen readers once its controls are built and
// connected: each text is in the tree once, the message line is a
// notification told on each new message, the question box an alert.
void prepareWindow(Form1& window);

}  // namespace Access

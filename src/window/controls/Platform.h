#pragma once
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The few services of the platform the handlers call directly. Beeps and
// event pumping go through hooks, so that tests can count them.
namespace Platform {

void Beep();
void DoEvents();

using Hook = std::function<void()>;
// Replaces the action behind Beep or DoEvents; an empty hook restores the real one.
void setBeepHook(Hook hook);
void setDoEventsHook(Hook hook);

// Asks where a file is to be saved, starting at suggested; an empty
// answer means the user cancelled. A hook stands in for the dialog in tests.
QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter);
using SaveFileHook = std::function<QString(const QString& suggested)>;
void setSaveFileHook(SaveFileHook hook);

// The user's documents folder, where sharing and printing to a file start,
// or the home folder where there is none yet.
QString documentsFolder();

// Asks which file to open, starting in folder; an empty answer means the
// user cancelled. A hook stands in for the dialog in tests.
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
using OpenFileHook = std::function<QString(const QString& folder)>;
void setOpenFileHook(OpenFileHook hook);

// Gives the keys back to the window of parent once a dialog opened from it
// has closed (as a window manager does; without one they would go
// nowhere). The window's property kKeysComingBack holds when (in
// milliseconds since the epoch), so that what the window tells a screen
// reader right after waits until the reader has read the window again.
void giveKeysBack(QWidget* parent);
inline constexpr char kKeysComingBack[] = "tavolinKeysComingBack";

// Asks where printer prints (a printer, or a PDF file) and on what paper;
// false when the user cancelled. A hook stands in for the dialog in tests.
bool ChoosePrinter(QWidget* parent, const QString& title, QPrinter& printer);
using PrinterHook = std::function<bool(QPrinter& printer)>;
void setPrinterHook(PrinterHook hook);

// Makes the window's pictures and the default files built into the
// program available.
void initResources();

}  // namespace Platform

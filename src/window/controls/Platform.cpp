/*
 * Sends the platform services the handlers use through optional hooks held in file-level
 * std::function objects: the beep, event pumping, the save and open dialogs and printer choice.
 * When a hook is empty, the real Qt call runs instead. After each real dialog, giveKeysBack stamps
 * the parent's window with the time and activates it at once and again after a short delay.
 */
#include "window/controls/Platform.h"

#include "formats/datafolder/DataFolder.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped here at file scope and
// called from initResources.
static void initArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace {
Platform::Hook beepHook;
Platform::Hook doEventsHook;
Platform::SaveFileHook saveFileHook;
Platform::OpenFileHook openFileHook;
Platform::PrinterHook printerHook;

}  // namespace

namespace Platform {

// The second activation follows the first by this many milliseconds.
constexpr int kKeysBackDelayMs = 100;

void giveKeysBack(QWidget* parent)
{
    if (!parent)
        return;
    // Again once the dialog is gone from the screen: while it is still
    // there, the keys would go back to it and then nowhere.
    QWidget* window = parent->window();
    // A hidden window is neither stamped nor activated.
    if (!window->isVisible())
        return;
    window->setProperty(kKeysComingBack, QDateTime::currentMSecsSinceEpoch());
    // Each timer has window as its context, so it is dropped if the window is destroyed first; it
    // also checks again that the window is still shown.
    for (int delay : {0, kKeysBackDelayMs})
        QTimer::singleShot(delay, window, [window] {
            if (window->isVisible())
                window->activateWindow();
        });
}

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)
{
    // A set hook replaces the dialog and the refocusing, and receives only suggested.
    if (saveFileHook)
        return saveFileHook(suggested);
    const QString chosen = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    giveKeysBack(parent);
    return chosen;
}

void setSaveFileHook(SaveFileHook hook) { saveFileHook = std::move(hook); }

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    if (openFileHook)
        return openFileHook(folder);
    const QString chosen = QFileDialog::getOpenFileName(parent, title, folder, filter);
    giveKeysBack(parent);
    return chosen;
}

void setOpenFileHook(OpenFileHook hook) { openFileHook = std::move(hook); }

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents location is known or it is not an existing
    // folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool ChoosePrinter(QWidget* parent, const QString& title, QPrinter& printer)
{
    if (printerHook)
        return printerHook(printer);
    // The dialog edits printer in place; the caller reads the chosen device and paper from it.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveKeysBack(parent);
    return accepted;
}

void setPrinterHook(PrinterHook hook) { printerHook = std::move(hook); }

void Beep()
{
    if (beepHook)
        beepHook();
    else
        QApplication::beep();
}

void DoEvents()
{
    if (doEventsHook)
        doEventsHook();
    else
        QCoreApplication::processEvents();
}

void setBeepHook(Hook hook) { beepHook = std::move(hook); }
void setDoEventsHook(Hook hook) { doEventsHook = std::move(hook); }

void initResources()
{
    // Registers this library's artwork and the data folder's built-in files, so both load from
    // resources afterwards.
    initArtworkResources();
    DataFolder::initResources();
}

}  // namespace Platform

#include "formats/datafolder/DataFolder.h"
#include "formats/datafolder/InstanceLock.h"
#include "formats/datafolder/Leftovers.h"
#include "formats/files/WorkingFiles.h"
#include "window/shell/Form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyleFactory>

#include <cstdio>
#include <cstring>

namespace {

// What the program answers on the terminal: its options beside Qt's own.
void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Tavolin, a paper-doll editor: dress a drawn figure with clothing items imported from "
                       "pictures, lay them in layers and keep outfits.\n"
                       "Qt's own options, such as -platform and -style, are taken too."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// Asked for help or the version, the program answers without a window, so
// that it answers where no display is, too.
bool asksTerminalOnly(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The name of the data folder in the user's data location
    // (~/.local/share/Tavolin): set here, not taken from the executable's name.
    QCoreApplication::setApplicationName(QStringLiteral("Tavolin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVOLIN_VERSION));
    if (asksTerminalOnly(argc, argv)) {
        QCoreApplication terminal(argc, argv);
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(terminal);  // prints the answer and ends the program
        return 0;
    }

    QApplication app(argc, argv);
    {
        // Qt has taken its own options out; anything else is refused.
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(app);
    }
    // The installed desktop entry's name, so that the desktop matches the
    // window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVOLIN_APP_ID));
    // One look on every desktop: the window's pixels are designed, not themed.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The lock comes before anything is written, so that a second start
    // leaves a folder in use exactly as it is.
    const QString folder = DataFolder::choose(QDir::currentPath(), userData);
    QDir().mkpath(folder);
    InstanceLock::Outcome lock = InstanceLock::acquire(folder);
    if (lock.inUse && !lock.otherMachine.isEmpty()) {
        // Another computer's Tavolin may have ended without taking its lock
        // away; only the user can know. No is the answer a stray Enter gives.
        const QString question = InstanceLock::takeOverQuestion(folder, lock.otherMachine, lock.since);
        std::fprintf(stderr, "tavolin: %s\n", qPrintable(question));
        if (QMessageBox::question(nullptr, QStringLiteral("Tavolin"), question, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return 1;
        lock = InstanceLock::takeOver(folder);
    }
    if (lock.inUse) {
        const QString message = InstanceLock::inUseMessage(folder);
        std::fprintf(stderr, "tavolin: %s\n", qPrintable(message));
        QMessageBox::warning(nullptr, QStringLiteral("Tavolin"), message);
        return 1;
    }

    // The defaults a first start writes are working files already.
    WorkingFiles::useJournal(Leftovers::journalOf(folder));
    const FileAccess::Result ready = DataFolder::prepare(QDir::currentPath(), userData);
    if (!ready)
        std::fprintf(stderr, "tavolin: %s\n", qPrintable(ready.error));

    Form1 window;
    if (lock.noLock) {
        // The program runs all the same: the folder may be one that is only
        // read, and the window tells of each write that fails.
        std::fprintf(stderr, "tavolin: %s (%s)\n", qPrintable(window.messages().addedText(Form1::MsgNoLock)),
                     qPrintable(lock.noLockReason));
        window.messages().reportNoLock(lock.noLockReason);
    }
    window.show();
    return app.exec();
}

#pragma once
// The actions that change files, as a person does them through the window:
// the table the fault, kill and power-cut tests run step by step.
#include "TestSupport.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace FileActions {

// Brings the window a step on; false, with the failure logged, when a
// control it needs is not there to use.
using Handler = std::function<bool(Form1&)>;

// A second project beside the default one, with one outfit.
extern const QStringList kAnnaFiles;
void addAnna(const DataFolderFixture& folder);

// An action: the files the fixture adds, what brings the window to the
// moment before it, the action itself and a second try after a failure
// left everything as it was.
struct Action {
    const char* name;
    std::function<void(const DataFolderFixture&)> lay = [](const DataFolderFixture&) {};
    Handler prepare;
    Handler act;
    Handler retry = {};  // empty: act again
    QStringList together = {};  // files that change all at once or not at all
    // What the action said of a failure and the system's reason: empty, the
    // window's message line and its tooltip; an action below the window
    // tells its own.
    std::function<QPair<QString, QString>(Form1&)> said = {};
};

const QList<Action>& actions();

// Whether a file is the same in two snapshots of the data folder.
using SameFile = bool (*)(const Snapshot& a, const Snapshot& b, const QString& file);
bool sameBytes(const Snapshot& a, const Snapshot& b, const QString& file);

// Whether each file the action may touch is in now as it was before the
// action or as the action left it, and the files that change together
// all the one or all the other; where names the moment in a failure.
[[nodiscard]] bool eachFileOldOrNew(const Action& action, const Snapshot& now, const Snapshot& before,
                                    const Snapshot& after, const QByteArray& where, SameFile same = sameBytes);

}  // namespace FileActions

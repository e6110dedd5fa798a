#pragma once
#include "formats/dressing/ItemMarks.h"
#include "window/shell/WindowServices.h"
#include "window/shell/FileSteps.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct EditorState;

// The marks of the current project's items (behind the figure, kind) as
// its side file keeps them. They are read again whenever the project in
// use or its side file changed, so that a project chosen, created or
// deleted, and a side file put back by an undo, are seen at the next look;
// a change from a menu is written at once, as a step the history can take
// back: its undo puts the side file's bytes back, or removes it where
// there was none.
class ItemMarking {
public:
    struct Context {
        // The history, for the marks' changes as steps.
        FileSteps steps;
        // The marks changed: the figure is painted again where it shows
        // the worn items.
        std::function<void()> marksChanged;
    };

    ItemMarking(const EditorState& state, WindowServices::Messages& messages, Context context);

    // The side file of project in the data folder baseDir, in the
    // handlers' form; and that of the project in use.
    static QString sideFileOf(const QString& baseDir, const QString& project);
    QString sideFile() const;

    // The marks of the project in use; none where it has no side file or
    // the file cannot be read (told once in the message line).
    const ItemMarks& marks();

    // A change of a side file: its bytes before and after (none: no file).
    struct FileChange {
        QString name;
        std::optional<QByteArray> before, after;
    };
    // Changes the marks of the side file name by edit and writes them.
    // Nothing where edit changed nothing, or where the file could not be
    // read or written (told; the file then stays as it was).
    std::optional<FileChange> write(const QString& name, const std::function<void(ItemMarks&)>& edit);
    // Puts a change's bytes back (back) or writes them again; false where
    // that failed (told).
    bool replay(const FileChange& change, bool back);

    // The marks of item in the project in use, changed from a menu: one
    // step of the history.
    void setBehind(const QString& item, bool behind);
    void setKind(const QString& item, ItemKind kind);

    // What a mark's change from a menu does: edit becomes a step.
    void changeAsStep(const std::function<void(ItemMarks&)>& edit);

private:
    // What tells a side file apart from the one read last.
    struct Stamp {
        QString path;
        bool there = false;
        qint64 device = 0, inode = 0, size = 0, modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& name);

    const EditorState& state_;
    WindowServices::Messages& messages_;
    Context context_;
    ItemMarks marks_;
    std::optional<Stamp> read_;
};

#pragma once
#include "window/shell/Deletion.h"
#include "window/shell/WindowServices.h"
#include "window/shell/WindowSnapshot.h"

#include <QObject>

#include <functional>
#include <optional>

class PictureBox;
class QUndoStack;
class QWidget;

// The window's history: undo and redo for what changes the window without
// writing a file, and the deletions (and an item's new name) that keep
// what they removed. Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; a text
// box with the focus keeps these keys for its own typing.
class History : public QObject {
public:
    // window: where the keys act, and the history's parent. snapshots:
    // takes the window as a step keeps it and puts it back. questionBox:
    // while it shows, nothing is undone or redone.
    History(QWidget* window, WindowServices::Snapshots& snapshots, const PictureBox* questionBox);

    using Handler = std::function<void()>;
    // Runs a handler whose change can be undone: one step, when it changed
    // the window.
    void runUndoable(const Handler& handler);
    // Runs a handler after which the history is cleared.
    void runBarrier(const Handler& handler);
    // Runs a handler that may delete: the history starts afresh, with the
    // deletion as its one step.
    void runDeletion(const Handler& handler);
    // Runs a handler whose change of files the history can take back: when
    // it made one, the history starts afresh with that change as its one
    // step; otherwise it stays as it was.
    void runFileStep(const Handler& handler);
    // What a deletion handler made undoable; the history takes it once the
    // handler is done.
    void keepDeletion(std::function<bool()> putBack, std::function<bool()> removeAgain, const WindowSnapshot& before);
    // One step from the window as it was before (a drag's start, say) to
    // the window now; none when nothing changed.
    void recordStep(const WindowSnapshot& before);
    // A file was written outside the steps: the history starts afresh.
    void clear();

    // The window when the question box asked about a deletion: what its
    // undo shows again.
    void keepAskedWindow();
    const WindowSnapshot& askedWindow() const { return askedWindow_; }

    // A deletion that cannot put its files back (or remove them again) has
    // said why; the history stays where it is, so that the same key tries
    // again.
    void undo();
    void redo();
    QUndoStack* stack() const { return stack_; }

private:
    bool canUndoNow() const;

    WindowServices::Snapshots& snapshots_;
    const PictureBox* questionBox_;
    QUndoStack* stack_;
    WindowSnapshot askedWindow_;
    // The deletion the running handler made, until the history takes it.
    std::optional<Deletion> deleted_;
    static constexpr int kUndoLimit = 64;  // each step holds up to two figures (360 KB each)
};

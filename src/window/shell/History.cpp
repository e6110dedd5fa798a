// Undo and redo for what changes the window without writing a file: the
// worn list, outfits put on, and the nudges and drags not yet stored. Each
// step keeps a snapshot of the window before and after it. A change to the
// files, a new project, another panel or another picture to import clears
// the history: what it held no longer matches what is stored or shown.
// A deletion (an item, an outfit, a project) clears it too, and is then a
// step of its own that keeps what it removed and writes it back; so is an
// item's new name, which keeps what it changed.
#include "window/shell/History.h"

#include "window/controls/PictureBox.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

class SnapshotStep : public QUndoCommand {
public:
    SnapshotStep(WindowServices::Snapshots& window, WindowSnapshot before, WindowSnapshot after)
        : window_(window), before_(std::move(before)), after_(std::move(after))
    {
    }

    void undo() override { window_.restoreSnapshot(before_); }
    void redo() override
    {
        // The change itself has just been made; only a redo after an undo
        // puts it back.
        if (done_)
            window_.restoreSnapshot(after_);
        done_ = true;
    }

private:
    WindowServices::Snapshots& window_;
    WindowSnapshot before_, after_;
    bool done_ = false;
};

// A deletion: its files are put back or removed again before the history
// moves (see undo and redo), and the step then shows the window as it was.
class DeletionStep : public QUndoCommand {
public:
    DeletionStep(WindowServices::Snapshots& window, Deletion deletion) : window_(window), deletion_(std::move(deletion))
    {
    }

    const Deletion& deletion() const { return deletion_; }
    void undo() override { window_.restoreSnapshot(deletion_.before); }
    void redo() override
    {
        if (done_)
            window_.restoreSnapshot(deletion_.after);
        done_ = true;
    }

private:
    WindowServices::Snapshots& window_;
    Deletion deletion_;
    bool done_ = false;
};

const DeletionStep* deletionAt(const QUndoStack& stack, int index)
{
    return dynamic_cast<const DeletionStep*>(stack.command(index));
}

}  // namespace

// A text box with the focus keeps these keys for its own typing.
History::History(QWidget* window, WindowServices::Snapshots& snapshots, const PictureBox* questionBox)
    : QObject(window), snapshots_(snapshots), questionBox_(questionBox), stack_(new QUndoStack(this))
{
    stack_->setUndoLimit(kUndoLimit);
    auto* undo = new QShortcut(QKeySequence::Undo, window);
    connect(undo, &QShortcut::activated, this, &History::undo);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        auto* redo = new QShortcut(keys, window);
        connect(redo, &QShortcut::activated, this, &History::redo);
    }
}

void History::recordStep(const WindowSnapshot& before)
{
    WindowSnapshot after = snapshots_.takeSnapshot();
    if (after == before)
        return;
    stack_->push(new SnapshotStep(snapshots_, before, std::move(after)));
}

void History::runUndoable(const Handler& handler)
{
    const WindowSnapshot before = snapshots_.takeSnapshot();
    handler();
    recordStep(before);
}

void History::runBarrier(const Handler& handler)
{
    handler();
    stack_->clear();
}

void History::runDeletion(const Handler& handler)
{
    stack_->clear();
    runFileStep(handler);
}

void History::runFileStep(const Handler& handler)
{
    deleted_.reset();
    handler();
    if (!deleted_)
        return;
    stack_->clear();
    deleted_->after = snapshots_.takeSnapshot();
    stack_->push(new DeletionStep(snapshots_, std::move(*deleted_)));
    deleted_.reset();
}

void History::keepDeletion(std::function<bool()> putBack, std::function<bool()> removeAgain,
                           const WindowSnapshot& before)
{
    deleted_ = Deletion{std::move(putBack), std::move(removeAgain), before, {}};
}

void History::clear() { stack_->clear(); }

void History::keepAskedWindow() { askedWindow_ = snapshots_.takeSnapshot(); }

// While the question box waits for an answer the window stays as it is.
bool History::canUndoNow() const { return !questionBox_->Visible(); }

void History::undo()
{
    if (!canUndoNow() || !stack_->canUndo())
        return;
    const DeletionStep* step = deletionAt(*stack_, stack_->index() - 1);
    if (step && !step->deletion().putBack())
        return;
    stack_->undo();
}

void History::redo()
{
    if (!canUndoNow() || !stack_->canRedo())
        return;
    const DeletionStep* step = deletionAt(*stack_, stack_->index());
    if (step && !step->deletion().removeAgain())
        return;
    stack_->redo();
}

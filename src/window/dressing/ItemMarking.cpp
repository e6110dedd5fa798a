// The marks of the items of the project in use, read from its side file
// whenever the file or the project changed, and changed from the menus as
// steps the history can take back.
#include "window/dressing/ItemMarking.h"

#include "formats/files/FileAccess.h"
#include "formats/localisation/TextNumber.h"
#include "formats/project/ProjectFolder.h"
#include "window/controls/Platform.h"
#include "window/shell/EditorState.h"

#include <QFile>

#include <sys/stat.h>

// Keeps references to the editor state and the message line, so both must outlive this object; the
// context is moved in.
ItemMarking::ItemMarking(const EditorState& state, WindowServices::Messages& messages, Context context)
    : state_(state), messages_(messages), context_(std::move(context))
{
}

QString ItemMarking::sideFileOf(const QString& baseDir, const QString& project)
{
    // The same path rule serves the project in use through sideFile() and any other project named
    // by its folder and base name.
    return ProjectFolder::projectPath(baseDir, project, ProjectFolder::kExtrasExtension);
}

QString ItemMarking::sideFile() const { return sideFileOf(state_.BaseDir, state_.ProjectBaseName); }

// The entry itself, not what a link points to: a link is refused when read.
ItemMarking::Stamp ItemMarking::stampOf(const QString& name)
{
    // Where lstat fails the stamp keeps only its path, with there false and every number zero, so
    // a missing file compares equal to itself on each look.
    Stamp stamp;
    stamp.path = FileAccess::resolvePath(name);
    struct stat entry {};
    if (::lstat(QFile::encodeName(stamp.path).constData(), &entry) != 0)
        return stamp;
    stamp.there = true;
    stamp.device = qint64(entry.st_dev);
    stamp.inode = qint64(entry.st_ino);
    stamp.size = qint64(entry.st_size);
    // Seconds and nanoseconds joined into one count: 3 s and 250 ns give 3000000250, so a rewrite
    // within the same second still differs.
    stamp.modified = qint64(entry.st_mtim.tv_sec) * 1000000000 + entry.st_mtim.tv_nsec;
    return stamp;
}

const ItemMarks& ItemMarking::marks()
{
    // With no project the cache is emptied and the stamp forgotten, so the next project chosen is
    // always read.
    if (state_.ProjectBaseName.isEmpty()) {
        marks_ = ItemMarks();
        read_.reset();
        return marks_;
    }
    const QString name = sideFile();
    const Stamp stamp = stampOf(name);
    // Same path, device, inode, size and time: the marks read last still hold, and a failure is
    // not told again.
    if (read_ && *read_ == stamp)
        return marks_;
    // The stamp is kept before loading, so an unreadable file is reported once and retried only
    // after it changes.
    read_ = stamp;
    ItemMarks::Loaded loaded = ItemMarks::load(name);
    marks_ = std::move(loaded.marks);
    if (!loaded.result)
        messages_.showMessage(Text::MsgMarksUnreadable, loaded.result.error);
    return marks_;
}

std::optional<ItemMarking::FileChange> ItemMarking::write(const QString& name,
                                                          const std::function<void(ItemMarks&)>& edit)
{
    FileChange change{name, std::nullopt, std::nullopt};
    ItemMarks::Loaded loaded = ItemMarks::load(name);
    if (!loaded.result) {
        Platform::Beep();
        messages_.showMessage(Text::MsgMarksNotSaved, loaded.result.error);
        return std::nullopt;
    }
    // Where there is no file, before stays empty, so undoing this change removes the file again.
    if (FileAccess::isThere(FileAccess::resolvePath(name))) {
        QByteArray bytes;
        if (const FileAccess::Result read = FileAccess::readAll(name, bytes); !read) {
            Platform::Beep();
            messages_.showMessage(Text::MsgMarksNotSaved, read.error);
            return std::nullopt;
        }
        change.before = bytes;
    }
    ItemMarks changed = loaded.marks;
    edit(changed);
    // An edit that changes nothing writes nothing, and changeAsStep then keeps no step.
    if (changed == loaded.marks)
        return std::nullopt;
    if (const FileAccess::Result saved = changed.save(name); !saved) {
        Platform::Beep();
        messages_.showMessage(Text::MsgMarksNotSaved, saved.error);
        return std::nullopt;
    }
    // Kept so that a redo writes these same bytes again without running edit.
    change.after = changed.bytes();
    return change;
}

bool ItemMarking::replay(const FileChange& change, bool back)
{
    // An empty side of the change means no file, so replay removes it instead of writing.
    const std::optional<QByteArray>& bytes = back ? change.before : change.after;
    const FileAccess::Result done =
        bytes ? FileAccess::replaceWith(change.name, change.name + QLatin1String(FileAccess::kWorkingSuffix), *bytes,
                                        FileKind::Kind::Extras)
              : FileAccess::remove(change.name);
    if (!done) {
        Platform::Beep();
        messages_.showMessage(Text::MsgMarksNotSaved, done.error);
        return false;
    }
    return true;
}

void ItemMarking::changeAsStep(const std::function<void(ItemMarks&)>& edit)
{
    context_.steps.runFileStep([this, &edit] {
        // Taken before the file is written, so the step's undo returns the window to how it was.
        const WindowSnapshot before = context_.steps.takeSnapshot();
        const std::optional<FileChange> change = write(sideFile(), edit);
        if (!change)
            return;
        context_.marksChanged();
        context_.steps.keepStep(
            [this, change = *change] {
                if (!replay(change, true))
                    return false;
                messages_.clearMessage();
                return true;
            },
            [this, change = *change] {
                if (!replay(change, false))
                    return false;
                // Only a redo repaints through marksChanged; an undo just clears the message line.
                context_.marksChanged();
                return true;
            },
            before);
    });
}

void ItemMarking::setBehind(const QString& item, bool behind)
{
    // The edit captures item and behind by reference and runs inside changeAsStep's step.
    changeAsStep([&](ItemMarks& marks) { marks.setBehind(item, behind); });
}

void ItemMarking::setKind(const QString& item, ItemKind kind)
{
    changeAsStep([&](ItemMarks& marks) { marks.setKind(item, kind); });
}

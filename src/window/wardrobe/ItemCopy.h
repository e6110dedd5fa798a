#pragma once
#include "window/controls/ListBoxes.h"
#include "window/shell/EditorState.h"
#include "window/shell/WindowServices.h"

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// Copying the chosen wardrobe item to another project: its record, byte
// for byte as stored here, goes to the end of that project's item data
// file, and that project's item table is made again.
class ItemCopy {
public:
    ItemCopy(ListBox* wardrobe, FileListBox* projectFileList, const EditorState& state,
             WindowServices::Messages& messages, WindowServices::ProjectFiles& files, WindowServices::ItemStore& store);

    // The project files of the project folder other than the current one.
    QStringList otherProjects() const;
    // Adds the chosen item's record, as stored here, to the item data file
    // of the project of projectFile, and rebuilds that project's table.
    void copyToProject(const QString& projectFile);
    // What else follows an item copied into project (by its base name),
    // once its record is there: false where it failed and told why.
    void setItemCopied(std::function<bool(const QString& item, const QString& project)> copied)
    {
        itemCopied_ = std::move(copied);
    }

private:
    enum class RecordCopy { Copied, TooLarge, Unreadable };
    RecordCopy copyItemRecord(const QString& name, QIODevice& out);

    ListBox* const Wardrobe;
    FileListBox* const ProjectFileList;
    const EditorState& state_;
    WindowServices::Messages& messages_;
    WindowServices::ProjectFiles& files_;
    WindowServices::ItemStore& store_;
    std::function<bool(const QString& item, const QString& project)> itemCopied_;
};

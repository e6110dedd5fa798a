#pragma once
#include "window/shell/WindowServices.h"

#include <QString>

#include <functional>
#include <vector>

class Label;
class PictureBox;
class QMenu;
class QPoint;
struct EditorState;

// The figure as a picture of its own: saved as a PNG file or copied, from
// the figure's menu or with Ctrl+S and Ctrl+C, exactly as BodyPic shows it.
// The message line says what was done. The figure's menu is this one's; a
// capability with an entry of its own there adds it.
class FigureExporter {
public:
    // figure: BodyPic, whose window takes the keys; question: AskMe, while
    // it shows the figure's menu and keys do nothing; warnings: the message
    // line; state: the figure's name for the file the dialog suggests.
    FigureExporter(PictureBox* figure, PictureBox* question, Label* warnings, const EditorState& state,
                   WindowServices::Messages& messages);

    // Entries of other capabilities, added below the figure's own each
    // time the menu opens.
    void addMenuEntries(std::function<void(QMenu&)> entries);
    void showMenu(const QPoint& at);
    void saveFigure();
    void copyFigure();

private:
    void showSaved(const QString& file);

    PictureBox* figure_;
    PictureBox* question_;
    Label* warnings_;
    const EditorState& state_;
    WindowServices::Messages& messages_;
    std::vector<std::function<void(QMenu&)>> menuEntries_;
};

// The figure as a picture of its own: saved as a PNG file or copied, from
// the figure's menu or with Ctrl+S and Ctrl+C, exactly as BodyPic shows it.
// The message line says what was done.
#include "window/dressing/FigureExporter.h"

#include "formats/dressing/FigureExport.h"
#include "formats/localisation/TextNumber.h"
#include "window/controls/Controls.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"
#include "window/shell/EditorState.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>

using enum Text::Number;

// Ctrl+C in a text box copies its text, not the figure.
FigureExporter::FigureExporter(PictureBox* figure, PictureBox* question, Label* warnings, const EditorState& state,
                               WindowServices::Messages& messages)
    : figure_(figure), question_(question), warnings_(warnings), state_(state), messages_(messages)
{
    auto* save = new QShortcut(QKeySequence::Save, figure_->window());
    QObject::connect(save, &QShortcut::activated, save, [this] { saveFigure(); });
    auto* copy = new QShortcut(QKeySequence::Copy, figure_->window());
    QObject::connect(copy, &QShortcut::activated, copy, [this] { copyFigure(); });
}

void FigureExporter::addMenuEntries(std::function<void(QMenu&)> entries) { menuEntries_.push_back(std::move(entries)); }

// While the question box waits for its answer the figure's menu and keys
// do nothing, as every other control behind it.
void FigureExporter::showMenu(const QPoint& at)
{
    if (question_->Visible())
        return;
    QMenu menu(figure_->window());
    QAction* save = menu.addAction(messages_.text(TextSaveFigure), figure_, [this] { saveFigure(); });
    save->setShortcut(QKeySequence::Save);
    QAction* copy = menu.addAction(messages_.text(TextCopyFigure), figure_, [this] { copyFigure(); });
    copy->setShortcut(QKeySequence::Copy);
    for (const auto& entries : menuEntries_)
        entries(menu);
    menu.exec(at);
}

// The dialog starts in the user's pictures folder with the figure's name;
// a name typed without the extension gets it.
void FigureExporter::saveFigure()
{
    if (question_->Visible())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString suggested = QDir(folder).filePath(FigureExport::suggestedFileName(state_.BodyName));
    QString path = Platform::ChooseFileToSave(figure_->window(), messages_.text(TextSaveFigure), suggested,
                                              QStringLiteral("PNG (*.png)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".png");
    const FileAccess::Result saved = FigureExport::savePng(figure_->surface(), path);
    if (!saved) {
        Platform::Beep();
        messages_.showMessage(MsgFigureNotSaved, saved.error);
        return;
    }
    showSaved(QDir::toNativeSeparators(path));
}

// Says where the figure went: text 106 with the file in place of "#FILE#",
// free to wrap after each folder and shortened in its middle where the line
// is still too narrow for it, and the file whole as the tooltip.
void FigureExporter::showSaved(const QString& file)
{
    QString wrappable = file;
    wrappable.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    warnings_->setCaption(warnings_->fittedCaption(messages_.text(MsgFigureSaved), QStringLiteral("#FILE#"), wrappable,
                                                   Qt::ElideMiddle));
    warnings_->setToolTipText(file);
}

void FigureExporter::copyFigure()
{
    if (question_->Visible())
        return;
    QGuiApplication::clipboard()->setImage(figure_->surface());
    messages_.showMessage(MsgFigureCopied);
}

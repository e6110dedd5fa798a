/*
 * Drives the window the way a person does, through QTest mouse clicks and Qt events sent to the
 * widgets. Lists are always scrolled to the wanted row first, and each click or event is aimed at
 * the centre of that row's rectangle in the viewport. The prepare functions stop just before the
 * final click, so a timed run can click it alone.
 */
#include "WindowActions.h"

#include "window/controls/PictureTip.h"
#include "window/shell/Form1.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace WindowActions {

std::unique_ptr<Form1> dressingWindow(const QString& folder)
{
    // The folder stays the process's current directory after return.
    QDir::setCurrent(folder);
    auto window = std::make_unique<Form1>();
    QTest::mouseClick(window->LetsGo, Qt::LeftButton);
    return window;
}

void clickEntry(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    // The rectangle is only valid once the row is scrolled into view, hence the scroll first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

int rowOf(const ListBox* list, const QString& text)
{
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text)
            return i;
    // qFatal does not return, so no value is needed after it.
    qFatal("no entry %s in the list", qPrintable(text));
}

void enter(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // QEnterEvent needs the point three ways: in the viewport, in the top window and on screen.
    QEnterEvent enter(at, list->viewport()->mapTo(list->window(), at), list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &enter);
}

void hover(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
}

// pictureTip can be null before any tip is asked for, so it is checked before isVisible.
bool tipShown(const Form1& window) { return window.capabilities().tips->pictureTip() && window.capabilities().tips->pictureTip()->isVisible(); }

void clickFigure(Form1& window, QPoint point)
{
    const int border = window.BodyPic->borderWidth();
    // The point is in picture coordinates; the border is added on both axes, so with a border of
    // 2, (100, 440) is clicked at (102, 442).
    QTest::mouseClick(window.BodyPic, Qt::LeftButton, {}, point + QPoint(border, border));
}

void clickItem(Form1& window, const QString& name) { clickEntry(window.Wardrobe, rowOf(window.Wardrobe, name)); }

void wear(Form1& window, const QStringList& names)
{
    for (const QString& name : names) {
        // Each name is selected and then dressed, so names are worn in list order.
        clickItem(window, name);
        QTest::mouseClick(window.DressItem, Qt::LeftButton);
    }
}

void prepareImport(Form1& window, const QString& picture, const QString& name)
{
    QTest::mouseClick(window.AddBMPItem, Qt::LeftButton);
    const QFileInfo file(picture);
    window.Harddrive->setPath(file.absolutePath());
    clickEntry(window.SkirtFiles, rowOf(window.SkirtFiles, file.fileName()));
    window.NameSkirt->setText(name);
}

void prepareUpdate(Form1& window, const QString& name)
{
    clickItem(window, name);
    QTest::mouseClick(window.Picture1, Qt::LeftButton);
}

void prepareDelete(Form1& window, const QString& name)
{
    clickItem(window, name);
    QTest::mouseClick(window.DeleteSkirt, Qt::LeftButton);
}

}  // namespace WindowActions

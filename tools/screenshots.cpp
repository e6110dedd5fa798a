// Takes the README's screenshots: the real window on the X server it is
// started on (see scripts/screenshots.sh), played through its controls as a
// user would, and captured from the screen. QT_SCALE_FACTOR sets the scale.
//   screenshots <output folder> <suffix>
#include "TestSupport.h"
#include "formats/picture/Colour.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/PictureTip.h"
#include "window/controls/Platform.h"
#include "window/dressing/DressUp.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTest::qWait(25);
    }
}

bool shoot(QWidget& window, const QString& file)
{
    settle();
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    const bool saved = shot.save(file, "PNG");
    std::printf("%s: %dx%d %s\n", qPrintable(file), shot.width(), shot.height(), saved ? "saved" : "NOT SAVED");
    return saved;
}

// The window with its picture tooltip, as the screen shows them: the
// tooltip is a window of its own and may reach beyond the window.
bool shootScreen(Form1& window, const QString& file)
{
    settle();
    QRect area = window.frameGeometry();
    if (window.capabilities().tips->pictureTip() && window.capabilities().tips->pictureTip()->isVisible())
        area |= window.capabilities().tips->pictureTip()->frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(file, "PNG");
    std::printf("%s: %dx%d %s\n", qPrintable(file), shot.width(), shot.height(), saved ? "saved" : "NOT SAVED");
    return saved;
}

// Prints the figure as a paper doll with Ctrl+P into file.pdf, the print
// dialog answered with that file, and draws its pages side by side, each
// framed as a sheet, as file.png.
bool printPage(Form1& window, const QString& file)
{
    Platform::setPrinterHook([&file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file + ".pdf");
        return true;
    });
    window.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&window);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    Platform::setPrinterHook({});
    QTemporaryDir pagesDir;
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "50", "-png", file + ".pdf", pagesDir.filePath("page")});
    const bool drawn = active && pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0;
    QFile::remove(file + ".pdf");
    QList<QImage> pages;
    for (const QString& name : QDir(pagesDir.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name))
        pages.append(QImage(pagesDir.filePath(name)));
    constexpr int gap = 16;
    QImage sheets(pages.isEmpty() ? QSize(1, 1) : QSize(int(pages.size()) * (pages.first().width() + gap) + gap,
                                                        pages.first().height() + 2 * gap),
                  QImage::Format_RGB32);
    sheets.fill(QColor(128, 128, 128));
    QPainter painter(&sheets);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QPoint at(gap + int(i) * (pages.first().width() + gap), gap);
        painter.drawImage(at, pages[i]);
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(QRect(at, pages[i].size()).adjusted(-1, -1, 0, 0));
    }
    painter.end();
    const bool saved = drawn && !pages.isEmpty() && sheets.save(file + ".png", "PNG");
    std::printf("%s.png: %d pages %s\n", qPrintable(file), int(pages.size()), saved ? "saved" : "NOT SAVED");
    return saved;
}

// Rests the pointer on the entry of list that reads text.
void hover(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseMove(list->viewport(), at);
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
}

// A green dress on white with a white collar and buttons inside it: a white
// key would make them see-through.
void drawCollarDress(const QString& file)
{
    QImage dress(90, 120, QImage::Format_RGB32);
    dress.fill(Qt::white);
    QPainter p(&dress);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 70));
    p.drawPolygon(QPolygon({{30, 5}, {60, 5}, {70, 40}, {85, 115}, {5, 115}, {20, 40}}));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(33, 8, 24, 12));
    for (int y : {45, 62, 79})
        p.drawEllipse(QRect(42, y, 6, 6));
    p.end();
    QDir().mkpath(QFileInfo(file).path());
    dress.save(file, "BMP");
}

// A long dark red cape with a lighter lining at its hem, on purple, as a
// record of the item data file: wider than the figure's shoulders and
// longer than its back, so that it shows around the body.
QByteArray capeRecord()
{
    QImage cape(150, 270, QImage::Format_RGB32);
    cape.fill(Colour::toQRgb(Colour::Purple));
    QPainter p(&cape);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 20, 30));
    p.drawPolygon(QPolygon({{50, 0}, {100, 0}, {149, 260}, {0, 260}}));
    p.setBrush(QColor(200, 60, 70));
    p.drawRect(QRect(0, 252, 150, 8));
    p.end();
    return ItemFormat::record(QStringLiteral("Red cape"), 25, 95, 1, cape, Colour::Purple);
}

// The window and the dialogs over it, as the screen shows them.
bool shootWithDialog(Form1& window, QWidget* dialog, const QString& file)
{
    settle();
    const QRect area = window.frameGeometry() | dialog->frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(file, "PNG");
    std::printf("%s: %dx%d %s\n", qPrintable(file), shot.width(), shot.height(), saved ? "saved" : "NOT SAVED");
    return saved;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshots <output folder> <suffix>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString suffix = QString::fromLocal8Bit(argv[2]);
    DataFolderFixture folder;
    drawCollarDress(folder.path("Pictures/Collar_dress_on_white.bmp"));
    bool ok = true;

    {
        auto window = folder.start();
        Form1& w = *window;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return 1;
        click(w.LetsGo);
        for (const char* item : {"Pleated skirt", "Striped top", "Sun hat"}) {
            ok &= clickEntry(w.Wardrobe, item);
            click(w.DressItem);
        }
        ok &= clickEntry(w.Dressed, "Striped top");
        ok &= shoot(w, out + "/dressed" + suffix + ".png");
        hover(w.Wardrobe, "Striped top");
        ok &= shootScreen(w, out + "/tip_item" + suffix + ".png");
        w.capabilities().tips->pictureTip()->hideTip();

        // A wardrobe item renamed in place, the new name half typed.
        ok &= clickEntry(w.Wardrobe, "Striped top");
        // F2 is the wardrobe's shortcut, which only the active window takes.
        w.activateWindow();
        ok &= QTest::qWaitForWindowActive(&w);
        w.Wardrobe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.Wardrobe, Qt::Key_F2);
        QTest::keyClicks(w.ItemRename, "Sailor to");
        ok &= shoot(w, out + "/rename" + suffix + ".png");
        QTest::keyClick(w.ItemRename, Qt::Key_Escape);

        // The figure's menu over the dressed figure.
        QTimer::singleShot(400, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                ok &= shoot(w, out + "/figure_menu" + suffix + ".png");
                menu->close();
            }
        });
        const QPoint at(120, 200);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, w.BodyPic->mapToGlobal(at));
        QApplication::sendEvent(w.BodyPic, &menuEvent);

        click(w.AddBMPItem);
        w.Harddrive->setPath(folder.path("Pictures"));
        ok &= clickEntry(w.SkirtFiles, "Collar_dress_on_white.bmp");
        click(w.WhiteButton);
        QTest::mousePress(w.BodyPic, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseMove(w.BodyPic, QPoint(80, 120));
        QTest::mouseMove(w.BodyPic, QPoint(95, 150));
        QTest::mouseRelease(w.BodyPic, Qt::LeftButton, {}, QPoint(95, 150));
        ok &= shoot(w, out + "/import_key_colour" + suffix + ".png");
        // The dress over the swimsuit as the preview shows it, as it will be
        // stored: its white collar and buttons gone with the white
        // background, the swimsuit showing through them.
        const QPoint from(60, 200);
        const QPoint to = from + QPoint(57 - w.State.OffsetX, 142 - w.State.OffsetY);
        QTest::mousePress(w.BodyPic, Qt::LeftButton, {}, from);
        QTest::mouseMove(w.BodyPic, to);
        QTest::mouseRelease(w.BodyPic, Qt::LeftButton, {}, to);
        ok &= shoot(w, out + "/import_as_stored" + suffix + ".png");
    }
    // The message line over the outfit list and the question box, in both
    // languages, at scale 1.
    for (const bool german : {false, true}) {
        if (!suffix.isEmpty())
            break;
        const QString language = german ? QStringLiteral("_de") : QString();
        auto window = folder.start();
        Form1& w = *window;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return 1;
        click(german ? static_cast<QWidget*>(w.German) : w.English);
        click(w.LetsGo);
        for (const char* outfit : {"Sunday", "Garden party"}) {
            ok &= clickEntry(w.Wardrobe, "Sun hat");
            click(w.DressItem);
            w.NameOfOutfit->setText(QString::fromLatin1(outfit));
            click(w.SaveOutfit);
        }
        // The figure an outfit dresses in, small, as the pointer rests on it.
        hover(w.OutfitList, "Garden party");
        ok &= shootScreen(w, out + "/tip_outfit" + language + ".png");
        w.capabilities().tips->pictureTip()->hideTip();
        // A name typed and taken back again: the button is on, the name empty.
        QTest::keyClicks(w.NameOfOutfit, "x");
        QTest::keyClick(w.NameOfOutfit, Qt::Key_Backspace);
        click(w.SaveOutfit);
        ok &= shoot(w, out + "/message_outfit_name" + language + ".png");
        ok &= clickEntry(w.OutfitList, "Sunday");
        click(w.DeleteOutfit);
        ok &= shoot(w, out + "/message_outfit_deleted" + language + ".png");
        ok &= clickEntry(w.Wardrobe, "Striped top");
        click(w.AddBMPItem);
        click(w.DeleteSkirt);
        ok &= shoot(w, out + "/question" + language + ".png");
        click(w.SayNo);
    }
    // A cape behind the figure, and a colour variant of the striped top
    // previewed on the figure while its colour is chosen.
    {
        folder.write("Projects/Default.Data", folder.read("Projects/Default.Data") + capeRecord());
        folder.write("Projects/Default.Extras",
                     crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Red cape", "#BEHIND#", "1", "#KIND#", "accessory"}));
        auto window = folder.start();
        Form1& w = *window;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return 1;
        click(w.English);
        click(w.LetsGo);
        for (const char* item : {"Red cape", "Pleated skirt", "Striped top", "Sun hat"}) {
            ok &= clickEntry(w.Wardrobe, item);
            click(w.DressItem);
        }
        ok &= clickEntry(w.Dressed, "Red cape");
        ok &= shoot(w, out + "/cape_behind" + suffix + ".png");
        // The same figure printed as a paper doll, through Ctrl+P into a
        // PDF file, and its page as pdftoppm draws it.
        if (suffix.isEmpty())
            ok &= printPage(w, out + "/paper_doll");
        ok &= clickEntry(w.Wardrobe, "Striped top");
        w.capabilities().dressUp->colourVariants().begin("Striped top");
        QTimer::singleShot(400, [&] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                dialog->move(w.frameGeometry().topRight() - QPoint(dialog->width() / 2, -40));
                dialog->setCurrentColor(QColor(40, 130, 60));
                ok &= shootWithDialog(w, dialog, out + "/colour_variant" + suffix + ".png");
                dialog->reject();
            }
        });
        QTest::keyClick(w.BodyPic, Qt::Key_Return);
    }
    return ok ? 0 : 1;
}

// The dressed figure printed as a paper doll. What is printed is what the
// figure shows: the worn items at the places it paints them, those behind
// the figure marked so; when it shows something else (an item alone, an
// import), the worn list as it would be painted.
#include "window/dressing/PaperDollPrint.h"

#include "formats/localisation/TextNumber.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"
#include "window/localisation/ControlTips.h"
#include "window/shell/EditorState.h"

#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>

using enum Text::Number;

namespace {
QKeySequence printKeys() { return QKeySequence(Qt::CTRL | Qt::Key_P); }
}  // namespace

PaperDollPrint::PaperDollPrint(const Controls& controls, const EditorState& state, const WornOnShow& shown,
                               WindowServices::ItemStore& store, std::function<bool(const QString&)> isBehind,
                               WindowServices::Messages& messages)
    : controls_(controls), state_(state), shown_(shown), store_(store), isBehind_(std::move(isBehind)),
      messages_(messages)
{
    auto* print = new QShortcut(printKeys(), controls_.figure->window());
    QObject::connect(print, &QShortcut::activated, print, [this] { printClick(); });
}

void PaperDollPrint::addMenuEntry(QMenu& menu)
{
    QAction* print = menu.addAction(messages_.text(TextPrintPaperDoll), &menu, [this] { printClick(); });
    print->setShortcut(printKeys());
}

PaperDoll::Figure PaperDollPrint::figure()
{
    PaperDoll::Figure doll;
    doll.body = controls_.figure->Picture();
    if (doll.body.isNull())
        return doll;
    QStringList items;
    int behind = 0, dx = 0, dy = 0;
    if (shown_.shown) {
        items = shown_.items;
        behind = shown_.behind;
        dx = shown_.shiftX;
        dy = shown_.shiftY;
        doll.dressed = controls_.figure->surface().copy(QRect(QPoint(0, 0), doll.body.size()));
    } else {
        for (int entry = 0; entry < controls_.dressed->ListCount(); ++entry)
            items.append(controls_.dressed->List(entry));
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ItemLayer::Layer* layer = store_.itemLayer(items[i], dx, dy);
        if (!layer || layer->bounds.isEmpty())
            continue;
        const bool isBehind = shown_.shown ? i < behind : isBehind_(items[i]);
        doll.items.append({layer->pixels.copy(layer->bounds), layer->bounds.topLeft(), isBehind});
    }
    return doll;
}

// The paper is A4, or Letter where the user's country measures in inches;
// the dialog may change it.
void PaperDollPrint::printClick()
{
    if (controls_.question->Visible())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(state_.BodyName);
    // With no printer the dialog offers a PDF file: in the documents
    // folder, not the folder the program works in.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QDir(Platform::documentsFolder())
                                      .filePath((state_.BodyName.isEmpty() ? QStringLiteral("Tavolin") : state_.BodyName) +
                                                QStringLiteral(".pdf")));
    PaperDoll::usePaper(printer, QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                                     ? PaperDoll::Paper::Letter
                                     : PaperDoll::Paper::A4);
    if (Platform::ChoosePrinter(controls_.figure->window(), ControlTips::dialogTitle(messages_.text(TextPrintPaperDoll)),
                                printer))
        printOn(printer);
}

QString PaperDollPrint::printOn(QPrinter& printer)
{
    const PaperDoll::Figure doll = figure();
    const QString why = PaperDoll::print(printer, doll);
    if (!why.isEmpty()) {
        Platform::Beep();
        messages_.showMessage(MsgPaperDollNotPrinted, why);
        return why;
    }
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                             : QDir::toNativeSeparators(printer.outputFileName());
    messages_.showNamedMessage(MsgPaperDollPrinted, where, where);
    return QString();
}

// The paper doll as it comes out of a printer: printed to PDF, turned into
// pictures by pdftoppm at 50 dots an inch, and looked at there. The figure
// stands 20 cm tall, each worn item is on the page on its own at the same
// scale, with fold tabs where its edge ends at the figure's outline, every
// stored pixel a square of its own colour; what does not fit goes on
// further pages.
#include "TestSupport.h"
#include "formats/print/PaperDoll.h"
#include "formats/wardrobe/ItemLayer.h"
#include "window/controls/Platform.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double kDotsPerMm = 50 / 25.4;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kFigure = qRgb(0, 0, 255);
const QRgb kTop = qRgb(0, 160, 0);
const QRgb kSkirt = qRgb(220, 0, 0);
const QRgb kCape = qRgb(230, 200, 0);
const QRgb kTab = qRgb(221, 221, 221);

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A white body picture with a figure of one colour: 40 x 200 pixels at
// (40, 20), so that it prints 200 mm tall, 1 mm a pixel.
QImage body()
{
    QImage picture = filled({120, 250}, kWhite);
    for (int y = 20; y < 220; ++y)
        for (int x = 40; x < 80; ++x)
            picture.setPixel(x, y, kFigure);
    return picture;
}

// A top whose sides end 2 pixels beyond the figure's, a skirt far wider
// than the figure, and a cape behind it, 4 pixels beyond it a side.
PaperDoll::Figure dressedFigure()
{
    PaperDoll::Figure figure;
    figure.body = body();
    figure.items = {{filled({60, 40}, kSkirt), {30, 130}, false},
                    {filled({44, 40}, kTop), {38, 60}, false},
                    {filled({48, 96}, kCape), {36, 25}, true}};
    return figure;
}

// The pages of the PDF file pdf as pictures at dpi.
bool rasterised(const QString& pdf, QList<QImage>& pages, QString& why, int dpi = 50)
{
    QTemporaryDir dir;
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", pdf, dir.filePath("page")});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        why = "pdftoppm failed: " + QString::fromLocal8Bit(pdftoppm.readAllStandardError());
        return false;
    }
    // TAVOLIN_PAPERDOLL_PAGES names a folder to keep the pages in, to look at.
    const QString keep = qEnvironmentVariable("TAVOLIN_PAPERDOLL_PAGES");
    const QString kept = QString::fromLatin1(QTest::currentTestFunction()) + "-" + QString::fromLatin1(QTest::currentDataTag());
    if (!keep.isEmpty())
        QFile::copy(pdf, QDir(keep).filePath(kept + ".pdf"));
    for (const QString& name : QDir(dir.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name)) {
        pages.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        if (!keep.isEmpty())
            QFile::copy(dir.filePath(name), QDir(keep).filePath(kept + "-" + name));
    }
    return true;
}

// Prints figure to a PDF and gives its pages as pictures at dpi (50 unless
// told).
bool printed(const PaperDoll::Figure& figure, PaperDoll::Paper paper, QList<QImage>& pages, QString& why, int dpi = 50)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("doll.pdf");
    {
        QPdfWriter writer(pdf);
        PaperDoll::usePaper(writer, paper);
        why = PaperDoll::print(writer, figure);
        if (!why.isEmpty())
            return false;
    }
    return rasterised(pdf, pages, why, dpi);
}

// The box of the pixels of colour in the part of page right of fromX.
QRect boxOf(const QImage& page, QRgb colour, int fromX = 0)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = fromX; x < page.width(); ++x)
            if (page.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool near(double actual, double expected, double slack = 1.6) { return qAbs(actual - expected) <= slack; }

// Where a box of width x height millimetres is found, to within a dot and
// a half: its size at the one scale.
bool sizedMm(const QRect& box, double width, double height)
{
    return near(box.width(), width * kDotsPerMm) && near(box.height(), height * kDotsPerMm);
}

int countOf(const QImage& page, QRgb colour, const QRect& area)
{
    int count = 0;
    for (int y = qMax(0, area.top()); y <= qMin(page.height() - 1, area.bottom()); ++y)
        for (int x = qMax(0, area.left()); x <= qMin(page.width() - 1, area.right()); ++x)
            count += page.pixel(x, y) == colour;
    return count;
}

bool havePdftoppm()
{
    return !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

}  // namespace

class PaperDollTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void figureAndItemsAtScaleWithTabs_data();
    void figureAndItemsAtScaleWithTabs();
    void pixelsPrintedAsSquares();
    void moreItemsGoOnFurtherPages();
    void smallItemFillsTheGapALargeOneLeft();
    void tooTallFigureShrinksToThePage();
    void defaultDollOnOnePage();
    void printedFromTheWindow_data();
    void printedFromTheWindow();
};

void PaperDollTest::init()
{
    if (!havePdftoppm()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("pdftoppm (poppler-utils) is missing");
        QSKIP("pdftoppm (poppler-utils) is not installed");
    }
}

void PaperDollTest::figureAndItemsAtScaleWithTabs_data()
{
    QTest::addColumn<PaperDoll::Paper>("paper");
    QTest::addColumn<QSize>("pageDots");
    QTest::newRow("A4") << PaperDoll::Paper::A4 << QSize(413, 585);
    QTest::newRow("Letter") << PaperDoll::Paper::Letter << QSize(425, 550);
}

void PaperDollTest::figureAndItemsAtScaleWithTabs()
{
    QFETCH(PaperDoll::Paper, paper);
    QFETCH(QSize, pageDots);
    QList<QImage> pages;
    QString why;
    QVERIFY2(printed(dressedFigure(), paper, pages, why), qPrintable(why));
    QCOMPARE(pages.size(), 1);
    const QImage& page = pages.first();
    QVERIFY(near(page.width(), pageDots.width(), 1) && near(page.height(), pageDots.height(), 1));

    // The figure: 200 mm tall, 40 mm wide, first on the page, its piece
    // (the figure with what it wears, 60 mm wide from the skirt) starting
    // at the margin and the cut room.
    const QRect figure = boxOf(page, kFigure);
    QVERIFY2(sizedMm(figure, 40, 200), qPrintable(QStringLiteral("%1 x %2").arg(figure.width()).arg(figure.height())));
    QVERIFY(near(figure.left(), (10 + 4 + 10) * kDotsPerMm) && near(figure.top(), (10 + 4) * kDotsPerMm));
    // It wears its clothes: the top over it, the cape only beside it.
    QCOMPARE(page.pixel(figure.center().x(), int(figure.top() + 60 * kDotsPerMm)), kTop);
    QCOMPARE(page.pixel(int(figure.left() - 2 * kDotsPerMm), int(figure.top() + 20 * kDotsPerMm)), kCape);
    QCOMPARE(page.pixel(figure.center().x(), int(figure.top() + 20 * kDotsPerMm)), kFigure);
    // The top's sides, beyond the figure's, over the cape behind it.
    QCOMPARE(page.pixel(int(figure.left() - 1 * kDotsPerMm), int(figure.top() + 60 * kDotsPerMm)), kTop);
    const int pieceRight = int(figure.right() + 20 * kDotsPerMm);

    // Each item on its own beside it, at the same scale.
    const QRect skirt = boxOf(page, kSkirt, pieceRight);
    const QRect top = boxOf(page, kTop, pieceRight);
    const QRect cape = boxOf(page, kCape, pieceRight);
    QVERIFY2(sizedMm(skirt, 60, 40), "the skirt");
    QVERIFY2(sizedMm(top, 44, 40), "the top");
    QVERIFY2(sizedMm(cape, 48, 96), "the cape");
    for (const QRect& item : {skirt, top, cape})
        QVERIFY(page.rect().contains(item) && item.left() > pieceRight);
    QVERIFY2(!skirt.intersects(top) && !top.intersects(cape) && !skirt.intersects(cape), "pieces overlap");

    // Tabs: the top's sides end at the figure's, so a tab stands out of
    // each, at its middle; none above or below it.
    const int middle = top.center().y();
    const QRect leftOfTop(int(top.left() - 7 * kDotsPerMm), middle - 2, int(6 * kDotsPerMm), 5);
    const QRect rightOfTop(int(top.right() + 1 * kDotsPerMm), middle - 2, int(6 * kDotsPerMm), 5);
    QVERIFY2(countOf(page, kTab, leftOfTop) > 8, "no tab left of the top");
    QVERIFY2(countOf(page, kTab, rightOfTop) > 8, "no tab right of the top");
    const QRect aboveTop(top.left(), int(top.top() - 8 * kDotsPerMm), top.width(), int(7 * kDotsPerMm));
    QCOMPARE(countOf(page, kTab, aboveTop), 0);
    // The cape behind the figure has its tabs too, where its sides end
    // just beyond the figure's.
    QVERIFY2(countOf(page, kTab, QRect(int(cape.left() - 7 * kDotsPerMm), cape.top(), int(6 * kDotsPerMm), cape.height())) > 8,
             "no tab left of the cape");
    // The skirt meets the outline nowhere and hangs by a tab a side.
    QVERIFY2(countOf(page, kTab, QRect(int(skirt.left() - 7 * kDotsPerMm), skirt.top(), int(6 * kDotsPerMm), skirt.height())) > 8,
             "no tab left of the skirt");
    // The figure itself has none.
    QCOMPARE(countOf(page, kTab, QRect(0, 0, pieceRight, page.height())), 0);
}

// A checked item, one colour a pixel, looked at with 200 dots an inch: at
// the middle of each stored pixel's square and a third of the way to its
// edges the dot has that pixel's colour, unblended, as it would not have
// if the picture were smoothed on its way to the page.
void PaperDollTest::pixelsPrintedAsSquares()
{
    PaperDoll::Figure figure;
    figure.body = body();
    QImage checks = filled({20, 20}, kSkirt);
    for (int y = 0; y < 20; ++y)
        for (int x = (y % 2); x < 20; x += 2)
            checks.setPixel(x, y, kTop);
    figure.items = {{checks, {50, 100}, false}};
    QList<QImage> pages;
    QString why;
    QVERIFY2(printed(figure, PaperDoll::Paper::A4, pages, why, 200), qPrintable(why));
    const QImage& page = pages.first();
    const int from = boxOf(page, kFigure).right() + int(4 * 200 / 25.4);
    const QRect piece = boxOf(page, kSkirt, from) | boxOf(page, kTop, from);
    const double square = 200 / 25.4;  // 1 mm a stored pixel
    QVERIFY(near(piece.width(), 20 * square, 2) && near(piece.height(), 20 * square, 2));
    for (int sy = 0; sy < 20; ++sy)
        for (int sx = 0; sx < 20; ++sx)
            for (const double part : {0.5, 0.2, 0.8}) {
                const QPoint dot(int(piece.left() + (sx + part) * square), int(piece.top() + (sy + 0.5) * square));
                QCOMPARE(page.pixel(dot), checks.pixel(sx, sy));
            }
}

// Ten items of 50 x 50 mm do not fit beside the figure on one page: the
// rest go on a second, each item printed once, whole.
void PaperDollTest::moreItemsGoOnFurtherPages()
{
    PaperDoll::Figure figure;
    figure.body = body();
    QList<QRgb> colours;
    for (int i = 0; i < 10; ++i) {
        colours.append(qRgb(20 + 20 * i, 100, 255 - 20 * i));
        figure.items.append({filled({50, 50}, colours.last()), {0, 0}, false});
    }
    QList<QImage> pages;
    QString why;
    QVERIFY2(printed(figure, PaperDoll::Paper::A4, pages, why), qPrintable(why));
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    // The figure's piece ends where its blue does (the items lie over its left).
    const int pieceRight = boxOf(pages.first(), kFigure).right() + int(4 * kDotsPerMm);
    for (QRgb colour : colours) {
        int found = 0;
        for (int p = 0; p < pages.size(); ++p) {
            // On the first page the figure's piece wears them all.
            const QRect box = boxOf(pages[p], colour, p == 0 ? pieceRight : 0);
            if (box.isEmpty())
                continue;
            ++found;
            QVERIFY2(sizedMm(box, 50, 50), qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        }
        QCOMPARE(found, 1);
    }
    QVERIFY(boxOf(pages.last(), kFigure).isEmpty());
    // The top item covers the body picture's top-left corner, and is still
    // worn there, not cut away as background.
    const QRect figurePiece(0, 0, pieceRight, pages.first().height());
    QVERIFY(countOf(pages.first(), colours.last(), figurePiece) > 40 * 40 * kDotsPerMm * kDotsPerMm);
}

// After the figure (40 x 200 mm on A4) the room beside it takes a tall
// item with its tabs; a second as tall fits neither beside it nor in the
// room below the figure and goes on a second page, and a small one after
// it still lands on the first page, beside the first; nothing overlaps.
void PaperDollTest::smallItemFillsTheGapALargeOneLeft()
{
    PaperDoll::Figure figure;
    figure.body = body();
    figure.items = {{filled({40, 190}, kCape), {40, 25}, false},
                    {filled({40, 190}, kSkirt), {40, 25}, false},
                    {filled({20, 20}, kTop), {50, 100}, false}};
    const PaperDoll::Layout laid = PaperDoll::layout(figure, QPageSize(QPageSize::A4).size(QPageSize::Millimeter));
    QCOMPARE(laid.pieces.size(), qsizetype(4));
    QCOMPARE(laid.pages, 2);
    QCOMPARE(laid.pieces[1].page, 0);
    QCOMPARE(laid.pieces[2].page, 1);
    QCOMPARE(laid.pieces[3].page, 0);
    for (const PaperDoll::Piece& piece : laid.pieces) {
        QVERIFY(piece.place.left() >= PaperDoll::kPageMarginMm && piece.place.right() <= 210 - PaperDoll::kPageMarginMm);
        QVERIFY(piece.place.top() >= PaperDoll::kPageMarginMm && piece.place.bottom() <= 297 - PaperDoll::kPageMarginMm);
        for (const PaperDoll::Piece& other : laid.pieces)
            QVERIFY(&other == &piece || other.page != piece.page || !other.place.intersects(piece.place));
    }
}

// A figure whose piece would not fit a Letter page at 20 cm tall with a
// hat reaching far above it: everything shrinks by one scale to fit.
void PaperDollTest::tooTallFigureShrinksToThePage()
{
    PaperDoll::Figure figure;
    figure.body = body();
    figure.body = figure.body.copy(0, -150, 120, 400);  // room above the figure, white there
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 120; ++x)
            figure.body.setPixel(x, y, kWhite);
    figure.items = {{filled({40, 150}, kTop), {40, 0}, false}};
    QList<QImage> pages;
    QString why;
    QVERIFY2(printed(figure, PaperDoll::Paper::Letter, pages, why), qPrintable(why));
    QCOMPARE(pages.size(), 1);
    const QRect blue = boxOf(pages.first(), kFigure);
    const QRect hat = boxOf(pages.first(), kTop, blue.right() + 1);
    // The figure is smaller than 20 cm, the hat at the same scale as it.
    QVERIFY(blue.height() < 200 * kDotsPerMm - 5);
    QVERIFY(near(double(hat.height()) / hat.width(), 150.0 / 40, 0.15));
    QVERIFY(near(double(blue.height()) / hat.height(), 200.0 / 150, 0.05));
    QVERIFY(pages.first().rect().contains(hat) && pages.first().rect().contains(blue));
}

// The figure that comes with the program, in four of its garments: one
// page, the figure about 20 cm tall, each garment beside it with tabs.
void PaperDollTest::defaultDollOnOnePage()
{
    Platform::initResources();
    QFile dataFile(":/defaults/Projects/Default.Data");
    QVERIFY(dataFile.open(QIODevice::ReadOnly));
    const QByteArray data = dataFile.readAll();
    PaperDoll::Figure figure;
    figure.body = QImage(":/defaults/Projects/Default.bmp");
    QVERIFY(!figure.body.isNull());
    QList<ItemLayer::Layer> layers;
    for (const QByteArray name : {"Pleated skirt", "Striped top", "Red shoes", "Sun hat"}) {
        QBuffer in;
        in.setData(data);
        in.open(QIODevice::ReadOnly);
        const std::optional<ItemLayer::Layer> layer =
            ItemLayer::read(in, data.indexOf("ITEM: " + name + "\r\n"), "ITEM: " + QString::fromLatin1(name), figure.body.size());
        QVERIFY2(layer && !layer->bounds.isEmpty(), name);
        layers.append(*layer);
        figure.items.append({layer->pixels, {0, 0}, false});
    }
    QList<QImage> pages;
    QString why;
    QVERIFY2(printed(figure, PaperDoll::Paper::A4, pages, why), qPrintable(why));
    QCOMPARE(pages.size(), 1);
    const QImage& page = pages.first();
    // Each garment once beside the figure, in the size it has on it.
    const QImage mask = PaperDoll::figureMask(figure.body);
    int top = mask.height(), bottom = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qGray(mask.pixel(x, y))) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    const double mmPerPixel = 200.0 / (bottom - top + 1);
    const int tabs = countOf(page, kTab, page.rect());
    QVERIFY2(tabs > 20 * 4, qPrintable(QString::number(tabs)));
    for (const ItemLayer::Layer& layer : layers) {
        // The garment's most common colour, found beside the figure's piece.
        QHash<QRgb, int> colours;
        for (int y = layer.bounds.top(); y <= layer.bounds.bottom(); ++y)
            for (int x = layer.bounds.left(); x <= layer.bounds.right(); ++x)
                if (qAlpha(layer.pixels.pixel(x, y)) == 255)
                    ++colours[layer.pixels.pixel(x, y)];
        QRgb main = 0;
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            if (it.value() > colours.value(main))
                main = it.key();
        const QRect onPage = boxOf(page, main, int((10 + 4 + figure.body.width() * mmPerPixel) * kDotsPerMm));
        QVERIFY(!onPage.isEmpty());
        QVERIFY(onPage.width() <= layer.bounds.width() * mmPerPixel * kDotsPerMm + 2);
        QVERIFY(onPage.height() <= layer.bounds.height() * mmPerPixel * kDotsPerMm + 2);
    }
}

void PaperDollTest::printedFromTheWindow_data()
{
    QTest::addColumn<bool>("byKeys");  // Ctrl+P, or the figure's menu
    QTest::addColumn<bool>("printed");  // the print dialog accepted
    QTest::newRow("Ctrl+P") << true << true;
    QTest::newRow("figure menu") << false << true;
    QTest::newRow("dialog cancelled") << true << false;
}

// The window prints what the figure shows: the body 200 mm tall, the top
// on it and beside it, the cape behind the figure where the body lets it
// show and whole beside it, with tabs; a cancelled dialog prints nothing.
void PaperDollTest::printedFromTheWindow()
{
    QFETCH(bool, byKeys);
    QFETCH(bool, printed);
    DataFolderFixture folder;
    QVERIFY(folder.isValid());
    QByteArray bodyBytes;
    QBuffer bodyOut(&bodyBytes);
    QVERIFY(bodyOut.open(QIODevice::WriteOnly) && body().convertToFormat(QImage::Format_RGB32).save(&bodyOut, "BMP"));
    folder.write("Projects/Default.bmp", bodyBytes);
    const auto band = [](const QByteArray& name, QRgb colour, QRect area) {
        QList<ItemPixel> pixels;
        for (int x = 0; x < area.width(); ++x)
            for (int y = 0; y < area.height(); ++y)
                pixels.append({qRed(colour) + qGreen(colour) * 256 + qBlue(colour) * 65536, x, y});
        return itemRecord(name, area.left(), area.top(), pixels);
    };
    const QByteArray data = band("Cape", kCape, {36, 25, 48, 96}) + band("Top", kTop, {38, 60, 44, 40});
    folder.write("Projects/Default.Data", data);
    folder.write("Projects/Default.Table", itemTableFor(data));
    folder.write("Projects/Default.Extras", crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Cape", "#BEHIND#", "1"}));
    const std::unique_ptr<Form1> w = folder.start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->LetsGo->click();
    for (const char* item : {"Cape", "Top"}) {
        w->Wardrobe->setListIndex(w->Wardrobe->IndexOf(item));
        w->DressItem->click();
    }
    QCOMPARE(entries(w->Dressed), (QStringList{"Cape", "Top"}));
    const QString message = w->Warnings->Caption();

    QTemporaryDir out;
    const QString pdf = out.filePath("doll.pdf");
    int asked = 0;
    QString offered;
    Platform::setPrinterHook([&](QPrinter& printer) {
        ++asked;
        offered = printer.outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return printed;
    });
    const auto forget = qScopeGuard([] { Platform::setPrinterHook({}); });
    if (byKeys) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
    } else {
        const QString entry = w->messages().addedText(Form1::TextPrintPaperDoll);
        QVERIFY(useMenu(w->BodyPic, entry).contains(entry));
    }
    QTRY_COMPARE(asked, 1);
    // With no printer the dialog offers a PDF named after the figure in
    // the documents folder (the home folder here, which has none).
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        QCOMPARE(offered, QDir::homePath() + "/Lina.pdf");
    if (!printed) {
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(w->Warnings->Caption(), message);
        return;
    }
    QVERIFY(w->Warnings->ToolTipText().contains(QDir::toNativeSeparators(pdf)));
    QList<QImage> pages;
    QString why;
    QVERIFY2(rasterised(pdf, pages, why), qPrintable(why));
    QCOMPARE(pages.size(), 1);
    const QImage& page = pages.first();
    // 1 mm a pixel: the figure is 200 mm tall, the top shows 44 x 40 mm on
    // the figure and again beside it.
    QVERIFY(sizedMm(boxOf(page, kFigure), 40, 200));
    const double dotsPerPixel = kDotsPerMm * kDotsPerMm;
    const int top = countOf(page, kTop, page.rect());
    QVERIFY2(qAbs(top - 2 * 44 * 40 * dotsPerPixel) < 0.08 * 2 * 44 * 40 * dotsPerPixel, qPrintable(QString::number(top)));
    // The cape: whole beside the figure, and on it only where the body
    // leaves room (4 pixels a side, 96 rows) and the top does not cover it.
    const int cape = countOf(page, kCape, page.rect());
    const double capeExpected = (48 * 96 + 2 * 4 * 96 - 2 * 2 * 40) * dotsPerPixel;
    QVERIFY2(qAbs(cape - capeExpected) < 0.08 * capeExpected, qPrintable(QString::number(cape)));
    QVERIFY(countOf(page, kTab, page.rect()) > 0);
}

QTEST_MAIN(PaperDollTest)
#include "tst_paperdoll.moc"

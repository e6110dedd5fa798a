// Dressing up through the real window, on the generated large and typical
// stores: the click in Dressed that repaints the figure with ten items
// worn, none, half or all of them marked behind the figure; and the live
// preview of a colour variant on the figure while Qt's colour dialog
// changes its colour. The repaint's limit is the same click without marks
// (how the figure is painted without items behind); the preview's is the
// recolouring of the item's picture alone.
//   scripts/bench.sh builds it in build-bench/ with the others; then
//   build-bench/bench/bench_dressup
#include "BenchStore.h"
#include "WindowActions.h"
#include "formats/picture/Colour.h"
#include "formats/picture/ColourVariant.h"
#include "formats/wardrobe/ItemLayer.h"
#include "window/dressing/DressUp.h"
#include "window/shell/Form1.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <string>

using namespace WindowActions;

namespace {

struct Store {
    const char* name;
    const BenchStore::Shape& shape;
};
const Store kStores[] = {{"large", BenchStore::kLarge}, {"typical", BenchStore::kTypical}};

const BenchStore& store(const BenchStore::Shape& shape) { return BenchStore::shared(shape); }

// The side file marking the first behind of the ten worn items behind the
// figure; none without marks.
void markBehind(const BenchStore& s, int behind)
{
    const QString side = s.path(QStringLiteral("Projects/Default.Extras"));
    QFile::remove(side);
    if (behind == 0)
        return;
    QStringList names = BenchStore::tenSpread(s.shape().items).mid(0, behind);
    names.sort();
    QByteArray bytes = "#TAVOLIN_EXTRAS#\r\n";
    for (const QString& name : names)
        bytes += "#ITEM#\r\n" + name.toLatin1() + "\r\n#BEHIND#\r\n1\r\n";
    QFile file(side);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The click in Dressed that paints the figure afresh, as after a click in
// the wardrobe, with the ten items worn.
void dressedClick(benchmark::State& state, const BenchStore& s, int behind)
{
    markBehind(s, behind);
    auto window = dressingWindow(s.path());
    wear(*window, BenchStore::tenSpread(s.shape().items));
    for (auto _ : state) {
        state.PauseTiming();
        window->State.PictureMark = QStringLiteral("7");
        state.ResumeTiming();
        clickEntry(window->Dressed, 0);
    }
    if (window->capabilities().wornOnShow.behind != behind)
        state.SkipWithError("the figure does not show the items behind");
    window.reset();
    markBehind(s, 0);
}

// Each new colour in the dialog repaints the variant on the figure.
void variantPreview(benchmark::State& state, const BenchStore& s)
{
    auto window = dressingWindow(s.path());
    const QString item = BenchStore::itemName(0);
    clickItem(*window, item);
    window->capabilities().dressUp->colourVariants().begin(item);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QColor colours[] = {QColor(40, 130, 60), QColor(30, 60, 200)};
        int next = 0;
        for (auto _ : state)
            dialog->setCurrentColor(colours[next++ % 2]);
        ran = true;
        dialog->reject();
    });
    QTest::keyClick(window->BodyPic, Qt::Key_Return);
    if (!ran)
        state.SkipWithError("no colour dialog");
}

// The least a preview does: the item's picture recoloured.
void variantPreviewLimit(benchmark::State& state, const BenchStore& s)
{
    auto window = dressingWindow(s.path());
    const ItemLayer::Layer* layer = window->store().itemLayer(BenchStore::itemName(0));
    if (!layer) {
        state.SkipWithError("no item");
        return;
    }
    const ItemLayer::Layer original = *layer;
    const int source = ColourVariant::mostCommonColour(original.pixels, original.bounds);
    const ColourVariant::Rule rules[] = {ColourVariant::Rule(source, Colour::rgb(40, 130, 60)),
                                         ColourVariant::Rule(source, Colour::rgb(30, 60, 200))};
    int next = 0;
    for (auto _ : state) {
        QImage pixels = original.pixels;
        ColourVariant::recolour(pixels, original.bounds, rules[next++ % 2]);
        benchmark::DoNotOptimize(pixels.constBits());
    }
}

void registerAll()
{
    for (const Store& s : kStores) {
        const std::string name = s.name;
        for (const int behind : {0, 5, 10})
            benchmark::RegisterBenchmark(("DressedClick/" + name + "/behind" + std::to_string(behind)).c_str(),
                                         [&s, behind](benchmark::State& state) {
                                             dressedClick(state, store(s.shape), behind);
                                         })
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("VariantPreview/" + name + "/program").c_str(),
                                     [&s](benchmark::State& state) { variantPreview(state, store(s.shape)); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("VariantPreview/" + name + "/limit").c_str(),
                                     [&s](benchmark::State& state) { variantPreviewLimit(state, store(s.shape)); })
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The figure's pixel work with marks: the repaint of ten worn items with
// some of them behind the figure, the body's see-through mask it rests on,
// and the live preview of a colour variant, on items of the large and the
// typical store's size. Each repaint is set beside the same ten items
// painted as before marks (all in front) and beside the least work a
// repaint cannot do without: setting every pixel the items paint.
//   scripts/bench.sh      builds it in build-bench/ with the others; then
//   build-bench/bench/bench_figure
#include "BenchStore.h"
#include "Limits.h"
#include "formats/dressing/FigureComposition.h"
#include "formats/picture/Colour.h"
#include "formats/picture/ColourVariant.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemLayer.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <string>

namespace {

const QSize kFigure(200, 450);
constexpr int kWorn = 10;

// The bare figure: a body of one colour, with its shading, on a white
// background.
QImage bareFigure()
{
    QImage bare(kFigure, QImage::Format_RGB32);
    bare.fill(Colour::toQRgb(Colour::White));
    for (int y = 20; y < 430; ++y)
        for (int x = 0; x < kFigure.width(); ++x) {
            const int half = 20 + (y % 90) / 3;
            if (qAbs(x - 100) < half)
                bare.setPixel(x, y, Colour::toQRgb(Colour::rgb(230 - qAbs(x - 100), 180, 150)));
        }
    return bare;
}

// An item as the benchmark stores make it (see BenchStore): a colour for
// nearly every pixel, and the share of the store's pixels opaque. With
// fewColours, six colours in bands, as a drawn garment has.
ItemLayer::Layer itemLayer(const BenchStore::Shape& shape, QRandomGenerator& random, int offsetY, bool fewColours)
{
    QImage picture(shape.width, shape.height, QImage::Format_RGB32);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            const bool opaque = random.bounded(1.0) < shape.opaque;
            const int colour = fewColours ? Colour::rgb(150 + 15 * (y / 60), 30, 40)
                                          : Colour::rgb(10 + random.bounded(200), 20 + x % 200, 30 + y % 200);
            picture.setPixel(x, y, Colour::toQRgb(opaque ? colour : Colour::Purple));
        }
    ItemLayer::Builder builder(kFigure, 0, offsetY, 0, 0);
    ItemFormat::forEachStoredPixel(picture, Colour::Purple, QImage(),
                                   [&builder](int colour, int x, int y) { builder.set(colour, x, y); });
    return builder.finish();
}

struct Wardrobe {
    QImage bare = bareFigure();
    FigureComposition::Body body{bare, kFigure};
    QList<ItemLayer::Layer> worn;
    ItemLayer::Layer plain;  // of few colours, for the preview
    qint64 pixels = 0;       // that the worn items paint

    explicit Wardrobe(const BenchStore::Shape& shape)
    {
        QRandomGenerator random(42);
        for (int i = 0; i < kWorn; ++i) {
            worn.append(itemLayer(shape, random, i * 13, false));
            pixels += qint64(shape.width) * shape.height * shape.opaque;
        }
        plain = itemLayer(shape, random, 0, true);
    }
    QList<const ItemLayer::Layer*> part(int from, int to) const
    {
        QList<const ItemLayer::Layer*> layers;
        for (int i = from; i < to; ++i)
            layers.append(&worn[i]);
        return layers;
    }
};

const Wardrobe& wardrobe(const BenchStore::Shape& shape)
{
    if (&shape == &BenchStore::kLarge) {
        static const Wardrobe large(shape);
        return large;
    }
    static const Wardrobe typical(shape);
    return typical;
}

struct Store {
    const char* name;
    const BenchStore::Shape& shape;
};
const Store kStores[] = {{"large", BenchStore::kLarge}, {"typical", BenchStore::kTypical}};

void repaint(benchmark::State& state, const Wardrobe& w, int behind)
{
    for (auto _ : state) {
        const QImage figure = FigureComposition::composed(w.body, w.part(0, behind), w.part(behind, kWorn));
        benchmark::DoNotOptimize(figure.constBits());
    }
}

void registerAll()
{
    for (const Store& s : kStores) {
        const std::string store = s.name;
        const BenchStore::Shape* shape = &s.shape;
        for (int behind : {0, 3, kWorn})
            benchmark::RegisterBenchmark(("FigureRepaint/" + store + "/behind" + std::to_string(behind)).c_str(),
                                         [shape, behind](benchmark::State& state) { repaint(state, wardrobe(*shape), behind); })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("FigureRepaint/" + store + "/limit").c_str(), [shape](benchmark::State& state) {
            const Wardrobe& w = wardrobe(*shape);
            for (auto _ : state) {
                QImage figure = w.bare;
                for (int i = 0; i < kWorn; ++i)
                    Limit::paint(figure, int(w.pixels / kWorn), shape->height, 0, i * 13);
                benchmark::DoNotOptimize(figure.constBits());
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BodyMask/" + store).c_str(), [shape](benchmark::State& state) {
            const Wardrobe& w = wardrobe(*shape);
            for (auto _ : state) {
                const FigureComposition::Body body(w.bare, kFigure);
                benchmark::DoNotOptimize(body.clearRow(0));
            }
        })->Unit(benchmark::kMicrosecond);
        for (const bool few : {false, true})
            benchmark::RegisterBenchmark(
                ("ColourVariantPreview/" + store + (few ? "/six colours" : "/a colour a pixel")).c_str(),
                [shape, few](benchmark::State& state) {
                    const Wardrobe& w = wardrobe(*shape);
                    const ItemLayer::Layer& item = few ? w.plain : w.worn.first();
                    const int source = ColourVariant::mostCommonColour(item.pixels, item.bounds);
                    const ColourVariant::Rule rule(source, Colour::rgb(30, 60, 200));
                    // The preview: the item's layer recoloured, and the figure
                    // composed again with it lowest and the others over it.
                    for (auto _ : state) {
                        ItemLayer::Layer preview = item;
                        ColourVariant::recolour(preview.pixels, preview.bounds, rule);
                        QList<const ItemLayer::Layer*> worn = w.part(1, kWorn);
                        worn.prepend(&preview);
                        const QImage figure = FigureComposition::composed(w.body, {}, worn);
                        benchmark::DoNotOptimize(figure.constBits());
                    }
                })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("MostCommonColour/" + store).c_str(), [shape](benchmark::State& state) {
            const ItemLayer::Layer& item = wardrobe(*shape).worn.first();
            for (auto _ : state)
                benchmark::DoNotOptimize(ColourVariant::mostCommonColour(item.pixels, item.bounds));
        })->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

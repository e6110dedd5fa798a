// The operations a person triggers in the window, on a generated large and
// typical store: each timed through Form1 on the offscreen platform, as
// its limit and as the line-by-line reference, then the peak memory; a
// table of the ratios follows the console report.
#include "BenchStore.h"
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "Runs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Registers a benchmark for each operation, store shape and way of running, plus one peak-memory
// benchmark per store, then runs them all with a reporter that adds a ratio table. Each benchmark
// body fetches its store through BenchStore::shared, labels the result with the item count and
// size, and calls the Run that a member pointer picks from the way's Runs table. main sets the
// offscreen platform before making the application, and with PeakMemory's child flag runs
// operations instead of benchmarks.
struct Store {
    const char* name;
    const BenchStore::Shape& shape;
};
const Store kStores[] = {{"large", BenchStore::kLarge}, {"typical", BenchStore::kTypical}};

const BenchStore& store(const BenchStore::Shape& shape) { return BenchStore::shared(shape); }

void describe(benchmark::State& state, const BenchStore& s)
{
    // Bytes divided by 1 << 20, shown with one decimal: 3145728 bytes reads as 3.0 MB.
    state.SetLabel(QStringLiteral("%1 items, %2 MB")
                       .arg(s.shape().items)
                       .arg(double(s.dataSize()) / (1 << 20), 0, 'f', 1)
                       .toStdString());
}

struct Operation {
    const char* name;
    Run Runs::*run;
};
const Operation kOperations[] = {
    {"StartUp", &Runs::startUp},           {"WardrobeClick", &Runs::wardrobeClick}, {"DressedClick", &Runs::dressedClick},
    {"AddToWardrobe", &Runs::addToWardrobe}, {"UpdateItem", &Runs::updateItem},     {"DeleteItem", &Runs::deleteItem},
    {"LoadOutfit", &Runs::loadOutfit},       {"WardrobeTip", &Runs::wardrobeTip},     {"OutfitTip", &Runs::outfitTip},
    {"FigureClick", &Runs::figureClick},
};

void registerAll()
{
    const std::pair<const char*, const Runs*> ways[] = {
        {"program", &kProgramRuns}, {"limit", &kLimitRuns}, {"reference", &kReferenceRuns}};
    for (const Operation& operation : kOperations)
        for (const Store& s : kStores)
            for (const auto& [way, runs] : ways) {
                const Run run = runs->*operation.run;
                // Names read as operation/store/way, for example StartUp/large/limit; 10
                // operations, 2 stores and 3 ways make 60 benchmarks.
                const std::string name = std::string(operation.name) + "/" + s.name + "/" + way;
                // Capturing s by reference holds because it refers into kStores, which lives for
                // the whole program.
                benchmark::RegisterBenchmark(name.c_str(), [run, &s](benchmark::State& state) {
                    const BenchStore& generated = store(s.shape);
                    describe(state, generated);
                    run(state, generated);
                })->Unit(benchmark::kMillisecond);
            }
    for (const Store& s : kStores)
        benchmark::RegisterBenchmark((std::string("PeakMemory/") + s.name).c_str(), [&s](benchmark::State& state) {
            const BenchStore& generated = store(s.shape);
            describe(state, generated);
            PeakMemory::measure(state, generated);
        })->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Only exactly four arguments with the flag first select the child mode; anything else runs
    // the benchmarks.
    if (argc == 4 && std::strcmp(argv[1], PeakMemory::kChildFlag) == 0)
        return PeakMemory::runOperations(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

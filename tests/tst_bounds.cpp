// Work without bound: a data folder from elsewhere whose outfit, item
// record, item table or wardrobe holds far more than the program could
// have written there. Each row lays one such thing into a fresh data
// folder, with a folder "outside" beside it, starts the window and does
// what a user would; then every file of both folders keeps its bytes, the
// window said what it cut or refused, and the action stayed within bounds
// of memory (growth of the resident peak) and of work (bytes read by the
// process). The huge files are sparse, so they cost no disk.
#include "TestSupport.h"
#include "formats/dressing/OutfitFile.h"
#include "formats/localisation/TextNumber.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/PictureTip.h"
#include "window/wardrobe/ItemCopy.h"

#include <QtTest>

#include <sys/stat.h>

#include <functional>

namespace {

constexpr qint64 kMemoryBound = 64 << 20;  // growth of the resident peak, in bytes
// Under AddressSanitizer freed memory stays resident in its quarantine and
// every byte has a shadow, so the peak measures the sanitizer: there the
// bytes read alone bound the work.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMeasuresProgram = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPeakMeasuresProgram = false;
#else
constexpr bool kPeakMeasuresProgram = true;
#endif
#else
constexpr bool kPeakMeasuresProgram = true;
#endif
constexpr qint64 kReadBound = 64 << 20;    // bytes read by the action
constexpr qint64 kGiB = qint64(1) << 30;

// A value of /proc/self/status (kB) or /proc/self/io (bytes), or -1.
qint64 procValue(const char* file, const QByteArray& key)
{
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Starts the resident peak afresh from what is resident now; false where
// the system does not let it.
bool resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A file of size bytes that holds head, then nothing (a hole), then tail.
void writeSparse(const QString& path, const QByteArray& head, qint64 size, const QByteArray& tail = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(head) == head.size());
    QVERIFY(file.resize(size - tail.size()));
    QVERIFY(file.seek(size - tail.size()));
    QVERIFY(file.write(tail) == tail.size());
}

QByteArray repeated(const QByteArray& line, int times)
{
    QByteArray bytes;
    bytes.reserve(line.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

// The header of a record, up to its first pixel line.
QByteArray recordHead(const QByteArray& name)
{
    return "ITEM: " + name + "\r\n" + ItemFormat::kSeparator + "\r\n 10 \r\n 20 \r\n 1 \r\n" + ItemFormat::kSeparator + "\r\n";
}

// A record of so many pixel lines, all blue, in the picture's first column
// and on.
QByteArray recordOfPixels(const QByteArray& name, int pixels)
{
    QByteArray bytes = recordHead(name);
    for (int i = 0; i < pixels; ++i)
        bytes += ItemFormat::pixelLine(0xFF0000, i / 320, i % 320);
    return bytes + ItemFormat::kEndLine + "\r\n";
}

// An item of 1,000 letters' name, the n-th.
QByteArray longName(int n) { return QByteArray::number(n).rightJustified(6, '0') + QByteArray(994, 'x'); }

class Folder {
public:
    Folder() { QVERIFY(data_.isValid() && outside_.isValid()); }
    void write(const QString& relative, const QByteArray& bytes) const { data_.write(relative, bytes); }
    QString path(const QString& relative) const { return data_.path(relative); }
    void writeOutside() const
    {
        QFile victim(outside_.filePath("victim.txt"));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("precious\r\n");
    }
    QMap<QString, QByteArray> state() const
    {
        QMap<QString, QByteArray> both = entryStates(data_.path());
        const QMap<QString, QByteArray> beside = entryStates(outside_.path());
        for (auto it = beside.begin(); it != beside.end(); ++it)
            both.insert(QStringLiteral("../outside/") + it.key(), it.value());
        return both;
    }
    // A second project to copy items to, with the item data file given.
    void otherProject(const QByteArray& data) const
    {
        write("Projects/Other.Project", "#BODYPIC#\r\nDefault.bmp\r\n#WARDROBE#\r\nOther.Data\r\n#BODYNAME#\r\nAnna\r\n");
        write("Projects/Other.Data", data);
        write("Projects/Other.Table", QByteArray());
        write("Projects/Other.Outfit", QByteArray());
    }

private:
    DataFolderFixture data_;
    QTemporaryDir outside_;
};

bool restOn(Form1& w, ListBox* list, const QString& entry)
{
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    HELPER_VERIFY(found.size() == 1);
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    // An outfit's picture is drawn between the window's events.
    for (int turn = 0; turn < 1000000 && !(w.capabilities().tips->pictureTip() && w.capabilities().tips->pictureTip()->isVisible()); ++turn)
        QCoreApplication::processEvents();
    return true;
}

bool tipShows(const Form1& w, const QString& entry)
{
    return w.capabilities().tips->pictureTip() && w.capabilities().tips->pictureTip()->isVisible() && w.capabilities().tips->pictureTip()->accessibleName() == entry;
}

struct Case {
    const char* name;
    std::function<void(const Folder&)> lay;  // the hostile files
    std::function<bool(Form1&)> act;         // what the user does
    int message;                              // the text the window shows, or 0
    const char* named;                        // the item or outfit the text names
    std::function<bool(Form1&)> after;       // what the window shows then
    // Hostile files laid once the window is up: the item table, which the
    // start makes afresh.
    std::function<void(const Folder&)> layLater = nullptr;
};

const QByteArray kOutfitOfTwoMillion = "OUTFIT: Long\r\n" + repeated("x\r\n", 2000000);
const QByteArray kOutfitOfSunHats = "OUTFIT: Hats\r\n" + repeated("Sun hat\r\n", 700000);

void layLongNames(const Folder& folder)
{
    QByteArray data, outfit = "OUTFIT: Many\r\n";
    for (int n = 0; n < 2000; ++n) {
        data += recordOfPixels(longName(n), 1);
        outfit += longName(n) + "\r\n";
    }
    folder.write("Projects/Default.Data", data);
    folder.write("Projects/Default.Table", itemTableFor(data));
    folder.write("Projects/Default.Outfit", outfit);
}

void layHugeRecord(const Folder& folder)
{
    writeSparse(folder.path("Projects/Default.Data"), recordOfPixels("Sun hat", 3) + recordHead("Big"),
                kGiB + kGiB / 2, QByteArray("\r\n") + ItemFormat::kEndLine + "\r\n");
    folder.otherProject(QByteArray());
}

// What the rows lay and do, and what they find afterwards.
std::function<void(const Folder&)> outfitFile(const QByteArray& bytes)
{
    return [bytes](const Folder& f) { f.write("Projects/Default.Outfit", bytes); };
}
std::function<bool(Form1&)> restOnOutfit(const QString& name)
{
    return [name](Form1& w) { return restOn(w, w.OutfitList, name); };
}
std::function<bool(Form1&)> putOn(const QString& name)
{
    return [name](Form1& w) { return clickEntry(w.OutfitList, name); };
}
std::function<bool(Form1&)> tipOf(const QString& name)
{
    return [name](Form1& w) { return tipShows(w, name); };
}
std::function<bool(Form1&)> worn(int count)
{
    return [count](Form1& w) { return w.Dressed->ListCount() == count; };
}
std::function<bool(Form1&)> show(const QString& item)
{
    return [item](Form1& w) { return clickEntry(w.Wardrobe, item); };
}
std::function<bool(Form1&)> copyToOther(const QString& item)
{
    return [item](Form1& w) {
        if (!clickEntry(w.Wardrobe, item))
            return false;
        w.capabilities().itemCopy->copyToProject(QStringLiteral("Other.Project"));
        return true;
    };
}

const QList<Case>& cases()
{
    static const QList<Case> all = {
        {"outfit of 2,000,000 lines, rested on", outfitFile(kOutfitOfTwoMillion), restOnOutfit("Long"), 0, "",
         tipOf("Long")},
        {"outfit of 2,000,000 lines, put on", outfitFile(kOutfitOfTwoMillion), putOn("Long"), Text::MsgOutfitCut,
         "Long", worn(OutfitFile::kMaxEntries)},
        {"outfit of 700,000 worn items, rested on", outfitFile(kOutfitOfSunHats), restOnOutfit("Hats"), 0, "",
         tipOf("Hats")},
        {"outfit of 700,000 worn items, put on", outfitFile(kOutfitOfSunHats), putOn("Hats"), Text::MsgOutfitCut,
         "Hats", worn(OutfitFile::kMaxEntries)},
        {"outfit of 2,000 entries over a table of long names, put on", layLongNames, putOn("Many"), 0, "",
         worn(2000)},
        {"outfit of 2,000 entries over a table of long names, rested on", layLongNames, restOnOutfit("Many"), 0, "",
         tipOf("Many")},
        {"record of a 1.5 GiB run, copied to a project", layHugeRecord, copyToOther("Big"), Text::MsgItemTooLarge,
         "Big", nullptr},
        {"record of a 1.5 GiB run, shown", layHugeRecord, show("Big"), Text::MsgItemCut, "Big", nullptr},
        {"record of a 1.5 GiB run, rested on", layHugeRecord,
         [](Form1& w) { return restOn(w, w.Wardrobe, "Big"); }, 0, "", nullptr},
        {"record of 64,001 pixels, shown",
         [](const Folder& f) { f.write("Projects/Default.Data", recordOfPixels("Big", 64001)); }, show("Big"),
         Text::MsgItemCut, "Big", nullptr},
        {"record of 64,001 pixels, copied to a project",
         [](const Folder& f) {
             f.write("Projects/Default.Data", recordOfPixels("Big", 64001));
             f.otherProject(QByteArray());
         },
         copyToOther("Big"), Text::MsgItemTooLarge, "Big", nullptr},
        {"target data file of a 3 GiB run, copied to",
         [](const Folder& f) {
             f.otherProject(QByteArray());
             writeSparse(f.path("Projects/Other.Data"), recordOfPixels("Cap", 2), 3 * kGiB);
         },
         copyToOther("Sun hat"), Text::MsgProjectFilesUnusable, "Sun hat", nullptr},
        {"item table of a 3 GiB run, an item shown", [](const Folder&) {}, show("Sun hat"), 0, "",
         [](Form1& w) { return w.State.OffsetX != 0 || w.State.OffsetY != 0; },
         [](const Folder& f) { writeSparse(f.path("Projects/Default.Table"), "ITEM: Sun hat\r\n", 3 * kGiB); }},
        {"wardrobe of 10,001 items, started",
         [](const Folder& f) {
             QByteArray data;
             for (int n = 0; n <= ItemFormat::kMaxItems; ++n)
                 data += "ITEM: " + QByteArray::number(n) + "\r\n";
             f.write("Projects/Default.Data", data);
             f.write("Projects/Default.Table", itemTableFor(data));
         },
         [](Form1&) { return true; }, Text::MsgWardrobeCut, "",
         [](Form1& w) { return w.Wardrobe->ListCount() == ItemFormat::kMaxItems; }},
        {"outfit file of 10,001 outfits, started",
         [](const Folder& f) {
             QByteArray outfits;
             for (int n = 0; n <= OutfitFile::kMaxOutfits; ++n)
                 outfits += "OUTFIT: " + QByteArray::number(n) + "\r\nSun hat\r\n";
             f.write("Projects/Default.Outfit", outfits);
         },
         [](Form1&) { return true; }, Text::MsgOutfitsCut, "",
         [](Form1& w) { return w.OutfitList->ListCount() == OutfitFile::kMaxOutfits; }},
    };
    return all;
}

}  // namespace

class BoundsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void staysWithinBounds_data();
    void staysWithinBounds();
};

void BoundsTest::initTestCase()
{
    if (!resetResidentPeak() || procValue("/proc/self/io", "rchar") < 0)
        QSKIP("the system does not tell this process's resident peak or bytes read");
    // What a first window costs once for every later one (fonts, styles)
    // is paid here, not counted against a row.
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    click(window->LetsGo);
    QVERIFY(restOn(*window, window->Wardrobe, QStringLiteral("Sun hat")));
}

void BoundsTest::staysWithinBounds_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << i;
}

void BoundsTest::staysWithinBounds()
{
    QFETCH(int, row);
    const Case& c = cases()[row];
    Folder folder;
    folder.writeOutside();
    c.lay(folder);
    if (QTest::currentTestFailed())
        return;
    // The start is measured too: it reads every list the window shows.
    QVERIFY(resetResidentPeak());
    const qint64 residentBefore = procValue("/proc/self/status", "VmRSS") * 1024;
    const qint64 readBefore = procValue("/proc/self/io", "rchar");
    auto window = std::make_unique<Form1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    click(window->LetsGo);
    if (c.layLater)
        c.layLater(folder);
    const QMap<QString, QByteArray> before = folder.state();
    QVERIFY(c.act(*window));
    const qint64 read = procValue("/proc/self/io", "rchar") - readBefore;
    const qint64 grown = procValue("/proc/self/status", "VmHWM") * 1024 - residentBefore;

    QVERIFY2(!kPeakMeasuresProgram || grown < kMemoryBound, qPrintable(QStringLiteral("the peak grew by %1 MB").arg(grown >> 20)));
    QVERIFY2(read < kReadBound, qPrintable(QStringLiteral("%1 MB were read").arg(read >> 20)));
    QVERIFY(sameFiles(folder.state(), before));
    if (c.message != 0) {
        // Whole on the message line, or in its tooltip where the line is short.
        const QString text = window->messages().addedText(c.message)
                                 .replace(QLatin1String("#NAME#"), QLatin1String(c.named))
                                 .replace(QLatin1String("#PROJECT#"), QLatin1String("Other"));
        QVERIFY2(window->Warnings->Caption() == text || window->Warnings->ToolTipText().startsWith(text),
                 qPrintable(window->Warnings->Caption()));
    }
    if (c.after)
        QVERIFY(c.after(*window));
}

QTEST_MAIN(BoundsTest)
#include "tst_bounds.moc"

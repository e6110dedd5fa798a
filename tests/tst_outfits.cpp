// Outfits: saving the worn list under a name, putting an outfit on again by
// a click in OutfitList, deleting one, and what missing or damaged outfit
// files do (what the name box keeps of the typing: tst_toolkit). Everything
// goes through the real widgets; the outfit file is compared byte for byte.
#include "TestSupport.h"
#include "formats/picture/Colour.h"

#include <QtTest>

namespace {

// Relative to the data folder. start writes it only when given outfit bytes, and the tests compare
// it byte for byte after each step.
const QString kOutfitFile = QStringLiteral("Projects/Default.Outfit");
// deleting checks that removing an outfit does not leave this file behind.
const QString kWorkingFile = QStringLiteral("Projects/Default.txt");

// The items of the default wardrobe that the outfits below wear.
const QStringList kItems{"Summer dress", "Striped top", "Sun hat", "Red shoes", "Pleated skirt"};

// Returns an empty array when the file cannot be opened. That array is null, so passing it to
// start leaves the default outfit file in place. Tests that need real content check it with
// isEmpty first.
QByteArray fixture(const QString& name)
{
    // QFINDTESTDATA looks for the path near the test source or binary and warns when it finds
    // nothing.
    QFile file(QFINDTESTDATA("fixtures/outfits/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Every test function gets a fresh DataFolderFixture from init and loses it, with its window, in
// cleanup. bare_, alone_ and probes_ are filled once in initTestCase, and shows depends on them in
// every test.
class OutfitsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saving_data();
    void saving();
    void savingLeavesOutEmptyEntries();
    void savedOutfitStartsALineOfItsOwn_data();
    void savedOutfitStartsALineOfItsOwn();
    void savingRefused_data();
    void savingRefused();

    void loading_data();
    void loading();

    void deleting_data();
    void deleting();
    void deleteOffWithoutAChoice();

    void missingOutfitFile();
    void damagedOutfitFileIsOnlyRead();

private:
    // Starts the window on the data folder, with the outfit file holding
    // outfits (left as the defaults have it when null), and opens dressing.
    bool start(const QByteArray& outfits = QByteArray());
    // Puts the items on through Wardrobe and DressItem and repaints with a
    // click in Dressed.
    bool wear(const QStringList& names);
    // Whether BodyPic shows the body with these items painted over it, in
    // this order, at every probe point.
    bool shows(const QStringList& order) const;
    // Only plain files are listed. Comparing the list before and after an action shows that no
    // project file was added or removed.
    QStringList projectFiles() const { return QDir(folder_->path("Projects")).entryList(QDir::Files); }

    // cleanup resets window_ before folder_, so the window is gone before its folder.
    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<Form1> window_;

    QImage bare_;                    // the body alone
    QHash<QString, QImage> alone_;   // BodyPic with one item painted alone
    QList<QPoint> probes_;           // a point of each item that no other paints, and a shared one
};

// Paints each item alone once, as a click in Wardrobe does, to learn where
// it paints and in which colour.
void OutfitsTest::initTestCase()
{
    // The body picture from the program's resources. Its 200 x 450 size bounds the search for
    // probe points below.
    bare_ = QImage(QStringLiteral(":/defaults/Projects/Default.bmp"));
    QCOMPARE(bare_.size(), QSize(200, 450));
    // QtTest runs init and cleanup around each test function but not around initTestCase, so it
    // calls them itself to get a folder and window for painting.
    init();
    QVERIFY(start());
    // Each click shows only that item over the body. The surface is copied so that later clicks
    // cannot change the stored image.
    for (const QString& item : kItems) {
        QVERIFY(clickEntry(window_->Wardrobe, item));
        alone_.insert(item, window_->BodyPic->surface().copy());
    }
    // Drops this folder and window; init makes a new folder before the first test function.
    cleanup();

    // An item paints a pixel when its alone picture differs there from the bare body.
    auto paints = [this](const QString& item, int x, int y) {
        return alone_[item].pixel(x, y) != bare_.pixel(x, y);
    };
    // For each item, the rows are scanned from the top and left to right. The first pixel it
    // paints and no other item paints becomes its probe, so probes_ follows the order of kItems.
    for (const QString& item : kItems) {
        bool found = false;
        for (int y = 0; y < bare_.height() && !found; ++y) {
            for (int x = 0; x < bare_.width() && !found; ++x) {
                found = paints(item, x, y) &&
                        std::none_of(kItems.begin(), kItems.end(), [&](const QString& other) {
                            return other != item && paints(other, x, y);
                        });
                if (found)
                    probes_.append(QPoint(x, y));
            }
        }
        // The item's name goes into the failure message, showing which item has no pixel of its
        // own.
        QVERIFY2(found, qPrintable(item));
    }
    // Where the top lies over the dress, the layer order shows.
    bool shared = false;
    // One more probe where both dress and top paint in different colours. Only there does the
    // result depend on which of the two is painted last.
    for (int y = 0; y < bare_.height() && !shared; ++y) {
        for (int x = 0; x < bare_.width() && !shared; ++x) {
            shared = paints("Summer dress", x, y) && paints("Striped top", x, y) &&
                     alone_["Summer dress"].pixel(x, y) != alone_["Striped top"].pixel(x, y);
            if (shared)
                probes_.append(QPoint(x, y));
        }
    }
    QVERIFY(shared);
}

void OutfitsTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
}

void OutfitsTest::cleanup()
{
    window_.reset();
    folder_.reset();
}

// A null outfits array keeps the default file. A non-null empty array, such as QByteArray(""),
// writes an empty file. The beep count is reset last, so later counts hold only the test's own
// beeps.
bool OutfitsTest::start(const QByteArray& outfits)
{
    if (!outfits.isNull())
        folder_->write(kOutfitFile, outfits);
    window_ = folder_->startShown();
    HELPER_VERIFY(window_);
    // Opens the dressing panel; the check below needs OutfitList and NameOfOutfit visible.
    window_->LetsGo->click();
    HELPER_VERIFY(window_->OutfitList->Visible() && window_->NameOfOutfit->Visible());
    // Converted to the reference's format so that the two images are compared in one format.
    // Nothing is worn yet, so it must be the bare body.
    HELPER_COMPARE(window_->BodyPic->surface().convertToFormat(bare_.format()), bare_);
    folder_->resetBeeps();
    return true;
}

// Fails early if dressing does not list the names in the given order. The click on the first row
// of Dressed repaints the figure before the probes are checked.
bool OutfitsTest::wear(const QStringList& names)
{
    HELPER_VERIFY(dress(*window_, names));
    HELPER_COMPARE(entries(window_->Dressed), names);
    HELPER_VERIFY(clickRow(window_->Dressed, 0));
    HELPER_VERIFY(shows(names));
    return true;
}

// The expected colour at each probe starts as the bare pixel. Each item of order that paints there
// replaces it, so the last one wins. For example, at the shared probe, {"Summer dress", "Striped
// top"} expects the top's colour and the reverse order expects the dress's. Names without an alone
// picture, such as "" or items not in kItems, are skipped.
bool OutfitsTest::shows(const QStringList& order) const
{
    bool shown = true;
    for (const QPoint& p : probes_) {
        QRgb expected = bare_.pixel(p);
        for (const QString& item : order)
            if (alone_.contains(item) && alone_.value(item).pixel(p) != bare_.pixel(p))
                expected = alone_.value(item).pixel(p);
        // Point gives the colour as an int, so the expected QRgb is converted with
        // Colour::fromQRgb. Every wrong probe is logged before the result is returned.
        const int colour = window_->BodyPic->Point(p.x(), p.y());
        if (colour != Colour::fromQRgb(expected)) {
            qWarning("at (%d, %d): %d, expected %d", p.x(), p.y(), colour, Colour::fromQRgb(expected));
            shown = false;
        }
    }
    return shown;
}

// ---- Saving

void OutfitsTest::saving_data()
{
    // An empty name becomes QByteArray(""), which start writes as an empty file instead of keeping
    // the defaults.
    QTest::addColumn<QString>("before");  // fixture; empty: the empty file of a new project
    QTest::addColumn<QStringList>("worn");
    QTest::addColumn<QString>("name");
    // The bytes expected after the old content: an "OUTFIT: " heading with the name, then one
    // entry per worn item, each line ended by CR LF.
    QTest::addColumn<QByteArray>("appended");
    QTest::addColumn<QStringList>("listed");

    const QStringList three{"Beach", "Office", "Evening"};
    QTest::newRow("worn order into the empty file")
        << "" << QStringList{"Sun hat", "Summer dress"} << "Picnic"
        << QByteArray("OUTFIT: Picnic\r\nSun hat\r\nSummer dress\r\n") << QStringList{"Picnic"};
    QTest::newRow("after the outfits already there")
        << "ThreeOutfits.Outfit" << QStringList{"Red shoes", "Striped top", "Summer dress"} << "Sunday"
        << QByteArray("OUTFIT: Sunday\r\nRed shoes\r\nStriped top\r\nSummer dress\r\n")
        << three + QStringList{"Sunday"};
    QTest::newRow("nothing worn: a heading alone")
        << "ThreeOutfits.Outfit" << QStringList() << "Bare" << QByteArray("OUTFIT: Bare\r\n")
        << three + QStringList{"Bare"};
    QTest::newRow("blanks and a comma in the name")
        << "" << QStringList{"Red shoes"} << "Beach, day 2" << QByteArray("OUTFIT: Beach, day 2\r\nRed shoes\r\n")
        << QStringList{"Beach, day 2"};
    // A name of 30 'N's; its expected bytes come from toLatin1 of the same string.
    const QString longest(30, QLatin1Char('N'));
    QTest::newRow("thirty characters")
        << "" << QStringList{"Sun hat"} << longest << ("OUTFIT: " + longest.toLatin1() + "\r\nSun hat\r\n")
        << QStringList{longest};
    // "Beach" is listed, but the whole name differs, so saving goes ahead.
    QTest::newRow("a listed name with more after it")
        << "ThreeOutfits.Outfit" << QStringList{"Sun hat"} << "Beach 2" << QByteArray("OUTFIT: Beach 2\r\nSun hat\r\n")
        << three + QStringList{"Beach 2"};
}

void OutfitsTest::saving()
{
    QFETCH(QString, before);
    QFETCH(QStringList, worn);
    QFETCH(QString, name);
    QFETCH(QByteArray, appended);
    QFETCH(QStringList, listed);

    // The outfit file before saving, also used as the prefix the saved file must keep unchanged.
    const QByteArray old = before.isEmpty() ? QByteArray("") : fixture(before);
    QVERIFY(start(old));
    if (worn.isEmpty()) {
        // The button stays enabled when the worn list is emptied after typing.
        QVERIFY(wear({"Sun hat"}));
        type(window_->NameOfOutfit, name);
        click(window_->RemoveAllItems);
    } else {
        QVERIFY(wear(worn));
        type(window_->NameOfOutfit, name);
    }
    QCOMPARE(window_->NameOfOutfit->Text(), name);
    QVERIFY(window_->SaveOutfit->Enabled());
    QVERIFY(!window_->DeleteOutfit->Enabled());  // no outfit chosen
    // A caption is set by hand so that the check after saving shows it was cleared.
    window_->Warnings->setCaption("old");

    click(window_->SaveOutfit);
    // Saving appends; everything already in the file stays in front, byte for byte.
    QCOMPARE(folder_->read(kOutfitFile), old + appended);
    QCOMPARE(entries(window_->OutfitList), listed);
    QCOMPARE(window_->NameOfOutfit->Text(), QString());
    QCOMPARE(window_->Warnings->Caption(), QString());
    QVERIFY(!window_->SaveOutfit->Enabled());
    QVERIFY(!window_->DeleteOutfit->Enabled());
    // Saving leaves the worn list as it was, in its order.
    QCOMPARE(entries(window_->Dressed), worn);
    QCOMPARE(folder_->beeps(), 0);

    // Put on again, it is the same worn list.
    click(window_->RemoveAllItems);
    // The new outfit is the last row, since saving adds its name to the end of the list.
    QVERIFY(clickRow(window_->OutfitList, listed.size() - 1));
    QCOMPARE(entries(window_->Dressed), worn);
    QVERIFY(shows(worn));
}

// An outfit put on from the file may bring an empty entry; it is not saved.
void OutfitsTest::savingLeavesOutEmptyEntries()
{
    // The first outfit of this fixture holds an empty line between its two items.
    const QByteArray old = fixture("EmptyLineAmongEntries.Outfit");
    QVERIFY(start(old));
    QVERIFY(clickRow(window_->OutfitList, 0));
    QCOMPARE(entries(window_->Dressed), QStringList({"Sun hat", "", "Red shoes"}));
    type(window_->NameOfOutfit, "Again");
    QVERIFY(window_->SaveOutfit->Enabled());

    click(window_->SaveOutfit);
    // The empty entry shown in Dressed is dropped from the saved outfit, while Dressed still shows
    // it afterwards.
    QCOMPARE(folder_->read(kOutfitFile), old + "OUTFIT: Again\r\nSun hat\r\nRed shoes\r\n");
    QCOMPARE(entries(window_->OutfitList), QStringList({"Beach", "Office", "Again"}));
    QCOMPARE(entries(window_->Dressed), QStringList({"Sun hat", "", "Red shoes"}));
}

// A file edited by hand may end in the middle of its last entry; the new
// heading must still start a line of its own, and the outfit before it
// keep its entries.
void OutfitsTest::savedOutfitStartsALineOfItsOwn_data()
{
    // Appended to a fixture whose last line, "Red shoes", has no line end.
    QTest::addColumn<QByteArray>("ending");  // after the fixture's last entry
    QTest::addColumn<QByteArray>("joint");   // what saving puts before the new heading

    // Only a file without a final line end gets CR LF put in front of the new heading. CR alone
    // and LF alone count as line ends, so nothing is added after them.
    QTest::newRow("no line end") << QByteArray("") << QByteArray("\r\n");
    QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("LF alone") << QByteArray("\n") << QByteArray();
    QTest::newRow("CR alone") << QByteArray("\r") << QByteArray();
}

void OutfitsTest::savedOutfitStartsALineOfItsOwn()
{
    QFETCH(QByteArray, ending);
    QFETCH(QByteArray, joint);
    const QByteArray old = fixture("LastLineWithoutLineEnd.Outfit") + ending;
    // Makes sure the fixture was found and has the entry the ending is added after.
    QVERIFY(old.contains("Red shoes"));
    QVERIFY(start(old));
    QVERIFY(wear({"Sun hat", "Summer dress"}));
    type(window_->NameOfOutfit, "Picnic");

    click(window_->SaveOutfit);
    QCOMPARE(folder_->read(kOutfitFile), old + joint + "OUTFIT: Picnic\r\nSun hat\r\nSummer dress\r\n");
    // The new outfit is listed third, and the outfit before it still holds its last entry on its
    // own, not merged with the heading.
    QCOMPARE(entries(window_->OutfitList), QStringList({"Beach", "Shoes", "Picnic"}));
    QVERIFY(clickRow(window_->OutfitList, 1));
    QCOMPARE(entries(window_->Dressed), QStringList({"Striped top", "Red shoes"}));
    QVERIFY(clickRow(window_->OutfitList, 2));
    QCOMPARE(entries(window_->Dressed), QStringList({"Sun hat", "Summer dress"}));
    QVERIFY(shows({"Sun hat", "Summer dress"}));
}

void OutfitsTest::savingRefused_data()
{
    // "text" indexes State.Texts for the expected warning: 40 for a missing name, 41 for a name
    // already listed. "left" is where Warnings must end up after the refusal.
    QTest::addColumn<QString>("savedFirst");  // saved through the window first; empty: nothing
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("left");

    // The missing-name warning moves Warnings to 300. For a listed name it stays at the 230 that
    // the test sets beforehand.
    QTest::newRow("no name") << "" << "" << 40 << 300;
    QTest::newRow("a listed name") << "" << "Beach" << 41 << 230;
    QTest::newRow("a listed name in small letters") << "" << "beach" << 41 << 230;
    QTest::newRow("a listed name in capitals") << "" << "BEACH" << 41 << 230;
    // Names are compared without letter case, so "pICNIC" is refused once "Picnic" is listed.
    QTest::newRow("saved twice, the second time in other case") << "Picnic" << "pICNIC" << 41 << 230;
}

void OutfitsTest::savingRefused()
{
    QFETCH(QString, savedFirst);
    QFETCH(QString, name);
    QFETCH(int, text);
    QFETCH(int, left);

    QVERIFY(start(fixture("ThreeOutfits.Outfit")));
    QVERIFY(wear({"Sun hat"}));
    if (!savedFirst.isEmpty()) {
        type(window_->NameOfOutfit, savedFirst);
        click(window_->SaveOutfit);
        QCOMPARE(entries(window_->OutfitList).last(), savedFirst);
    }
    // A save turns SaveOutfit off. After this click in Dressed and the typing, the button must be
    // on again before the refused save.
    QVERIFY(clickRow(window_->Dressed, 0));
    type(window_->NameOfOutfit, name);
    QVERIFY(window_->SaveOutfit->Enabled());
    // Set beforehand so that a moved warning shows as a different value.
    window_->Warnings->setLeft(230);
    const QByteArray old = folder_->read(kOutfitFile);
    const QStringList listed = entries(window_->OutfitList);
    // The two texts differ and the chosen one is not empty, so the caption check shows which
    // warning appeared.
    QVERIFY(!window_->State.Texts[text].isEmpty());
    QVERIFY(window_->State.Texts[40] != window_->State.Texts[41]);

    click(window_->SaveOutfit);
    // One beep for one refusal. The file, the list, the typed name and the worn list must stay as
    // they were.
    QCOMPARE(folder_->beeps(), 1);
    QCOMPARE(window_->Warnings->Caption(), window_->State.Texts[text]);
    QCOMPARE(window_->Warnings->Left(), left);
    QCOMPARE(folder_->read(kOutfitFile), old);
    QCOMPARE(entries(window_->OutfitList), listed);
    QCOMPARE(window_->NameOfOutfit->Text(), name);
    QCOMPARE(entries(window_->Dressed), QStringList{"Sun hat"});
}

// ---- Loading

void OutfitsTest::loading_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("worn");

    const QStringList three{"Beach", "Office", "Evening"};
    QTest::newRow("first of three") << "ThreeOutfits.Outfit" << three << 0 << QStringList{"Sun hat", "Summer dress"};
    QTest::newRow("middle of three") << "ThreeOutfits.Outfit" << three << 1
                                     << QStringList{"Summer dress", "Striped top"};
    QTest::newRow("last of three, to the last line")
        << "ThreeOutfits.Outfit" << three << 2 << QStringList{"Striped top", "Summer dress", "Red shoes"};
    QTest::newRow("last line without a line end")
        << "LastLineWithoutLineEnd.Outfit" << QStringList{"Beach", "Shoes"} << 1
        << QStringList{"Striped top", "Red shoes"};
    QTest::newRow("no entries, between two")
        << "EmptyOutfitBetween.Outfit" << QStringList{"Beach", "Nothing", "Office"} << 1 << QStringList();
    QTest::newRow("no entries, last")
        << "EmptyOutfitLast.Outfit" << QStringList{"Beach", "Office", "Nothing"} << 2 << QStringList();
    // A line "OUTFIT: Summer dress" among the entries starts a new outfit named "Summer dress" and
    // ends the one before.
    QTest::newRow("an entry with the heading word is a heading")
        << "EntryReadAsHeading.Outfit" << QStringList{"Beach", "Summer dress"} << 0 << QStringList{"Sun hat"};
    QTest::newRow("after an entry read as a heading")
        << "EntryReadAsHeading.Outfit" << QStringList{"Beach", "Summer dress"} << 1 << QStringList{"Red shoes"};
    // "OUTFIT:" without its blank does not start an outfit; the whole line is worn as an entry of
    // the first outfit.
    QTest::newRow("the heading word without its blank is an entry")
        << "HeadingWordWithoutBlank.Outfit" << QStringList{"Beach", "ummer dress", "Shoes"} << 0
        << QStringList{"Sun hat", "OUTFIT:Summer dress"};
    // Entries missing from the wardrobe are still put into Dressed. shows ignores them, since they
    // have no alone picture.
    QTest::newRow("items gone from the wardrobe")
        << "GoneFromWardrobe.Outfit" << QStringList{"Old things"} << 0
        << QStringList{"Sun hat", "Velvet cape", "Red shoes"};
    // "BEACH" and "Beach" are two outfits; the second row puts on its own entry.
    QTest::newRow("headings compared with letter case")
        << "HeadingsDifferingInCase.Outfit" << QStringList{"BEACH", "Beach"} << 1 << QStringList{"Sun hat"};
    QTest::newRow("same heading twice: the first is put on")
        << "TwoAdjacentSameHeading.Outfit" << QStringList{"Beach", "Beach", "Office"} << 1 << QStringList{"Sun hat"};
    // The empty line is worn as an entry "" between the two items.
    QTest::newRow("an empty line is an entry")
        << "EmptyLineAmongEntries.Outfit" << QStringList{"Beach", "Office"} << 0
        << QStringList{"Sun hat", "", "Red shoes"};
}

void OutfitsTest::loading()
{
    QFETCH(QString, file);
    QFETCH(QStringList, listed);
    QFETCH(int, row);
    QFETCH(QStringList, worn);

    const QByteArray bytes = fixture(file);
    // A missing fixture would come back null, and start would then keep the default file. This
    // check stops that from going unnoticed.
    QVERIFY(!bytes.isEmpty());
    QVERIFY(start(bytes));
    QCOMPARE(entries(window_->OutfitList), listed);

    // A worn item that the outfit does not hold, then a wardrobe preview
    // with its marks, a pixel painted by hand and shifted items.
    QVERIFY(wear({"Pleated skirt"}));
    // A click in Wardrobe shows a preview and sets DressingMark to "#". Loading an outfit must
    // clear it.
    QVERIFY(clickEntry(window_->Wardrobe, "Pleated skirt"));
    QCOMPARE(window_->State.DressingMark, QStringLiteral("#"));
    // The bottom-right pixel of the 200 x 450 body, painted by hand. A repaint from the bare body
    // restores it.
    const QPoint hand(199, 449);
    window_->BodyPic->PSet(hand.x(), hand.y(), Colour::rgb(1, 2, 3));
    window_->State.ItemShiftX = 7;
    window_->State.ItemShiftY = -4;
    // Turned off by hand, so that the later check shows that loading turns it on.
    window_->DeleteOutfit->setEnabled(false);
    QVERIFY(window_->SaveOutfit->Enabled());

    // Loading replaces the worn list and leaves no row chosen. It repaints from the bare body,
    // turns Save off and Delete on, and clears the mark, the shifts and the current item name. It
    // neither writes the file nor beeps.
    QVERIFY(clickRow(window_->OutfitList, row));
    QCOMPARE(entries(window_->Dressed), worn);
    QCOMPARE(window_->Dressed->ListIndex(), -1);
    QCOMPARE(window_->BodyPic->Point(hand.x(), hand.y()), Colour::fromQRgb(bare_.pixel(hand)));
    QVERIFY(shows(worn));
    QVERIFY(!window_->SaveOutfit->Enabled());
    QVERIFY(window_->DeleteOutfit->Enabled());
    QCOMPARE(window_->State.DressingMark, QString());
    QCOMPARE(window_->State.ItemShiftX, 0);
    QCOMPARE(window_->State.ItemShiftY, 0);
    QCOMPARE(window_->State.CurrentItemName, QString());
    QCOMPARE(folder_->read(kOutfitFile), bytes);
    QCOMPARE(folder_->beeps(), 0);
}

// ---- Deleting

void OutfitsTest::deleting_data()
{
    QTest::addColumn<QString>("file");
    // For -1, row 0 is clicked first and the choice is then taken away, which turns the delete
    // button off.
    QTest::addColumn<int>("row");  // -1: clicked, then nothing selected
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("first") << "ThreeOutfits.Outfit" << 0 << "ThreeOutfitsFirstDeleted.Outfit"
                           << QStringList{"Office", "Evening"};
    QTest::newRow("middle") << "ThreeOutfits.Outfit" << 1 << "ThreeOutfitsMiddleDeleted.Outfit"
                            << QStringList{"Beach", "Evening"};
    QTest::newRow("last") << "ThreeOutfits.Outfit" << 2 << "ThreeOutfitsLastDeleted.Outfit"
                          << QStringList{"Beach", "Office"};
    QTest::newRow("last, without entries") << "EmptyOutfitLast.Outfit" << 2 << "EmptyOutfitLastDeleted.Outfit"
                                           << QStringList{"Beach", "Office"};
    QTest::newRow("followed by one without entries at the end")
        << "EmptyOutfitLast.Outfit" << 1 << "EmptyOutfitLastOneBeforeDeleted.Outfit"
        << QStringList{"Beach", "Nothing"};
    // Either row of two same headings gives the same file, with the first of them deleted.
    QTest::newRow("same heading twice, first clicked")
        << "TwoAdjacentSameHeading.Outfit" << 0 << "TwoAdjacentSameHeadingFirstDeleted.Outfit"
        << QStringList{"Beach", "Office"};
    QTest::newRow("same heading twice, second clicked")
        << "TwoAdjacentSameHeading.Outfit" << 1 << "TwoAdjacentSameHeadingFirstDeleted.Outfit"
        << QStringList{"Beach", "Office"};
    // The button is off then: a click changes nothing, the worn list stays.
    QTest::newRow("nothing selected") << "ThreeOutfits.Outfit" << -1 << "ThreeOutfits.Outfit"
                                      << QStringList{"Beach", "Office", "Evening"};
    QTest::newRow("nothing selected, an empty line among the entries")
        << "EmptyLineAmongEntries.Outfit" << -1 << "EmptyLineAmongEntries.Outfit" << QStringList{"Beach", "Office"};
}

void OutfitsTest::deleting()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QString, after);
    QFETCH(QStringList, listed);

    QVERIFY(start(fixture(file)));
    const QStringList filesBefore = projectFiles();
    // qMax makes the -1 rows click row 0 too; the choice is cleared just after.
    QVERIFY(clickRow(window_->OutfitList, qMax(row, 0)));
    if (row < 0)
        window_->OutfitList->setListIndex(-1);
    // An extra worn item, a painted pixel and an enabled Save button. A real deletion must clear
    // all three.
    window_->Dressed->AddItem("Red shoes");
    const QStringList worn = entries(window_->Dressed);
    window_->BodyPic->PSet(10, 10, Colour::rgb(1, 2, 3));
    window_->SaveOutfit->setEnabled(true);
    // Delete is on only while an outfit is chosen.
    QCOMPARE(window_->DeleteOutfit->Enabled(), row >= 0);

    click(window_->DeleteOutfit);
    if (row < 0) {
        QCOMPARE(folder_->read(kOutfitFile), fixture(after));
        QCOMPARE(entries(window_->Dressed), worn);
        QCOMPARE(window_->BodyPic->Point(10, 10), Colour::rgb(1, 2, 3));
        QCOMPARE(entries(window_->OutfitList), listed);
        return;
    }
    QCOMPARE(folder_->read(kOutfitFile), fixture(after));
    // Deleting rewrites only the outfit file: no working file appears, and the project files stay
    // the same.
    QVERIFY(!folder_->exists(kWorkingFile));
    QCOMPARE(projectFiles(), filesBefore);
    QCOMPARE(window_->Dressed->ListCount(), 0);
    QCOMPARE(window_->BodyPic->surface().convertToFormat(bare_.format()), bare_);
    QCOMPARE(entries(window_->OutfitList), listed);
    QCOMPARE(window_->OutfitList->ListIndex(), -1);
    QVERIFY(!window_->SaveOutfit->Enabled());
    QVERIFY(!window_->DeleteOutfit->Enabled());
    QCOMPARE(folder_->beeps(), 0);
    // The worn list it cleared comes back with Ctrl+Z, with the outfit.
    window_->capabilities().history->undo();
    QCOMPARE(folder_->read(kOutfitFile), fixture(file));
    QCOMPARE(entries(window_->Dressed), worn);
}

// With no outfit chosen the delete button is off, so that no click takes
// the worn items off for nothing: after the panel opens, after an outfit
// is deleted, after the list is read anew or its choice is gone.
void OutfitsTest::deleteOffWithoutAChoice()
{
    QVERIFY(start(fixture("ThreeOutfits.Outfit")));
    Form1& w = *window_;
    QVERIFY(!w.DeleteOutfit->Enabled());
    QVERIFY(wear({"Pleated skirt"}));
    // A click on the off button leaves the worn item on.
    click(w.DeleteOutfit);
    QCOMPARE(entries(w.Dressed), QStringList{"Pleated skirt"});
    QVERIFY(clickRow(w.OutfitList, 1));
    QVERIFY(w.DeleteOutfit->Enabled());
    w.OutfitList->setListIndex(-1);
    QVERIFY(!w.DeleteOutfit->Enabled());
    QVERIFY(clickRow(w.OutfitList, 1));
    // Neither a new project nor switching the playground clears the choice in OutfitList.
    click(w.NewProject);
    click(w.PlaygroundOnOff);
    QVERIFY(w.DeleteOutfit->Enabled());  // still chosen
    // Reading the list anew drops the choice, so Delete goes off.
    w.FillOutfitList();
    QVERIFY(!w.DeleteOutfit->Enabled());
    // None of these steps wrote to the outfit file.
    QCOMPARE(folder_->read(kOutfitFile), fixture("ThreeOutfits.Outfit"));
}

// ---- Missing and damaged outfit files

void OutfitsTest::missingOutfitFile()
{
    folder_->remove(kOutfitFile);
    const QStringList filesBefore = projectFiles();
    QVERIFY(start());
    // Without a file the list is empty, and reading it again does not create the file.
    QCOMPARE(window_->OutfitList->ListCount(), 0);
    window_->FillOutfitList();
    QCOMPARE(window_->OutfitList->ListCount(), 0);
    QVERIFY(!folder_->exists(kOutfitFile));

    // The file goes away while its outfits are listed.
    folder_->write(kOutfitFile, fixture("ThreeOutfits.Outfit"));
    window_->FillOutfitList();
    QCOMPARE(window_->OutfitList->ListCount(), 3);
    // Removed after its three outfits are listed, so the list still shows them.
    folder_->remove(kOutfitFile);
    QVERIFY(wear({"Pleated skirt"}));
    window_->BodyPic->PSet(10, 10, Colour::rgb(1, 2, 3));

    // Clicking an outfit whose file is gone keeps the worn list. It still repaints the figure from
    // the bare body and turns Delete on, and it creates no file.
    QVERIFY(clickRow(window_->OutfitList, 0));
    QCOMPARE(entries(window_->Dressed), QStringList{"Pleated skirt"});
    QCOMPARE(window_->BodyPic->Point(10, 10), Colour::fromQRgb(bare_.pixel(10, 10)));
    QVERIFY(shows({"Pleated skirt"}));
    QVERIFY(window_->DeleteOutfit->Enabled());
    QVERIFY(!folder_->exists(kOutfitFile));
    QCOMPARE(projectFiles(), filesBefore);
}

void OutfitsTest::damagedOutfitFileIsOnlyRead()
{
    const QByteArray junk = fixture("BinaryJunk.Outfit");
    QVERIFY(!junk.isEmpty());
    QVERIFY(start(junk));
    // Taken after start, so it holds the files as they are once the damaged file has been read.
    const QStringList filesBefore = projectFiles();
    // The names read from the damaged file, as listed. Reading does not rewrite the file.
    QCOMPARE(entries(window_->OutfitList),
             QStringList({"Beach", "", "ight", QStringLiteral("Caf\u00e9 \u20ac"),
                          "Long" + QString(96, QLatin1Char('o')), "Last"}));
    QCOMPARE(folder_->read(kOutfitFile), junk);

    // The last listed outfit puts on a single known item, painted as usual.
    QVERIFY(clickRow(window_->OutfitList, 5));
    QCOMPARE(entries(window_->Dressed), QStringList{"Red shoes"});
    QVERIFY(shows({"Red shoes"}));
    // Loading another outfit still works. Neither click changes the file or the project files, and
    // neither beeps.
    QVERIFY(clickRow(window_->OutfitList, 0));
    QCOMPARE(entries(window_->Dressed).first(), QStringLiteral("Sun hat"));
    QCOMPARE(folder_->read(kOutfitFile), junk);
    QCOMPARE(projectFiles(), filesBefore);
    QCOMPARE(folder_->beeps(), 0);
}

// QTEST_MAIN makes the application object and runs the private slots. The moc include is needed
// because Q_OBJECT is declared in this source file.
QTEST_MAIN(OutfitsTest)
#include "tst_outfits.moc"

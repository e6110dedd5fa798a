// Bringing pictures in: a picture file dropped on the window or the figure
// is imported as if chosen by hand, one dropped on the body-picture list or
// chosen from its menu is copied into the project folder byte for byte,
// and what cannot be taken is refused with the files untouched. While
// importing, Space held (or the figure's menu) shows the picture exactly as
// capturing stores it.
#include "TestSupport.h"
#include "formats/files/FileAccess.h"
#include "formats/picture/Colour.h"
#include "formats/picture/PictureFile.h"
#include "window/controls/Platform.h"

#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>

namespace {

void sendSpace(QWidget* target, QEvent::Type type, bool autoRepeat = false)
{
    QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QApplication::sendEvent(target, &key);
}

// A picture drawn in letters, one a pixel: P purple, W white, R red,
// B blue, G green, ~ see-through (blue under it, alpha 0). Pixel (1, 1)
// is red: the key colour a click on AUTO takes.
const QStringList kDress = {
    "PPPPPPPPPP",
    "PRRWWBBGPP",
    "PR~~GGBBPP",
    "PRWWPGBRPP",
    "PGGGGGGGWW",
    "~~~~~~~PWW",
};

QImage drawnPicture(const QStringList& rows)
{
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const char letter = rows.at(y).at(x).toLatin1();
            const QRgb colour = letter == 'P'   ? qRgb(255, 0, 255)
                                : letter == 'W' ? qRgb(255, 255, 255)
                                : letter == 'R' ? qRgb(255, 0, 0)
                                : letter == 'B' ? qRgb(0, 0, 255)
                                : letter == 'G' ? qRgb(0, 128, 64)
                                                : qRgba(0, 0, 255, 0);
            picture.setPixel(x, y, colour);
        }
    return picture;
}

// A picture larger than the import box takes: stripes of colours whose red
// and blue differ, on purple.
QImage largePicture()
{
    QImage picture(210, 330, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = (y % 3); x < picture.width(); x += 3)
            picture.setPixel(x, y, qRgb((x * 7) % 256, y % 256, 40));
    return picture;
}

// The pixel lines of the record of item name in an item data file, as
// (colour, x, y), and its offsets.
struct StoredRecord {
    int offsetX = 0, offsetY = 0;
    QList<std::array<qint64, 3>> pixels;
};

StoredRecord recordOf(const QByteArray& data, const QByteArray& name)
{
    StoredRecord record;
    const QList<QByteArray> lines = data.split('\n');
    qsizetype at = lines.indexOf("ITEM: " + name + '\r');
    if (at < 0)
        return record;
    record.offsetX = lines.at(at + 2).trimmed().toInt();
    record.offsetY = lines.at(at + 3).trimmed().toInt();
    for (qsizetype i = at + 6; i < lines.size() && !lines.at(i).startsWith("-------------- END"); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        record.pixels.append({fields.at(0).toLongLong(), fields.at(1).toLongLong(), fields.at(2).toLongLong()});
    }
    return record;
}

// The bare figure with the record's pixels painted where the wardrobe
// paints them.
QImage paintedFrom(QImage figure, const StoredRecord& record)
{
    for (const auto& [colour, x, y] : record.pixels) {
        const qint64 atX = record.offsetX + x, atY = record.offsetY + y;
        if (atX >= 0 && atX < figure.width() && atY >= 0 && atY < figure.height())
            figure.setPixel(int(atX), int(atY), Colour::toQRgb(int(colour)));
    }
    return figure;
}

// What the window shows of an import.
struct ImportState {
    int workMode = 0;
    QString folder, listFolder, chosen;
    QImage clothes, figure;
    int keyColour = 0;
    QString warning;
    bool storeOn = false;

    bool operator==(const ImportState&) const = default;
};

ImportState importState(const Form1& w)
{
    return {w.State.WorkMode,
            w.Harddrive->Path(),
            w.SkirtFiles->Path(),
            w.SkirtFiles->List(w.SkirtFiles->ListIndex()),
            w.Clothes->Picture(),
            w.BodyPic->surface().copy(),
            w.State.TransColor,
            w.Warnings->Caption(),
            w.AddToWardrobe->isEnabled()};
}

enum class Start { Welcome, Dressing, Projects, ImportElsewhere, Question };

// Brings the window to where a drag arrives.
bool goTo(Form1& w, Start start, const QString& elsewhere)
{
    if (start == Start::Welcome)
        return true;
    click(w.LetsGo);
    switch (start) {
    case Start::Projects:
        click(w.NewProject);
        break;
    case Start::ImportElsewhere:
        click(w.AddBMPItem);
        w.Harddrive->setPath(elsewhere);
        HELPER_VERIFY(clickEntry(w.SkirtFiles, QStringLiteral("Sunglasses_on_purple.bmp")));
        break;
    case Start::Question:
        HELPER_VERIFY(clickEntry(w.Wardrobe, QStringLiteral("Sun hat")));
        click(w.DeleteSkirt);
        break;
    default:
        break;
    }
    return true;
}

}  // namespace

class BringInTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void droppedPictureIsImportedAsIfChosen_data();
    void droppedPictureIsImportedAsIfChosen();
    void dropThatCannotBeImportedIsRefused_data();
    void dropThatCannotBeImportedIsRefused();

    void bodyPictureIsCopiedIntoTheProjectFolder_data();
    void bodyPictureIsCopiedIntoTheProjectFolder();
    void bodyPictureThatCannotBeCopiedIsRefused_data();
    void bodyPictureThatCannotBeCopiedIsRefused();
    void bodyPictureCopyThatFailsLeavesNothing_data();
    void bodyPictureCopyThatFailsLeavesNothing();
    void cancelledDialogCopiesNothing();

    void asStoredViewShowsWhatCapturingStores_data();
    void asStoredViewShowsWhatCapturingStores();
    void heldSpaceShowsTheViewOnceWhereverTheFocusIs_data();
    void heldSpaceShowsTheViewOnceWhereverTheFocusIs();
    void spaceInTheNameTypesABlank();
    void spaceOnAFocusedButtonPressesIt_data();
    void spaceOnAFocusedButtonPressesIt();
    void nudgesKeepTheViewAndUndoKeepsThePreview();
    void figureMenuTogglesTheViewWhileImporting();

private:
    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<QTemporaryDir> outside_;  // the user's files, outside the data folder
    std::unique_ptr<Form1> window_;

    QString outside(const QString& name) const { return outside_->filePath(name); }
    Form1& startWindow();
    bool importingSunglasses();
};

void BringInTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    outside_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(outside_->isValid());
}

void BringInTest::cleanup()
{
    window_.reset();
    folder_.reset();
    outside_.reset();
    Platform::setOpenFileHook({});
    FileAccess::setFaultHook({});
}

Form1& BringInTest::startWindow()
{
    window_ = folder_->start();
    window_->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window_.get());
    return *window_;
}

// The import panel with the sample sunglasses chosen, purple their key.
bool BringInTest::importingSunglasses()
{
    Form1& w = startWindow();
    click(w.LetsGo);
    click(w.AddBMPItem);
    w.Harddrive->setPath(folder_->path("Samples"));
    HELPER_VERIFY(clickEntry(w.SkirtFiles, QStringLiteral("Sunglasses_on_purple.bmp")));
    click(w.PinkButton);
    return true;
}

// ---- Dropping a picture to import it

void BringInTest::droppedPictureIsImportedAsIfChosen_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("ontoFigure");
    QTest::addColumn<QString>("file");
    QTest::newRow("a bitmap onto the window, from the dressing panel") << int(Start::Dressing) << false << "Dress.bmp";
    QTest::newRow("onto the dressed figure") << int(Start::Dressing) << true << "Dress.bmp";
    QTest::newRow("a PNG named in capitals, from the project panel") << int(Start::Projects) << false << "HAT.PNG";
    QTest::newRow("onto the figure while another folder is open for import")
        << int(Start::ImportElsewhere) << true << "Dress.bmp";
    QTest::newRow("a link to a picture") << int(Start::Dressing) << false << "Link to dress.bmp";
    QTest::newRow("onto the welcome screen") << int(Start::Welcome) << false << "Dress.bmp";
}

// The drop and the same choice made by hand leave the window alike.
void BringInTest::droppedPictureIsImportedAsIfChosen()
{
    QFETCH(int, start);
    QFETCH(bool, ontoFigure);
    QFETCH(QString, file);
    const QImage dress = drawnPicture(kDress);
    QVERIFY(dress.save(outside("Dress.bmp")));
    QVERIFY(dress.save(outside("HAT.PNG")));
    QVERIFY(QFile::link(outside("Dress.bmp"), outside("Link to dress.bmp")));
    const QString samples = folder_->path("Samples");

    ImportState byHand;
    {
        Form1& w = startWindow();
        QVERIFY(goTo(w, Start(start), samples));
        if (Start(start) == Start::Welcome)
            click(w.LetsGo);
        click(w.AddBMPItem);
        w.Harddrive->setPath(outside_->path());
        QVERIFY(clickEntry(w.SkirtFiles, file));
        byHand = importState(w);
        window_.reset();
    }
    Form1& w = startWindow();
    QVERIFY(goTo(w, Start(start), samples));
    const Snapshot before = snapshot(folder_->path());
    QVERIFY(dragOnto(ontoFigure ? static_cast<QWidget*>(w.BodyPic) : &w, filesAt({outside(file)})));

    const ImportState dropped = importState(w);
    QCOMPARE(dropped.workMode, 3);
    QCOMPARE(dropped.folder, QDir::cleanPath(outside_->path()));
    QCOMPARE(dropped.listFolder, dropped.folder);
    QCOMPARE(dropped.chosen, file);
    QVERIFY(dropped.clothes == PictureFile::load(outside(file)).image);
    QVERIFY(dropped == byHand);
    QVERIFY(w.SkirtLeft->Visible());
    QCOMPARE(snapshot(folder_->path()), before);
}

void BringInTest::dropThatCannotBeImportedIsRefused_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("urls");  // file names outside, or whole URLs
    QTest::addColumn<bool>("taken");        // the drag is taken on entering: a drop follows
    QTest::addColumn<int>("message");       // what the drop says (0: nothing)
    using S = Start;
    QTest::newRow("two pictures") << int(S::Dressing) << QStringList{"Dress.bmp", "Hat.png"} << false << 0;
    QTest::newRow("a web address") << int(S::Dressing) << QStringList{"https://example.org/Dress.bmp"} << false << 0;
    QTest::newRow("a text file") << int(S::Dressing) << QStringList{"Notes.txt"} << false << 0;
    QTest::newRow("a folder") << int(S::Dressing) << QStringList{"Album"} << false << 0;
    QTest::newRow("a folder named like a picture") << int(S::Dressing) << QStringList{"Album.png"} << true
                                                   << int(Form1::MsgNotARegularFile);
    QTest::newRow("a pipe named like a picture") << int(S::Dressing) << QStringList{"Pipe.bmp"} << true
                                                 << int(Form1::MsgNotARegularFile);
    QTest::newRow("a link to a folder") << int(S::Projects) << QStringList{"Shortcut.png"} << true
                                        << int(Form1::MsgNotARegularFile);
    QTest::newRow("a hidden picture") << int(S::Dressing) << QStringList{".Secret.png"} << true
                                      << int(Form1::MsgDropOnePicture);
    QTest::newRow("while the question box is open") << int(S::Question) << QStringList{"Dress.bmp"} << false << 0;
}

// Nothing changes but the message line: no file, no panel, no folder.
void BringInTest::dropThatCannotBeImportedIsRefused()
{
    QFETCH(int, start);
    QFETCH(QStringList, urls);
    QFETCH(bool, taken);
    QFETCH(int, message);
    const QImage dress = drawnPicture(kDress);
    for (const char* name : {"Dress.bmp", "Hat.png", ".Secret.png"})
        QVERIFY(dress.save(outside(name)));
    QFile notes(outside("Notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("a note\n");
    notes.close();
    QVERIFY(QDir(outside_->path()).mkpath("Album"));
    QVERIFY(QDir(outside_->path()).mkpath("Album.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(outside("Pipe.bmp")).constData(), 0600), 0);
    QVERIFY(QFile::link(outside("Album"), outside("Shortcut.png")));

    Form1& w = startWindow();
    QVERIFY(goTo(w, Start(start), QString()));
    const Snapshot before = snapshot(folder_->path());
    const int workMode = w.State.WorkMode;
    const QString folder = w.Harddrive->Path();
    const bool asked = w.AskMe->Visible();
    const QString warning = w.Warnings->Caption();
    folder_->resetBeeps();

    QList<QUrl> dragged;
    for (const QString& url : urls)
        dragged.append(url.contains(QLatin1String("://")) ? QUrl(url) : QUrl::fromLocalFile(outside(url)));
    QCOMPARE(dragOnto(&w, dragged), taken);

    QCOMPARE(w.State.WorkMode, workMode);
    QCOMPARE(w.Harddrive->Path(), folder);
    QCOMPARE(w.AskMe->Visible(), asked);
    QCOMPARE(snapshot(folder_->path()), before);
    QCOMPARE(folder_->beeps(), message == 0 ? 0 : 1);
    QCOMPARE(w.Warnings->Caption(), message == 0 ? warning : w.messages().addedText(message));
}

// ---- Copying a body picture into the project folder

void BringInTest::bodyPictureIsCopiedIntoTheProjectFolder_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stored");  // its name in the project folder
    QTest::newRow("a bitmap dropped on the list") << false << "Anna.bmp" << "Anna.bmp";
    QTest::newRow("a PNG dropped on the list") << false << "Mia.PNG" << "Mia.bmp";
    QTest::newRow("a link to a bitmap, dropped") << false << "Link to Anna.bmp" << "Link to Anna.bmp";
    QTest::newRow("a bitmap chosen from the menu") << true << "Anna.bmp" << "Anna.bmp";
    QTest::newRow("a PNG chosen from the menu") << true << "Mia.PNG" << "Mia.bmp";
}

// A bitmap's copy holds the very bytes of the file, under its name; a PNG
// becomes a bitmap of 24 bits a pixel of the same picture, named ".bmp".
// The copy is chosen in the list as a click on it would choose it.
void BringInTest::bodyPictureIsCopiedIntoTheProjectFolder()
{
    QFETCH(bool, byMenu);
    QFETCH(QString, file);
    QFETCH(QString, stored);
    QImage body(200, 450, QImage::Format_RGB32);
    body.fill(qRgb(250, 240, 230));
    for (int y = 100; y < 300; ++y)
        body.setPixel(100, y, qRgb(30, 60, 200));
    QVERIFY(body.save(outside("Anna.bmp")));
    QVERIFY(body.save(outside("Mia.PNG")));
    QVERIFY(QFile::link(outside("Anna.bmp"), outside("Link to Anna.bmp")));
    QFile source(outside(file));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    Form1& w = startWindow();
    QVERIFY(goTo(w, Start::Projects, QString()));
    const Snapshot before = snapshot(folder_->path());

    QString askedIn;
    if (byMenu) {
        Platform::setOpenFileHook([&](const QString& folder) {
            askedIn = folder;
            return outside(file);
        });
        QCOMPARE(useMenu(w.GetBodyPic->viewport(), w.messages().addedText(Form1::TextAddBodyPicture)),
                 QStringList{w.messages().addedText(Form1::TextAddBodyPicture)});
        QCOMPARE(askedIn, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    } else {
        QVERIFY(dragOnto(w.GetBodyPic->viewport(), filesAt({outside(file)})));
    }

    Snapshot now = snapshot(folder_->path());
    const QByteArray copy = now.take(QStringLiteral("Projects/") + stored);
    QVERIFY(sameFiles(now, before));
    if (file.endsWith(".bmp")) {
        QVERIFY(copy == bytes);
    } else {
        QVERIFY(copy.startsWith("BM"));
        QCOMPARE(int(quint8(copy.at(28))) | int(quint8(copy.at(29))) << 8, 24);  // bits a pixel
        QVERIFY(QImage::fromData(copy, "BMP").convertToFormat(QImage::Format_RGB32) == body);
    }
    QCOMPARE(w.GetBodyPic->List(w.GetBodyPic->ListIndex()), stored);
    QVERIFY(w.BodyPic->Picture() == body);
    QVERIFY(w.CreatProject->isEnabled());
    QVERIFY(!w.DeleteProject->isEnabled());
    QCOMPARE(w.Warnings->Caption(), QString());
    QCOMPARE(folder_->beeps(), 0);
}

void BringInTest::bodyPictureThatCannotBeCopiedIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("message");
    QTest::newRow("a name taken in another letter case") << "default.BMP" << int(Form1::MsgBodyPictureTaken);
    QTest::newRow("text named as a bitmap") << "Notes.bmp" << int(Form1::MsgPictureUnreadable);
    QTest::newRow("a JPEG named as a PNG") << "Snapshot.png" << int(Form1::MsgNotBitmapOrPng);
    QTest::newRow("a JPEG") << "Photo.jpg" << int(Form1::MsgNotBitmapOrPng);
    QTest::newRow("a pipe named as a bitmap") << "Pipe.bmp" << int(Form1::MsgNotARegularFile);
    QTest::newRow("a link to a folder") << "Album.png" << int(Form1::MsgNotARegularFile);
    QTest::newRow("a name Windows cannot take") << "Body: front.bmp" << int(Form1::MsgNameNotStorable);
    QTest::newRow("a name the project file cannot hold") << QString::fromUtf8("Body \u263A.bmp")
                                                         << int(Form1::MsgNameNotStorable);
    QTest::newRow("a bitmap too large to load") << "Huge.bmp" << int(Form1::MsgPictureTooLarge);
    QTest::newRow("while the question box is open") << "Anna.bmp" << 0;
}

// Told in the window with the file's name; no file changes, the list keeps
// its choice.
void BringInTest::bodyPictureThatCannotBeCopiedIsRefused()
{
    QFETCH(QString, file);
    QFETCH(int, message);
    QImage body(20, 45, QImage::Format_RGB32);
    body.fill(qRgb(10, 200, 90));
    for (const QString& name : {QStringLiteral("default.BMP"), QStringLiteral("Body: front.bmp"),
                                QString::fromUtf8("Body \u263A.bmp"), QStringLiteral("Anna.bmp")})
        QVERIFY(body.save(outside(name), "BMP"));
    for (const char* name : {"Photo.jpg", "Snapshot.png"})
        QVERIFY(body.save(outside(name), "JPEG"));
    QFile notes(outside("Notes.bmp"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture\n");
    notes.close();
    QFile huge(outside("Huge.bmp"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(hugeBitmapHeader(9000, 9000));
    huge.close();
    QCOMPARE(::mkfifo(QFile::encodeName(outside("Pipe.bmp")).constData(), 0600), 0);
    QVERIFY(QDir(outside_->path()).mkpath("Album"));
    QVERIFY(QFile::link(outside("Album"), outside("Album.png")));

    Form1& w = startWindow();
    QVERIFY(goTo(w, Start::Projects, QString()));
    QVERIFY(clickEntry(w.GetBodyPic, QStringLiteral("Default.bmp")));
    if (message == 0) {
        // A project other than the default one can be deleted: its question.
        folder_->write("Projects/Anna.Project", crlfLines({"#BODYPIC#", "Default.bmp", "#WARDROBE#", "Anna.Data",
                                                           "#BODYNAME#", "Anna", "#VERSION#", "0.98 (Beta)"}));
        click(w.NewProject);
        QVERIFY(clickEntry(w.ProjectFileList, QStringLiteral("Anna.Project")));
        click(w.DeleteProject);
        QVERIFY(w.AskMe->Visible());
    }
    const Snapshot before = snapshot(folder_->path());
    const QString chosen = w.GetBodyPic->List(w.GetBodyPic->ListIndex());
    const int entries = w.GetBodyPic->ListCount();
    const QString warning = w.Warnings->Caption();
    folder_->resetBeeps();

    QCOMPARE(dragOnto(w.GetBodyPic->viewport(), filesAt({outside(file)})), message != 0);

    QCOMPARE(snapshot(folder_->path()), before);
    QCOMPARE(w.GetBodyPic->ListCount(), entries);
    QCOMPARE(w.GetBodyPic->List(w.GetBodyPic->ListIndex()), chosen);
    QCOMPARE(folder_->beeps(), message == 0 ? 0 : 1);
    if (message == 0) {
        QCOMPARE(w.Warnings->Caption(), warning);
        return;
    }
    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(message).replace("#NAME#", file));
    QVERIFY2(!w.Warnings->ToolTipText().isEmpty(), "the detail is not given");
}

void BringInTest::bodyPictureCopyThatFailsLeavesNothing_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("the working copy cannot be made") << int(FileAccess::Step::Open);
    QTest::newRow("the disk fills while it is written") << int(FileAccess::Step::Write);
    QTest::newRow("it cannot be synced") << int(FileAccess::Step::Flush);
    QTest::newRow("it cannot take its name") << int(FileAccess::Step::Rename);
}

// Neither a half copy nor the working copy stays, and the window says so.
void BringInTest::bodyPictureCopyThatFailsLeavesNothing()
{
    QFETCH(int, step);
    QImage body(20, 45, QImage::Format_RGB32);
    body.fill(qRgb(10, 200, 90));
    QVERIFY(body.save(outside("Anna.bmp")));
    Form1& w = startWindow();
    QVERIFY(goTo(w, Start::Projects, QString()));
    const Snapshot before = snapshot(folder_->path());
    FileAccess::setFaultHook([step](FileAccess::Step at, const QString&) { return at == FileAccess::Step(step); });

    QVERIFY(dragOnto(w.GetBodyPic->viewport(), filesAt({outside("Anna.bmp")})));

    FileAccess::setFaultHook({});
    QCOMPARE(snapshot(folder_->path()), before);
    QCOMPARE(w.Warnings->Caption(), w.messages().addedText(Form1::MsgBodyPictureNotCopied).replace("#NAME#", "Anna.bmp"));
    QVERIFY(w.Warnings->ToolTipText().contains("Permission denied") ||
            w.Warnings->ToolTipText().contains("No space left on device"));
    QCOMPARE(folder_->beeps(), 1);
    // The next try works.
    QVERIFY(dragOnto(w.GetBodyPic->viewport(), filesAt({outside("Anna.bmp")})));
    QCOMPARE(w.GetBodyPic->List(w.GetBodyPic->ListIndex()), QStringLiteral("Anna.bmp"));
}

void BringInTest::cancelledDialogCopiesNothing()
{
    Form1& w = startWindow();
    QVERIFY(goTo(w, Start::Projects, QString()));
    const Snapshot before = snapshot(folder_->path());
    int asked = 0;
    Platform::setOpenFileHook([&asked](const QString&) {
        ++asked;
        return QString();
    });
    useMenu(w.GetBodyPic->viewport(), w.messages().addedText(Form1::TextAddBodyPicture));
    QCOMPARE(asked, 1);
    QCOMPARE(snapshot(folder_->path()), before);
    QCOMPARE(w.Warnings->Caption(), QString());
    QCOMPARE(folder_->beeps(), 0);
}

// ---- The import as it will be stored

void BringInTest::asStoredViewShowsWhatCapturingStores_data()
{
    QTest::addColumn<QByteArray>("setting");  // the key colour the settings file starts with
    QTest::addColumn<QString>("button");      // the key-colour button clicked
    QTest::addColumn<bool>("large");
    QTest::addColumn<QPoint>("offsets");  // where ten-pixel nudges right and down take it
    const QPoint onTheBody(90, 150);
    QTest::newRow("purple key") << QByteArray("PURPLE") << "PinkButton" << false << onTheBody;
    QTest::newRow("white key") << QByteArray("PURPLE") << "WhiteButton" << false << onTheBody;
    QTest::newRow("key taken from the picture") << QByteArray("PURPLE") << "AutoButton" << false << onTheBody;
    // With the start-up setting AUTO and purple clicked since, the frame
    // says PURPLE, and purple is the key left out.
    QTest::newRow("AUTO at start, purple clicked since") << QByteArray("AUTO") << "PinkButton" << false << onTheBody;
    // Ten pixels past the right edge, as its offset was; nudged down to
    // the lowest place the box's height allows.
    QTest::newRow("a picture cut to the box, reaching past the figure's edge")
        << QByteArray("PURPLE") << "PinkButton" << true << QPoint(10, 130);
}

// Looked at as the preview shows it, then captured: the figure shown is
// the bare body with exactly the record's pixels painted, and painting the
// stored item shows it again; Space held shows the picture as it is.
void BringInTest::asStoredViewShowsWhatCapturingStores()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, button);
    QFETCH(bool, large);
    QFETCH(QPoint, offsets);
    folder_->write("Tavolin.ini",
                   settingsFile("Default.Project", "Tavolin_ENG.txt").replace("PURPLE", setting));
    const QImage picture = large ? largePicture() : drawnPicture(kDress);
    QVERIFY(QDir().mkpath(folder_->path("Pictures")));
    QVERIFY(picture.save(folder_->path("Pictures/Dress.png")));
    Form1& w = startWindow();
    click(w.LetsGo);
    click(w.AddBMPItem);
    w.Harddrive->setPath(folder_->path("Pictures"));
    QVERIFY(clickEntry(w.SkirtFiles, QStringLiteral("Dress.png")));
    click(qobject_cast<QWidget*>(w.control(button)));
    click(w.Option3);
    for (int i = 0; i < (offsets.x() - 10) / 10; ++i)
        click(w.SkirtRight);
    for (int i = 0; i < 10; ++i)
        click(w.SkirtDown);
    QCOMPARE(QPoint(w.State.OffsetX, w.State.OffsetY), offsets);
    const QImage preview = w.BodyPic->surface().copy();
    const QImage bare = w.BodyPic->bareSurface();

    w.BodyPic->setFocus();
    sendSpace(w.BodyPic, QEvent::KeyPress);
    const QImage shown = w.BodyPic->surface().copy();
    QVERIFY(!w.capabilities().storedView->showsAsStored());
    QVERIFY(shown != preview);
    sendSpace(w.BodyPic, QEvent::KeyRelease);
    QVERIFY(w.capabilities().storedView->showsAsStored());
    QVERIFY(w.BodyPic->surface() == preview);

    QTest::keyClicks(w.NameSkirt, "Dress");
    click(w.AddToWardrobe);
    const StoredRecord record = recordOf(folder_->read("Projects/Default.Data"), "Dress");
    QVERIFY(!record.pixels.isEmpty());
    QCOMPARE(QPoint(record.offsetX, record.offsetY), offsets);
    // The preview was what is stored; Space showed the picture as it is.
    QVERIFY(paintedFrom(bare, record) == preview);
    QVERIFY(clickEntry(w.Wardrobe, QStringLiteral("Dress")));
    QVERIFY(w.BodyPic->surface() == preview);
}

void BringInTest::heldSpaceShowsTheViewOnceWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("the figure") << "BodyPic";
    QTest::newRow("the picture list") << "SkirtFiles";
    QTest::newRow("the folder list") << "Harddrive";
    QTest::newRow("the window") << "";
}

// A held key repeats its press and release: the view is painted once, no
// button is pressed, and letting go brings the preview back.
void BringInTest::heldSpaceShowsTheViewOnceWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QVERIFY(importingSunglasses());
    Form1& w = *window_;
    QWidget* target = focus.isEmpty() ? static_cast<QWidget*>(&w) : w.control(focus);
    target->setFocus();
    const QImage preview = w.BodyPic->surface().copy();
    const QPoint offsets(w.State.OffsetX, w.State.OffsetY);
    const QString chosen = w.SkirtFiles->List(w.SkirtFiles->ListIndex());
    QSignalSpy painted(w.BodyPic, &PictureBox::SurfaceReset);

    sendSpace(target, QEvent::KeyPress);
    const QImage shown = w.BodyPic->surface().copy();
    for (int i = 0; i < 5; ++i) {
        sendSpace(target, QEvent::KeyRelease, true);
        sendSpace(target, QEvent::KeyPress, true);
    }
    QCOMPARE(painted.count(), 1);
    QVERIFY(!w.capabilities().storedView->showsAsStored());
    QVERIFY(w.BodyPic->surface() == shown);
    QVERIFY(shown != preview);
    sendSpace(target, QEvent::KeyRelease);
    QCOMPARE(painted.count(), 2);
    QVERIFY(w.BodyPic->surface() == preview);
    QCOMPARE(QPoint(w.State.OffsetX, w.State.OffsetY), offsets);
    QCOMPARE(w.SkirtFiles->List(w.SkirtFiles->ListIndex()), chosen);
    QCOMPARE(w.State.WorkMode, 3);
}

void BringInTest::spaceOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QPoint>("offsets");  // the offsets after the press
    QTest::addColumn<int>("keyColour");   // the key colour after it
    QTest::newRow("a nudge button") << "SkirtLeft" << QPoint(-1, 0) << int(Colour::Purple);
    QTest::newRow("a key colour picture") << "WhiteButton" << QPoint(0, 0) << int(Colour::White);
}

// On a focused button Space is the key that presses it, for the keyboard
// alone works the panel: it shows no view.
void BringInTest::spaceOnAFocusedButtonPressesIt()
{
    QFETCH(QString, focus);
    QFETCH(QPoint, offsets);
    QFETCH(int, keyColour);
    QVERIFY(importingSunglasses());
    Form1& w = *window_;
    const QPoint before(w.State.OffsetX, w.State.OffsetY);
    QWidget* target = w.control(focus);
    target->setFocus();
    QCOMPARE(w.focusWidget(), target);
    sendSpace(target, QEvent::KeyPress);
    QVERIFY(w.capabilities().storedView->showsAsStored());
    sendSpace(target, QEvent::KeyRelease);
    QVERIFY(w.capabilities().storedView->showsAsStored());
    QCOMPARE(QPoint(w.State.OffsetX, w.State.OffsetY) - before, offsets);
    QCOMPARE(w.State.TransColor, keyColour);
}

// In the name box Space is a letter like any other.
void BringInTest::spaceInTheNameTypesABlank()
{
    QVERIFY(importingSunglasses());
    Form1& w = *window_;
    const QImage preview = w.BodyPic->surface().copy();
    w.NameSkirt->setFocus();
    QTest::keyClicks(w.NameSkirt, "Sun glasses");
    QCOMPARE(w.NameSkirt->Text(), QStringLiteral("Sun glasses"));
    QVERIFY(w.capabilities().storedView->showsAsStored());
    QVERIFY(w.BodyPic->surface() == preview);
}

// A nudge while the view shows moves the view; the history keeps the
// preview, so an undo after Space is let go shows the preview of before,
// and one while the view shows shows the view of before.
void BringInTest::nudgesKeepTheViewAndUndoKeepsThePreview()
{
    QVERIFY(importingSunglasses());
    Form1& w = *window_;
    w.BodyPic->setFocus();
    const QImage previewBefore = w.BodyPic->surface().copy();
    sendSpace(w.BodyPic, QEvent::KeyPress);
    const QImage viewBefore = w.BodyPic->surface().copy();

    click(w.SkirtRight);
    QTest::mousePress(w.BodyPic, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(w.BodyPic, QPoint(53, 54));
    QTest::mouseRelease(w.BodyPic, Qt::LeftButton, {}, QPoint(53, 54));
    QCOMPARE(QPoint(w.State.OffsetX, w.State.OffsetY), QPoint(14, 54));
    QVERIFY(!w.capabilities().storedView->showsAsStored());
    const QImage viewAfter = w.BodyPic->surface().copy();
    QVERIFY(viewAfter != viewBefore);
    QVERIFY(viewAfter == w.capabilities().storedView->andPreviewFigure());  // Space held: the picture as it is
    sendSpace(w.BodyPic, QEvent::KeyRelease);
    const QImage previewAfter = w.BodyPic->surface().copy();
    QVERIFY(previewAfter != viewAfter);

    w.capabilities().history->undo();  // the drag
    w.capabilities().history->undo();  // the nudge
    QCOMPARE(QPoint(w.State.OffsetX, w.State.OffsetY), QPoint(10, 50));
    QVERIFY(w.BodyPic->surface() == previewBefore);
    sendSpace(w.BodyPic, QEvent::KeyPress);
    QVERIFY(w.BodyPic->surface() == viewBefore);
    w.capabilities().history->redo();
    w.capabilities().history->redo();
    QVERIFY(w.BodyPic->surface() == viewAfter);
    sendSpace(w.BodyPic, QEvent::KeyRelease);
    QVERIFY(w.BodyPic->surface() == previewAfter);
}

// The figure's menu offers the view only while a picture waits in the
// import panel, checked while it shows.
void BringInTest::figureMenuTogglesTheViewWhileImporting()
{
    Form1& w = startWindow();
    const QString save = w.messages().addedText(Form1::TextSaveFigure);
    const QString copy = w.messages().addedText(Form1::TextCopyFigure);
    const QString view = w.messages().addedText(Form1::TextShowPictureAsItIs);
    // Printing and sharing follow, each after a line.
    const QStringList rest{QString(), w.messages().addedText(Form1::TextPrintPaperDoll), QString(),
                           w.messages().addedText(Form1::TextShareProject),
                           w.messages().addedText(Form1::TextOpenSharedDoll)};
    click(w.LetsGo);
    QCOMPARE(useMenu(w.BodyPic), (QStringList{save, copy} + rest));
    click(w.AddBMPItem);
    w.Harddrive->setPath(folder_->path("Samples"));
    QCOMPARE(useMenu(w.BodyPic), (QStringList{save, copy} + rest));  // no picture yet

    QVERIFY(clickEntry(w.SkirtFiles, QStringLiteral("Sunglasses_on_purple.bmp")));
    click(w.PinkButton);
    const QImage preview = w.BodyPic->surface().copy();
    QCOMPARE(useMenu(w.BodyPic, view), (QStringList{save, copy, view + " [ ]"} + rest));
    QVERIFY(!w.capabilities().storedView->showsAsStored());
    const QImage shown = w.BodyPic->surface().copy();
    QVERIFY(shown != preview);
    click(w.SkirtLeft);  // stays on through a nudge
    QVERIFY(!w.capabilities().storedView->showsAsStored());
    click(w.SkirtRight);
    QVERIFY(w.BodyPic->surface() == shown);
    QCOMPARE(useMenu(w.BodyPic, view), (QStringList{save, copy, view + " [x]"} + rest));
    QVERIFY(w.capabilities().storedView->showsAsStored());
    QVERIFY(w.BodyPic->surface() == preview);

    // The view is the import's: another panel ends it.
    useMenu(w.BodyPic, view);
    click(w.PlaygroundOnOff);
    QCOMPARE(useMenu(w.BodyPic), (QStringList{save, copy} + rest));
    click(w.AddBMPItem);
    QCOMPARE(useMenu(w.BodyPic), (QStringList{save, copy, view + " [ ]"} + rest));
}

QTEST_MAIN(BringInTest)
#include "tst_bringin.moc"

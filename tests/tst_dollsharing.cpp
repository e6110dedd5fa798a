// A doll shared and opened again through the real window: shared from the
// project list's menu and the figure's, opened from both menus and by a
// drop on the project list or the welcome screen, byte for byte in a fresh
// data folder; a taken name confirmed or changed; Ctrl+Z taking the whole
// project out again and Ctrl+Shift+Z bringing it back; and an archive the
// program would not have written refused in the message line, nothing
// written.
#include "TestSupport.h"
#include "formats/share/DollArchive.h"
#include "formats/share/ProjectShare.h"
#include "window/controls/Platform.h"

#include <QBuffer>
#include <QInputDialog>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <sys/stat.h>

namespace {

QByteArray annaProject(const QString& bodyPic = "Anna.bmp", const QString& wardrobe = "Anna.Data")
{
    return crlfLines({"#BODYPIC#", bodyPic, "#WARDROBE#", wardrobe, "#BODYNAME#", "Anna", "#VERSION#", "0.98 (Beta)"});
}

QByteArray annaData()
{
    return itemRecord("Red top", 10, 20, {{0x0000C0, 0, 0}, {0x0000C0, 1, 0}}) +
           itemRecord("Blue skirt", 12, 40, {{0xC00000, 0, 0}});
}

// Anna's files as the project folder holds them: every kind a doll has.
QMap<QString, QByteArray> annaFiles()
{
    const QByteArray data = annaData();
    return {{"Anna.Project", annaProject()},
            {"Anna.Data", data},
            {"Anna.Table", itemTableFor(data)},
            {"Anna.Outfit", crlfLines({"OUTFIT:Summer", "Red top", "Blue skirt"})},
            {"Anna.Extras", crlfLines({"#TAVOLIN_EXTRAS#", "#ITEM#", "Red top", "#KIND#", "top"})}};
}

QByteArray annaBitmap()
{
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    for (int y = 10; y < 70; ++y)
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(230, 180, 150));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "BMP");
    return bytes;
}

// The entry of the menu that shows as soon as it shows, chosen by its text.
void chooseWhenShown(const QString& text)
{
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return chooseWhenShown(text);
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
    });
}

enum class Route { ListMenu, ListMenuByKeys, FigureMenu, DropOnList, DropOnWelcome };

}  // namespace

class DollSharingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sharedFromEachMenu_data();
    void sharedFromEachMenu();
    void openedByteForByteAndUndone_data();
    void openedByteForByteAndUndone();
    void takenNameConfirmedOrChanged_data();
    void takenNameConfirmedOrChanged();
    void strangersArchiveRefused_data();
    void strangersArchiveRefused();
    void undoLeavesAFileChangedSince_data();
    void undoLeavesAFileChangedSince();

private:
    void startOn(DataFolderFixture& folder, bool leaveWelcome = true);
    QString sharedAnna();
    void useRoute(Route route, const QString& entry, const QString& archive);
    QString shown(int text, const QString& name) const
    {
        return window_->messages().addedText(text).replace("#NAME#", name);
    }

    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<Form1> window_;
    // Where archives come and go, beside the data folder.
    std::unique_ptr<QTemporaryDir> outside_;
};

void DollSharingTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    QVERIFY(folder_->isValid());
    outside_ = std::make_unique<QTemporaryDir>();
    QVERIFY(outside_->isValid());
}

void DollSharingTest::cleanup()
{
    Platform::setSaveFileHook({});
    Platform::setOpenFileHook({});
    window_.reset();
    folder_.reset();
    outside_.reset();
}

void DollSharingTest::startOn(DataFolderFixture& folder, bool leaveWelcome)
{
    window_ = folder.start();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    if (leaveWelcome)
        window_->LetsGo->click();
}

// Anna shared from a project folder of her own beside the data folder;
// the archive's path, empty when it could not be made.
QString DollSharingTest::sharedAnna()
{
    QMap<QString, QByteArray> files = annaFiles();
    files.insert("Anna.bmp", annaBitmap());
    QDir(outside_->path()).mkpath("maker/Projects");
    for (auto [name, bytes] : files.asKeyValueRange()) {
        QFile file(outside_->filePath("maker/Projects/" + name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
    }
    const QString archive = outside_->filePath("Anna.zip");
    return ProjectShare::shareTo(outside_->path() + "/maker/", "Anna", archive) ? archive : QString();
}

// Opens a menu by the route and chooses entry, or drops archive.
void DollSharingTest::useRoute(Route route, const QString& entry, const QString& archive)
{
    Form1& w = *window_;
    if (route == Route::DropOnList || route == Route::DropOnWelcome) {
        QVERIFY(dragOnto(route == Route::DropOnList ? w.ProjectFileList->viewport() : static_cast<QWidget*>(&w),
                         filesAt({archive})));
        return;
    }
    Platform::setOpenFileHook([archive](const QString&) { return archive; });
    chooseWhenShown(entry);
    if (route == Route::FigureMenu) {
        const QPoint at = w.BodyPic->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, w.BodyPic->mapToGlobal(at));
        QApplication::sendEvent(w.BodyPic, &request);
        return;
    }
    // The current project's entry: under the pointer, or chosen for the
    // menu key.
    const QList<QListWidgetItem*> found = w.ProjectFileList->findItems(w.State.CurrentProject, Qt::MatchExactly);
    QCOMPARE(found.size(), qsizetype(1));
    const QPoint at = w.ProjectFileList->visualItemRect(found.first()).center();
    if (route == Route::ListMenuByKeys) {
        w.ProjectFileList->setFocus(Qt::TabFocusReason);
        w.ProjectFileList->setCurrentItem(found.first());
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, w.ProjectFileList->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w.ProjectFileList, &request);
    } else {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, w.ProjectFileList->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w.ProjectFileList->viewport(), &request);
    }
}

void DollSharingTest::sharedFromEachMenu_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("documents");  // the home folder has a documents folder
    QTest::newRow("project list menu") << Route::ListMenu << true;
    QTest::newRow("project list menu by keys") << Route::ListMenuByKeys << false;
    QTest::newRow("figure menu") << Route::FigureMenu << true;
}

// The archive holds the current project's files as the folder holds them;
// the dialog was offered the documents folder (the home folder while there
// is none) and the project's name, and a name typed without ".zip" gets it.
void DollSharingTest::sharedFromEachMenu()
{
    QFETCH(Route, route);
    QFETCH(bool, documents);
    const QString home = QDir::homePath();
    if (documents)
        QVERIFY(QDir(home).mkpath("Documents"));
    for (auto [name, bytes] : annaFiles().asKeyValueRange())
        folder_->write("Projects/" + name, bytes);
    folder_->write("Projects/Anna.bmp", annaBitmap());
    folder_->write("Tavolin.ini", settingsFile("Anna.Project", "Tavolin_ENG.txt"));
    startOn(*folder_);
    QCOMPARE(window_->State.CurrentProject, QString("Anna.Project"));

    QString suggested;
    const QString chosen = outside_->filePath("for Mia");
    Platform::setSaveFileHook([&suggested, chosen](const QString& offered) {
        suggested = offered;
        return chosen;
    });
    useRoute(route, window_->messages().addedText(Form1::TextShareProject), QString());
    QTRY_VERIFY(QFile::exists(chosen + ".zip"));
    QCOMPARE(QFileInfo(suggested).fileName(), QString("Anna.zip"));
    QCOMPARE(QFileInfo(suggested).absolutePath(), documents ? home + "/Documents" : home);
    QCOMPARE(window_->Warnings->Caption(), shown(Form1::MsgProjectShared, "Anna"));

    QFile archive(chosen + ".zip");
    QVERIFY(archive.open(QIODevice::ReadOnly));
    SharedDoll::Refusal refusal;
    const SharedDoll::Doll doll = DollArchive::open(archive, "for Mia.zip", &refusal);
    QVERIFY2(!refusal, qPrintable(refusal.entry + ": " + refusal.detail));
    QMap<QString, QByteArray> expected = annaFiles();
    expected.insert("Anna.bmp", folder_->read("Projects/Anna.bmp"));
    QMap<QString, QByteArray> actual;
    for (const SharedDoll::File& file : doll.files)
        actual.insert(file.name, file.bytes);
    QCOMPARE(actual, expected);
}

void DollSharingTest::openedByteForByteAndUndone_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("project list menu") << Route::ListMenu;
    QTest::newRow("project list menu by keys") << Route::ListMenuByKeys;
    QTest::newRow("figure menu") << Route::FigureMenu;
    QTest::newRow("dropped on the project list") << Route::DropOnList;
    QTest::newRow("dropped on the welcome screen") << Route::DropOnWelcome;
}

// Shared in one data folder, opened in a fresh one: the files byte for
// byte, the project current and its wardrobe shown; Ctrl+Z takes every
// file out and shows the project before, Ctrl+Shift+Z brings it back.
void DollSharingTest::openedByteForByteAndUndone()
{
    QFETCH(Route, route);
    const QString archive = sharedAnna();
    QVERIFY(!archive.isEmpty());
    const Snapshot shared = snapshot(outside_->filePath("maker/Projects"));

    startOn(*folder_, route != Route::DropOnWelcome);
    const Snapshot before = snapshot(folder_->path());
    if (route != Route::DropOnWelcome) {
        window_->Wardrobe->setListIndex(0);
        window_->DressItem->click();
    }
    const QStringList worn = entries(window_->Dressed);
    useRoute(route, window_->messages().addedText(Form1::TextOpenSharedDoll), archive);
    QTRY_COMPARE(window_->State.CurrentProject, QString("Anna.Project"));

    const Snapshot after = snapshot(folder_->path("Projects"));
    for (const char* name : {"Anna.Project", "Anna.Data", "Anna.Table", "Anna.Outfit", "Anna.Extras", "Anna.bmp"})
        QVERIFY2(after.value(name) == shared.value(name), qPrintable(name));
    QCOMPARE(entries(window_->Wardrobe), (QStringList{"Blue skirt", "Red top"}));
    QCOMPARE(window_->Warnings->Caption(), shown(Form1::MsgSharedDollOpened, "Anna"));
    QVERIFY(!window_->LetsGo->isVisible());
    QVERIFY(window_->ProjectFileList->isVisible());
    QCOMPARE(window_->ProjectFileList->List(window_->ProjectFileList->ListIndex()), QString("Anna.Project"));
    QCOMPARE(folder_->beeps(), 0);

    // The keys go to the window again once the menu is gone.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(window_->State.CurrentProject, QString("Default.Project"));
    QVERIFY(sameFiles(snapshot(folder_->path()), before));
    QCOMPARE(entries(window_->Dressed), worn);
    QVERIFY(!entries(window_->ProjectFileList).contains("Anna.Project"));

    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(window_->State.CurrentProject, QString("Anna.Project"));
    QVERIFY(sameFiles(snapshot(folder_->path("Projects")), after));
    QCOMPARE(window_->Warnings->Caption(), shown(Form1::MsgSharedDollOpened, "Anna"));
}

void DollSharingTest::takenNameConfirmedOrChanged_data()
{
    QTest::addColumn<QStringList>("typed");  // what is typed at each question; empty: cancelled
    QTest::addColumn<QString>("added");      // the project added under; empty: none
    QTest::addColumn<int>("questions");
    QTest::newRow("proposal confirmed") << QStringList{QString()} << "Anna 2" << 1;
    QTest::newRow("own name typed") << QStringList{"Mia"} << "Mia" << 1;
    QTest::newRow("a taken name typed, asked again") << QStringList{"default", QString()} << "default 2" << 2;
    QTest::newRow("cancelled") << QStringList{} << QString() << 1;
}

// Anna is there already: the question proposes "Anna 2"; the name given
// names the files and the project file's wardrobe, the rest byte for byte.
void DollSharingTest::takenNameConfirmedOrChanged()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, added);
    QFETCH(int, questions);
    const QString archive = sharedAnna();
    QVERIFY(!archive.isEmpty());
    for (auto [name, bytes] : annaFiles().asKeyValueRange())
        folder_->write("Projects/" + name, bytes);
    folder_->write("Projects/Anna.bmp", annaBitmap());
    startOn(*folder_);
    const Snapshot before = snapshot(folder_->path());

    QStringList labels;
    std::function<void(QInputDialog*)> answer = [&](QInputDialog* dialog) {
        labels.append(dialog->labelText() + " | " + dialog->textValue());
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        const QString name = typed.takeFirst();
        if (!name.isEmpty())
            dialog->setTextValue(name);
        if (!typed.isEmpty())
            whenModal<QInputDialog>(answer);
        dialog->accept();
    };
    whenModal<QInputDialog>(answer);
    Platform::setOpenFileHook([archive](const QString&) { return archive; });
    window_->capabilities().dollSharing->openSharedDollClick();

    QCOMPARE(labels.size(), questions);
    QCOMPARE(labels.first(), QString("A project \"Anna\" is there already. Add the shared doll as \"Anna 2\"? | Anna 2"));
    if (added.isEmpty()) {
        QVERIFY(sameFiles(snapshot(folder_->path()), before));
        QCOMPARE(window_->State.CurrentProject, QString("Default.Project"));
        return;
    }
    if (questions == 2)
        QCOMPARE(labels[1], QString("A project \"default\" is there already. Add the shared doll as \"default 2\"? | default 2"));
    QCOMPARE(window_->State.CurrentProject, added + ".Project");
    QCOMPARE(folder_->read("Projects/" + added + ".Project"), annaProject("Anna.bmp", added + ".Data"));
    for (const char* ending : {".Data", ".Table", ".Outfit", ".Extras"})
        QCOMPARE(folder_->read("Projects/" + added + ending), annaFiles().value(QString("Anna") + ending));
    // The body picture of the same name and bytes is shared, not copied.
    QVERIFY(!folder_->exists("Projects/Anna 2.bmp"));
    QCOMPARE(entries(window_->Wardrobe), (QStringList{"Blue skirt", "Red top"}));
}

void DollSharingTest::strangersArchiveRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");  // empty: a FIFO of the name
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("named");
    QTest::newRow("not a zip archive") << QByteArray("PK\x03\x04 but nothing more") << int(Form1::MsgEntryNotOfDoll)
                                       << "Hostile.zip";
    QTest::newRow("a FIFO named .zip") << QByteArray() << int(Form1::MsgEntryNotFile) << "Hostile.zip";
}

// A dropped archive the program would not have written: the message line
// names it, one beep, and nothing in or beside the data folder changes.
void DollSharingTest::strangersArchiveRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    QFETCH(QString, named);
    const QString archive = outside_->filePath("Hostile.zip");
    if (bytes.isEmpty()) {
        QCOMPARE(::mkfifo(QFile::encodeName(archive).constData(), 0644), 0);
    } else {
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    startOn(*folder_);
    const Snapshot before = snapshot(folder_->path());
    const Snapshot beside = snapshot(outside_->path());
    QVERIFY(dragOnto(window_->ProjectFileList->viewport(), filesAt({archive})));
    QTRY_COMPARE(folder_->beeps(), 1);
    QCOMPARE(window_->Warnings->Caption(), shown(message, named));
    QVERIFY(sameFiles(snapshot(folder_->path()), before));
    QVERIFY(sameFiles(snapshot(outside_->path()), beside));
    QCOMPARE(window_->State.CurrentProject, QString("Default.Project"));
}

void DollSharingTest::undoLeavesAFileChangedSince_data()
{
    QTest::addColumn<bool>("anew");  // removed and made anew, which may give it the same inode
    QTest::newRow("made anew") << true;
    QTest::newRow("written over in place, as long as before") << false;
}

// A file of the doll changed since it was opened: Ctrl+Z takes nothing out
// and says so; the project stays whole and current.
void DollSharingTest::undoLeavesAFileChangedSince()
{
    QFETCH(bool, anew);
    const QString archive = sharedAnna();
    QVERIFY(!archive.isEmpty());
    startOn(*folder_);
    Platform::setOpenFileHook([archive](const QString&) { return archive; });
    window_->capabilities().dollSharing->openSharedDollClick();
    QCOMPARE(window_->State.CurrentProject, QString("Anna.Project"));

    if (anew) {
        folder_->remove("Projects/Anna.Outfit");
        folder_->write("Projects/Anna.Outfit", crlfLines({"OUTFIT:Winter", "Red top"}));
    } else {
        QByteArray outfits = folder_->read("Projects/Anna.Outfit");
        outfits.replace("Summer", "Winter");
        QFile file(folder_->path("Projects/Anna.Outfit"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(outfits), outfits.size());
    }
    const Snapshot changed = snapshot(folder_->path("Projects"));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(folder_->beeps(), 1);
    QCOMPARE(window_->Warnings->Caption(), window_->messages().addedText(Form1::MsgChangedSince));
    QVERIFY(sameFiles(snapshot(folder_->path("Projects")), changed));
    QCOMPARE(window_->State.CurrentProject, QString("Anna.Project"));
}

QTEST_MAIN(DollSharingTest)
#include "tst_dollsharing.moc"

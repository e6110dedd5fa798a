// The figure saved as a PNG file and copied: from the keys and from the
// figure's menu, pixel for pixel as BodyPic shows it, and a save that
// cannot be written told in the window with nothing left behind.
#include "TestSupport.h"
#include "formats/dressing/FigureExport.h"
#include "window/controls/Platform.h"

#include <QClipboard>
#include <QMenu>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A message with a path as it reads: the path may wrap after each folder.
QString shownPath(QString caption) { return caption.remove(QChar(0x200B)); }

// Opens the figure's menu and, once it shows, chooses the entry at index
// (or closes the menu for -1); returns the entries' texts.
QStringList useFigureMenu(Form1& w, int index)
{
    QStringList texts;
    // The timer is queued before the event is sent and fires on the next pass of an event loop
    // while the menu is open, so texts, captured by reference, is filled before this function
    // returns; if no popup is active then, the list stays empty.
    QTimer::singleShot(0, [&texts, index] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            texts.append(action->text());
        // An index of -1 only reads the entries' texts, as menuTextsComeFromTheLanguageFile needs,
        // without running any command.
        if (index >= 0)
            menu->actions().at(index)->trigger();
        // Closing the menu ends its wait, which lets sendEvent below return; this happens whether
        // or not an entry was triggered.
        menu->close();
    });
    const QPoint at(40, 40);
    // The point lies inside the figure, and the global position is derived from it so the menu
    // opens next to BodyPic.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.BodyPic->mapToGlobal(at));
    QApplication::sendEvent(w.BodyPic, &event);
    return texts;
}

// Data rows store this as int, because QTest::addColumn needs a type known to the meta-type system
// and this enum is not registered.
enum class Way { Keys, Menu };

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveWritesTheFigureAsShown_data();
    void saveWritesTheFigureAsShown();
    void cancelledSaveWritesNothing();
    void saveThatCannotBeWrittenIsTold_data();
    void saveThatCannotBeWrittenIsTold();
    void copyPutsTheFigureOnTheClipboard_data();
    void copyPutsTheFigureOnTheClipboard();
    void copyInATextBoxCopiesItsText();
    void suggestedNameIsAFileName_data();
    void suggestedNameIsAFileName();
    void menuTextsComeFromTheLanguageFile_data();
    void menuTextsComeFromTheLanguageFile();
    void confirmationsComeFromTheLanguageFile_data();
    void confirmationsComeFromTheLanguageFile();

private:
    // Both fields are rebuilt by init before each test row and released in cleanup, so no row sees
    // another row's window or files.
    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<Form1> window_;
    // Holds the path the save hook was offered, so a row can check the suggestion after the save
    // has run.
    QString suggested_;
};

// The window goes before its folder, which gives back the working folder.
void ExportTest::cleanup()
{
    // Clears the hook first, since its lambda refers to a QTemporaryDir and a typed name that live
    // only as long as the finished test.
    Platform::setSaveFileHook({});
    window_.reset();
    folder_.reset();
}

// A dressed figure on show: two worn items over the body.
void ExportTest::init()
{
    folder_ = std::make_unique<DataFolderFixture>();
    window_ = folder_->start();
    window_->show();
    window_->activateWindow();
    // Ctrl+S and Ctrl+C are sent to the window, so it must be active before any row sends them.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    click(window_->LetsGo);
    QVERIFY(dress(*window_, {"Summer dress", "Denim jacket"}));
    QVERIFY(clickEntry(window_->Dressed, "Summer dress"));
    // Focus on the figure means the key shortcuts act on the picture; copyInATextBoxCopiesItsText
    // moves focus to a text box instead.
    window_->BodyPic->setFocus();
    suggested_.clear();
}

void ExportTest::saveWritesTheFigureAsShown_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("Ctrl+S") << int(Way::Keys) << "Lady.png" << "Lady.png";
    // An upper-case extension is kept as typed rather than given a second ".png".
    QTest::newRow("the figure's menu") << int(Way::Menu) << "Lady.PNG" << "Lady.PNG";
    QTest::newRow("a name without its extension gets it") << int(Way::Keys) << "Lady" << "Lady.png";
    QTest::newRow("over an older file") << int(Way::Menu) << "Old.png" << "Old.png";
}

void ExportTest::saveWritesTheFigureAsShown()
{
    QFETCH(int, way);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // Old.png is written in every row, but only the "over an older file" row saves onto it,
    // proving the old contents are replaced.
    QTemporaryDir out;
    QFile old(out.filePath("Old.png"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not yet the figure");
    old.close();
    // The hook takes the place of the save dialog: it records the suggested path and answers with
    // the typed name inside the temporary folder.
    Platform::setSaveFileHook([&](const QString& suggested) {
        suggested_ = suggested;
        return out.filePath(typed);
    });
    if (Way(way) == Way::Keys)
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    else
        useFigureMenu(*window_, 0);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Expects the suggestion to be the pictures folder plus the body name plus ".png", for example
    // ".../Pictures/Lina.png".
    QCOMPARE(suggested_, QDir(pictures).filePath(window_->State.BodyName + ".png"));
    QImage saved;
    QVERIFY(saved.load(out.filePath(written), "PNG"));
    QCOMPARE(saved.size(), QSize(200, 450));
    // The loaded PNG is brought to RGB32 so that pixels are compared rather than the format the
    // file was stored in.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window_->BodyPic->surface());
    const QString file = QDir::toNativeSeparators(out.filePath(written));
    // The caption may hold zero-width spaces that let the path wrap; shownPath drops them before
    // comparing.
    QCOMPARE(shownPath(window_->Warnings->Caption()), "Saved as a picture: " + file);
    QCOMPARE(window_->Warnings->ToolTipText(), file);
}

void ExportTest::cancelledSaveWritesNothing()
{
    QTemporaryDir out;
    // An empty answer is how a cancelled dialog is reported.
    Platform::setSaveFileHook([](const QString&) { return QString(); });
    // The whole data folder is compared before and after, and beeps and the message line are
    // checked, so a cancel leaves no trace at all.
    const Snapshot files = snapshot(folder_->path());
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(snapshot(folder_->path()), files);
    QCOMPARE(folder_->beeps(), 0);
    QCOMPARE(window_->Warnings->Caption(), QString());
}

void ExportTest::saveThatCannotBeWrittenIsTold_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("a folder that does not exist") << "Gone/Lady.png";
    QTest::newRow("a name that is a folder") << "Taken.png";
}

// The message names the file, nothing is left half written, and a file of
// that name stays as it was.
void ExportTest::saveThatCannotBeWrittenIsTold()
{
    QFETCH(QString, where);
    QTemporaryDir out;
    // A folder called Taken.png makes the second row's target a name that cannot be opened as a
    // file.
    QDir(out.path()).mkdir("Taken.png");
    Platform::setSaveFileHook([&](const QString&) { return out.filePath(where); });
    // Beeps are counted from here, so the expected 1 comes from this save alone.
    folder_->resetBeeps();
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(folder_->beeps(), 1);
    QCOMPARE(window_->Warnings->Caption(), window_->State.Texts[Form1::MsgFigureNotSaved]);
    QVERIFY(!window_->Warnings->Caption().isEmpty());
    // Only the last path part, the file name, is expected in the tooltip, e.g. "Lady.png" from
    // "Gone/Lady.png".
    QVERIFY(window_->Warnings->ToolTipText().contains(where.section('/', -1)));
    // Exactly one entry remains, so neither a half-written file nor a temporary one is left beside
    // the folder.
    QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Taken.png"});
    QVERIFY(QFileInfo(out.filePath("Taken.png")).isDir());
}

void ExportTest::copyPutsTheFigureOnTheClipboard_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Ctrl+C") << int(Way::Keys);
    QTest::newRow("the figure's menu") << int(Way::Menu);
}

void ExportTest::copyPutsTheFigureOnTheClipboard()
{
    QFETCH(int, way);
    // Clearing first means any image found afterwards can only come from this copy.
    QGuiApplication::clipboard()->clear();
    if (Way(way) == Way::Keys)
        QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier);
    else
        useFigureMenu(*window_, 1);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(200, 450));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), window_->BodyPic->surface());
    QCOMPARE(window_->Warnings->Caption(), QString("The figure was copied; paste it where you like."));
}

void ExportTest::copyInATextBoxCopiesItsText()
{
    QGuiApplication::clipboard()->clear();
    type(window_->NameOfOutfit, "Rainy");
    QTest::keyClick(window_->NameOfOutfit, Qt::Key_A, Qt::ControlModifier);
    // With focus in the text box, Ctrl+C copies the selected text, and the figure's copy is not
    // run, as the null image below shows.
    QTest::keyClick(window_->NameOfOutfit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Rainy"));
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
}

void ExportTest::menuTextsComeFromTheLanguageFile_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QByteArray>("line67");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << "English" << QByteArray() << QStringList{"Save the figure as a picture", "Copy the figure"};
    QTest::newRow("German") << "German" << QByteArray()
                            << QStringList{"Die Figur als Bild speichern", "Die Figur kopieren"};
    QTest::newRow("a file's own wording") << "English" << QByteArray("67 keep her picture")
                                          << QStringList{"keep her picture", "copy the figure"};
    // A language file from before these texts has empty lines there.
    QTest::newRow("an older file") << "English" << QByteArray("67 ")
                                   << QStringList{"Save the figure as a picture", "Copy the figure"};
}

void ExportTest::menuTextsComeFromTheLanguageFile()
{
    QFETCH(QString, flag);
    QFETCH(QByteArray, line67);
    QFETCH(QStringList, texts);
    if (!line67.isEmpty()) {
        QList<QByteArray> lines = folder_->read("Tavolin_ENG.txt").split('\n');
        lines[66] = line67 + "\r";
        lines[67] = "68 \r";
        // In the "67 " row both lines are left empty, so both menu texts must fall back to the
        // built-in wording.
        if (line67 != "67 ")
            lines[67] = "68 copy the figure\r";
        folder_->write("Tavolin_ENG.txt", lines.join('\n'));
    }
    // The cast gives both branches of the conditional the same pointer type.
    click(flag == "German" ? static_cast<QWidget*>(window_->German) : window_->English);
    // Printing and sharing follow in the same language, each after a line.
    const WindowServices::Messages& messages = window_->messages();
    // The empty strings stand for the separator entries between the groups of commands.
    const QStringList rest{QString(), messages.text(Form1::TextPrintPaperDoll), QString(),
                           messages.text(Form1::TextShareProject), messages.text(Form1::TextOpenSharedDoll)};
    QCOMPARE(useFigureMenu(*window_, -1), texts + rest);
}

// What the message line says after a save (%1: the file) or a copy, in
// either language; a language file that stops at line 99 gets the wording
// built into the program.
void ExportTest::confirmationsComeFromTheLanguageFile_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("stopsAt99");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("copied");
    const QString savedEnglish = "Saved as a picture: %1";
    const QString copiedEnglish = "The figure was copied; paste it where you like.";
    const QString savedGerman = "Als Bild gespeichert: %1";
    const QString copiedGerman = QString::fromUtf8("Die Figur wurde kopiert; sie lässt sich nun einfügen.");
    QTest::newRow("English") << "English" << false << savedEnglish << copiedEnglish;
    QTest::newRow("German") << "German" << false << savedGerman << copiedGerman;
    QTest::newRow("a German file that stops at line 99") << "German" << true << savedGerman << copiedGerman;
}

void ExportTest::confirmationsComeFromTheLanguageFile()
{
    QFETCH(QString, flag);
    QFETCH(bool, stopsAt99);
    QFETCH(QString, saved);
    QFETCH(QString, copied);
    if (stopsAt99) {
        const QList<QByteArray> lines = folder_->read("Tavolin_GER.txt").split('\n');
        folder_->write("Tavolin_GER.txt", lines.mid(0, 99).join('\n') + '\n');
    }
    click(flag == "German" ? static_cast<QWidget*>(window_->German) : window_->English);
    QTemporaryDir out;
    Platform::setSaveFileHook([&](const QString&) { return out.filePath("Lady.png"); });
    useFigureMenu(*window_, 0);
    // The expected message is the row's template with %1 filled by the native path of the written
    // file.
    QCOMPARE(shownPath(window_->Warnings->Caption()), saved.arg(QDir::toNativeSeparators(out.filePath("Lady.png"))));
    useFigureMenu(*window_, 1);
    QCOMPARE(window_->Warnings->Caption(), copied);
}

void ExportTest::suggestedNameIsAFileName_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("file");
    QTest::newRow("a plain name") << "Lina Rose" << "Lina Rose.png";
    // Expects each refused character to become a space and a trailing one to be dropped:
    // "A/B:C*D?" gives "A B C D.png".
    QTest::newRow("characters Windows refuses") << "A/B:C*D?" << "A B C D.png";
    QTest::newRow("control characters") << QString("Tab\tName\x7F") << "Tab Name.png";
    // Expects a name that would leave no usable file name, whether empty or "..", to fall back to
    // "Tavolin.png".
    QTest::newRow("no name") << "" << "Tavolin.png";
    QTest::newRow("a folder's name") << ".." << "Tavolin.png";
}

void ExportTest::suggestedNameIsAFileName()
{
    QFETCH(QString, figure);
    QFETCH(QString, file);
    // A static call on the name alone, so these rows need none of the window set up by init.
    QCOMPARE(FigureExport::suggestedFileName(figure), file);
}

QTEST_MAIN(ExportTest)
#include "tst_export.moc"

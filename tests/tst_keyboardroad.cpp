// Every task without a mouse: Tab in the window's order, Space and Enter
// on the focused control, the arrow keys in a list. Each key goes to the
// widget with the focus, as a keyboard gives it; the files each task
// writes are checked afterwards.
#include "TestSupport.h"

#include "formats/wardrobe/ItemFormat.h"

#include <QApplication>
#include <QtTest>

namespace {

enum class Task { DressReorderSaveLoad, NudgeAndStore, ImportAndStore, CreateProject, DeleteProject, LanguageAndHelp };

// The keyboard of a shown, active window.
class Keyboard {
public:
    static QWidget* focus() { return QApplication::focusWidget(); }

    // A key goes to the control with the focus, or where none has it, to
    // the active window, as the keyboard's keys do.
    [[nodiscard]] static bool key(Qt::Key key)
    {
        QWidget* target = focus() ? focus() : QApplication::activeWindow();
        HELPER_VERIFY2(target, "no window is active");
        QTest::keyClick(target, key);
        return true;
    }

    // Tab, as often as it takes, until target has the focus.
    [[nodiscard]] static bool tabTo(QWidget* target)
    {
        for (int i = 0; i < 150; ++i) {
            if (focus() == target)
                return true;
            if (!key(Qt::Key_Tab))
                return false;
        }
        HELPER_FAIL(qPrintable("Tab never reaches " + target->objectName()));
    }

    [[nodiscard]] static bool press(QWidget* target, Qt::Key with = Qt::Key_Space)
    {
        return tabTo(target) && key(with);
    }

    [[nodiscard]] static bool type(QWidget* box, const QString& text)
    {
        HELPER_VERIFY(tabTo(box));
        QTest::keyClicks(focus(), text);
        return true;
    }

    // Moves through list with the arrow keys to the entry that reads text,
    // and chooses it.
    [[nodiscard]] static bool choose(QListWidget* list, const QString& text)
    {
        HELPER_VERIFY(tabTo(list));
        HELPER_VERIFY(key(Qt::Key_Home));
        for (int i = 0; i < list->count() && list->currentItem() && list->currentItem()->text() != text; ++i)
            HELPER_VERIFY(key(Qt::Key_Down));
        HELPER_VERIFY2(list->currentItem() && list->currentItem()->text() == text,
                       qPrintable(list->objectName() + " has no entry " + text));
        if (!list->currentItem()->isSelected())
            HELPER_VERIFY(key(Qt::Key_Space));
        HELPER_VERIFY(list->currentItem()->isSelected());
        return true;
    }

    // Opens the folder list's entry for path with the arrows and Enter.
    [[nodiscard]] static bool openFolder(DirListBox* list, const QString& path)
    {
        HELPER_VERIFY(tabTo(list));
        int row = -1;
        for (int i = 0; i < list->ListCount(); ++i)
            if (QDir(list->List(i)) == QDir(path))
                row = i;
        HELPER_VERIFY2(row >= 0, qPrintable("no folder entry for " + path));
        HELPER_VERIFY(key(Qt::Key_Home));
        for (int i = 0; i < row; ++i)
            HELPER_VERIFY(key(Qt::Key_Down));
        HELPER_VERIFY(key(Qt::Key_Return));
        HELPER_COMPARE(QDir(list->Path()), QDir(path));
        return true;
    }
};

// The offsets of item name in an item data file.
QPoint offsetsOf(const QByteArray& data, const QString& name)
{
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i + 3 < lines.size(); ++i)
        if (lines[i].trimmed() == (ItemFormat::kHeadingPrefix + name).toLatin1())
            return {ItemFormat::numericValue(QString::fromLatin1(lines[i + 2])),
                    ItemFormat::numericValue(QString::fromLatin1(lines[i + 3]))};
    return {-1000, -1000};
}

}  // namespace

class KeyboardRoadTest : public QObject {
    Q_OBJECT
private slots:
    void everyTaskByKeys_data();
    void everyTaskByKeys();
    void focusMarkOnlyOnTheEdge_data();
    void focusMarkOnlyOnTheEdge();

private:
    bool runTask(Task task, Form1& w, DataFolderFixture& folder);
};

// A window on the screen and active, the focus where the window puts it.
static std::unique_ptr<Form1> startActive(DataFolderFixture& folder)
{
    auto window = folder.startShown();
    if (!window)
        return window;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()) || !Keyboard::focus())
        return {};
    return window;
}

void KeyboardRoadTest::everyTaskByKeys_data()
{
    QTest::addColumn<int>("task");
    QTest::newRow("dress, reorder, save and load an outfit") << int(Task::DressReorderSaveLoad);
    QTest::newRow("nudge an item with the arrow pictures and store it") << int(Task::NudgeAndStore);
    QTest::newRow("import a picture and store it as an item") << int(Task::ImportAndStore);
    QTest::newRow("create a project") << int(Task::CreateProject);
    QTest::newRow("delete a project") << int(Task::DeleteProject);
    QTest::newRow("switch language and help") << int(Task::LanguageAndHelp);
}

void KeyboardRoadTest::everyTaskByKeys()
{
    QFETCH(int, task);
    DataFolderFixture folder;
    folder.writeBitmap("Pictures/Tiny.bmp", QSize(3, 2), qRgb(0, 120, 200));
    auto window = startActive(folder);
    QVERIFY(window);
    // The welcome screen's one way on.
    QVERIFY(Keyboard::press(window->LetsGo));
    QVERIFY(window->Wardrobe->isVisible());
    // The focus lands on the panel's first control, not on a flag.
    QCOMPARE(Keyboard::focus(), static_cast<QWidget*>(window->Wardrobe));
    QVERIFY(runTask(Task(task), *window, folder));
}

bool KeyboardRoadTest::runTask(Task task, Form1& w, DataFolderFixture& folder)
{
    using K = Keyboard;
    switch (task) {
    case Task::DressReorderSaveLoad: {
        HELPER_VERIFY(K::choose(w.Wardrobe, "Pleated skirt") && K::press(w.DressItem));
        HELPER_VERIFY(K::choose(w.Wardrobe, "Striped top") && K::press(w.DressItem, Qt::Key_Return));
        HELPER_COMPARE(entries(w.Dressed), QStringList({"Pleated skirt", "Striped top"}));
        HELPER_VERIFY(K::choose(w.Dressed, "Striped top") && K::press(w.MoveLayerUp));
        HELPER_COMPARE(entries(w.Dressed), QStringList({"Striped top", "Pleated skirt"}));
        HELPER_VERIFY(K::type(w.NameOfOutfit, "Picnic") && K::press(w.SaveOutfit));
        HELPER_VERIFY(folder.read("Projects/Default.Outfit").endsWith("OUTFIT: Picnic\r\nStriped top\r\nPleated skirt\r\n"));
        HELPER_VERIFY(K::press(w.RemoveAllItems));
        HELPER_COMPARE(entries(w.Dressed), QStringList());
        const Snapshot saved = snapshot(folder.path());
        HELPER_VERIFY(K::choose(w.OutfitList, "Picnic"));
        HELPER_COMPARE(entries(w.Dressed), QStringList({"Striped top", "Pleated skirt"}));
        HELPER_VERIFY(sameFiles(snapshot(folder.path()), saved));
        return true;
    }
    case Task::NudgeAndStore: {
        const QPoint before = offsetsOf(folder.read("Projects/Default.Data"), "Red shoes");
        HELPER_VERIFY(K::choose(w.Wardrobe, "Red shoes"));
        HELPER_VERIFY(K::press(w.Picture2) && K::press(w.Picture2, Qt::Key_Return) && K::press(w.Picture4));
        HELPER_VERIFY(K::press(w.UpdateItem));
        HELPER_COMPARE(offsetsOf(folder.read("Projects/Default.Data"), "Red shoes"), before + QPoint(2, 1));
        return true;
    }
    case Task::ImportAndStore: {
        HELPER_VERIFY(K::press(w.AddBMPItem));
        HELPER_VERIFY(K::openFolder(w.Harddrive, folder.path("Pictures")));
        HELPER_VERIFY(K::choose(w.SkirtFiles, "Tiny.bmp"));
        HELPER_VERIFY(K::press(w.WhiteButton));
        HELPER_VERIFY(folder.read("Tavolin.ini").contains("#TRANSCOLOR#\r\nWHITE\r\n"));
        HELPER_VERIFY(K::type(w.NameSkirt, "Tiny") && K::press(w.AddToWardrobe));
        HELPER_VERIFY(folder.read("Projects/Default.Data").contains("ITEM: Tiny\r\n"));
        HELPER_VERIFY(folder.read("Projects/Default.Table").contains("ITEM: Tiny\r\n"));
        HELPER_VERIFY(entries(w.Wardrobe).contains("Tiny"));
        // The work goes on at the new item: chosen in the wardrobe, which
        // has the keyboard, and put on with Enter.
        HELPER_COMPARE(K::focus(), static_cast<QWidget*>(w.Wardrobe));
        HELPER_COMPARE(w.Wardrobe->List(w.Wardrobe->ListIndex()), QString("Tiny"));
        HELPER_VERIFY(K::key(Qt::Key_Return));
        HELPER_VERIFY(entries(w.Dressed).contains("Tiny"));
        return true;
    }
    case Task::CreateProject:
    case Task::DeleteProject: {
        HELPER_VERIFY(K::press(w.NewProject));
        HELPER_VERIFY(K::choose(w.GetBodyPic, "Default.bmp"));
        HELPER_VERIFY(K::type(w.EnterProjectName, "Mia") && K::type(w.EnterLadyName, "Mia Rose"));
        HELPER_VERIFY(K::press(w.CreatProject));
        HELPER_VERIFY(folder.read("Projects/Mia.Project").contains("Mia Rose"));
        HELPER_VERIFY(folder.read("Tavolin.ini").contains("Mia.Project"));
        if (task == Task::CreateProject)
            return true;
        HELPER_VERIFY(K::press(w.NewProject));
        HELPER_VERIFY(K::choose(w.ProjectFileList, "Mia.Project"));
        HELPER_VERIFY(K::press(w.DeleteProject));
        // The question takes the focus on No; Tab leads to Yes.
        HELPER_VERIFY(w.AskMe->isVisible());
        HELPER_COMPARE(K::focus(), static_cast<QWidget*>(w.SayNo));
        HELPER_VERIFY(K::press(w.SayYes));
        HELPER_VERIFY(!folder.exists("Projects/Mia.Project"));
        HELPER_VERIFY(folder.exists("Projects/Default.Project"));
        return true;
    }
    case Task::LanguageAndHelp: {
        const bool help = w.ShowHelp->Value() != 0;
        HELPER_VERIFY(K::press(w.German));
        HELPER_VERIFY(folder.read("Tavolin.ini").contains("Tavolin_GER.txt"));
        HELPER_COMPARE(w.Wardrobe->ToolTipText(), w.State.Texts[Text::TipWardrobe]);
        HELPER_VERIFY(K::press(w.ShowHelp));
        HELPER_COMPARE(w.ShowHelp->Value() != 0, !help);
        HELPER_VERIFY(folder.read("Tavolin.ini").contains(help ? "#HELPMODE#\r\nFALSE" : "#HELPMODE#\r\nTRUE"));
        HELPER_VERIFY(K::press(w.English, Qt::Key_Return));
        HELPER_VERIFY(folder.read("Tavolin.ini").contains("Tavolin_ENG.txt"));
        return true;
    }
    }
    return false;
}

// The focus mark of a picture box that acts as a button: it shows while
// the box has the focus, on the box's outer pixels only, and neither moves
// nor resizes the box.
void KeyboardRoadTest::focusMarkOnlyOnTheEdge_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("import");  // on the import panel, else the dressing panel
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture4", "English", "German"})
        QTest::newRow(name) << name << false;
    for (const char* name : {"PinkButton", "WhiteButton", "AutoButton"})
        QTest::newRow(name) << name << true;
}

void KeyboardRoadTest::focusMarkOnlyOnTheEdge()
{
    QFETCH(QString, name);
    QFETCH(bool, import);
    DataFolderFixture folder;
    auto window = startActive(folder);
    QVERIFY(window);
    QVERIFY(Keyboard::press(window->LetsGo));
    if (import)
        QVERIFY(Keyboard::press(window->AddBMPItem));
    auto* box = qobject_cast<PictureBox*>(window->control(name));
    QVERIFY(box && box->isVisible());
    if (Keyboard::focus() == box)
        QVERIFY(Keyboard::key(Qt::Key_Tab));
    const QRect place = box->geometry();
    const QImage plain = box->grab().toImage();
    QVERIFY(Keyboard::tabTo(box));
    const QImage marked = box->grab().toImage();
    QCOMPARE(box->geometry(), place);
    QCOMPARE(marked.size(), plain.size());
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == marked.pixel(x, y))
                continue;
            ++changed;
            const bool edge = x == 0 || y == 0 || x == plain.width() - 1 || y == plain.height() - 1;
            QVERIFY2(edge, qPrintable(QStringLiteral("pixel %1,%2 inside the box changed").arg(x).arg(y)));
        }
    // Seen: at least a third of the ring differs from the picture.
    QVERIFY2(changed >= (plain.width() + plain.height()) * 2 / 3, qPrintable(QString::number(changed)));
    QVERIFY(Keyboard::key(Qt::Key_Tab));
    QVERIFY(box->grab().toImage() == plain);
}

QTEST_MAIN(KeyboardRoadTest)
#include "tst_keyboardroad.moc"

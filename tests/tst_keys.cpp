// Keys that stand for clicks: the same scene is played once with the key
// and once with the click, and the files, the lists and the figure must
// come out the same.
#include "TestSupport.h"

#include <QtTest>

namespace {

// Each scene stops just before one action: setUp names the widget that gets the key, and buttonOf
// names the button whose click that key must match. The two project scenes differ only in which
// name box gets the key.
enum class Scene { StoreItem, SaveOutfit, CreateProjectFromName, CreateProjectFromFigure, TakeOff };

// What a scene leaves behind.
struct Outcome {
    Snapshot files;
    QStringList wardrobe, dressed, outfits;
    int workMode = 0;
    QString warning;
    QImage figure;
    // Counted only from the resetBeeps call in play on, so beeps caused while setting up are left
    // out.
    int beeps = 0;
};

// Leads up to the key or click; target is the widget the key goes to.
bool setUp(Form1& w, DataFolderFixture& folder, Scene scene, QWidget*& target)
{
    click(w.LetsGo);
    switch (scene) {
    case Scene::StoreItem:
        click(w.AddBMPItem);
        // The folder is set directly and not through the keys, because only the final key or click
        // is compared.
        w.Harddrive->setPath(folder.path("Pictures"));
        HELPER_VERIFY(clickEntry(w.SkirtFiles, "Tiny.bmp"));
        type(w.NameSkirt, "Tiny");
        target = w.NameSkirt;
        return true;
    case Scene::SaveOutfit:
        HELPER_VERIFY(clickRow(w.Wardrobe, 0));
        click(w.DressItem);
        type(w.NameOfOutfit, "Picnic");
        target = w.NameOfOutfit;
        return true;
    case Scene::CreateProjectFromName:
    case Scene::CreateProjectFromFigure:
        click(w.NewProject);
        HELPER_VERIFY(clickEntry(w.GetBodyPic, "Default.bmp"));
        type(w.EnterProjectName, "Mia");
        type(w.EnterLadyName, "Mia Rose");
        target = w.EnterLadyName;
        // This scene moves the focus back to the project's name box and sends the key there; the
        // other project scene sends it to the figure's name box.
        if (scene == Scene::CreateProjectFromName) {
            w.EnterProjectName->setFocus();
            target = w.EnterProjectName;
        }
        return true;
    case Scene::TakeOff:
        // Two wardrobe entries are worn and the first worn row is chosen; the list gets the focus
        // so that Delete reaches it.
        HELPER_VERIFY(dress(w, entries(w.Wardrobe).mid(0, 2)));
        HELPER_VERIFY(clickRow(w.Dressed, 0));
        w.Dressed->setFocus();
        target = w.Dressed;
        return true;
    }
    // Reached only for a value outside the listed scenes, and that fails the play.
    return false;
}

Button* buttonOf(const Form1& w, Scene scene)
{
    switch (scene) {
    case Scene::StoreItem: return w.AddToWardrobe;
    case Scene::SaveOutfit: return w.SaveOutfit;
    case Scene::CreateProjectFromName:
    case Scene::CreateProjectFromFigure: return w.CreatProject;
    case Scene::TakeOff: return w.RemoveItem;
    }
    return nullptr;
}

}  // namespace

class KeysTest : public QObject {
    Q_OBJECT
private slots:
    void keyDoesWhatItsButtonDoes_data();
    void keyDoesWhatItsButtonDoes();

private:
    // Plays the scene and ends it with key, or with a click when key is 0.
    bool play(Scene scene, int key, Outcome& outcome);
};

bool KeysTest::play(Scene scene, int key, Outcome& outcome)
{
    DataFolderFixture folder;
    folder.writeBitmap("Pictures/Tiny.bmp", QSize(3, 2), qRgb(0, 120, 200));
    auto window = folder.startShown();
    HELPER_VERIFY(window);
    Form1& w = *window;
    QWidget* target = nullptr;
    HELPER_VERIFY(setUp(w, folder, scene, target));
    folder.resetBeeps();
    // A key of 0 means the button is clicked instead; any other value is cast to Qt::Key and sent
    // to target.
    if (key != 0)
        QTest::keyClick(target, Qt::Key(key));
    else
        click(buttonOf(w, scene));
    // Read straight after the single action, from a folder and a window that belong to this run
    // alone, since each play builds its own fixture.
    outcome = {snapshot(folder.path()), entries(w.Wardrobe), entries(w.Dressed), entries(w.OutfitList),
               w.State.WorkMode, w.Warnings->Caption(), w.BodyPic->surface().copy(), folder.beeps()};
    return true;
}

void KeysTest::keyDoesWhatItsButtonDoes_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the new item's name stores it") << int(Scene::StoreItem) << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad too") << int(Scene::StoreItem) << int(Qt::Key_Enter);
    QTest::newRow("Enter in the outfit's name saves it") << int(Scene::SaveOutfit) << int(Qt::Key_Return);
    QTest::newRow("Enter in the project's name creates it")
        << int(Scene::CreateProjectFromName) << int(Qt::Key_Return);
    QTest::newRow("Enter in the figure's name creates it")
        << int(Scene::CreateProjectFromFigure) << int(Qt::Key_Return);
    QTest::newRow("Delete on a worn item takes it off") << int(Scene::TakeOff) << int(Qt::Key_Delete);
}

void KeysTest::keyDoesWhatItsButtonDoes()
{
    QFETCH(int, scene);
    QFETCH(int, key);
    // Three separate runs: a baseline whose key has no binding, one ending with the key under
    // test, and one ending with the click.
    Outcome untouched, byKey, byClick;
    QVERIFY(play(Scene(scene), Qt::Key_F24, untouched));  // a key that means nothing
    QVERIFY(play(Scene(scene), key, byKey));
    QVERIFY(play(Scene(scene), 0, byClick));
    // Two null figures would compare equal and prove nothing.
    QVERIFY(!byClick.figure.isNull());
    QCOMPARE(byKey.files, byClick.files);
    QCOMPARE(byKey.wardrobe, byClick.wardrobe);
    QCOMPARE(byKey.dressed, byClick.dressed);
    QCOMPARE(byKey.outfits, byClick.outfits);
    QCOMPARE(byKey.workMode, byClick.workMode);
    QCOMPARE(byKey.warning, byClick.warning);
    QCOMPARE(byKey.beeps, byClick.beeps);
    QVERIFY(byKey.figure == byClick.figure);
    // A scene whose click changes nothing would show nothing.
    QVERIFY(byClick.files != untouched.files || byClick.dressed != untouched.dressed);
}

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"

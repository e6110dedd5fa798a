// What a screen reader is told of the window: every control has a name and
// a description, in the window's language, the buttons can be told apart,
// and the names follow the captions and tooltips as the handlers change them.
#include "TestSupport.h"

#include <QAccessible>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString accessible(QWidget* control, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(what) : QString();
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasANameAndDescription_data();
    void everyControlHasANameAndDescription();
    void namesFollowTheHandlers();
    void olderLanguageFileStillNamesEveryControl();
    void pictureBoxesReadByWhatTheyDo_data();
    void pictureBoxesReadByWhatTheyDo();
    void listEntryActionRunsTheListsHandler_data();
    void listEntryActionRunsTheListsHandler();
    void copiesOfATextAreLeftOutOfTheTree();
    void stepOptionsChooseThroughTheirAction_data();
    void stepOptionsChooseThroughTheirAction();
};

void AccessibilityTest::everyControlHasANameAndDescription_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("yes");
    QTest::newRow("English") << "English" << "Yes";
    QTest::newRow("German") << "German" << "Ja";
}

void AccessibilityTest::everyControlHasANameAndDescription()
{
    QFETCH(QString, flag);
    QFETCH(QString, yes);
    DataFolderFixture folder;
    auto window = folder.start();
    click(window->control(flag));
    QStringList nameless;
    QHash<QString, QString> buttonByName;
    for (auto it = window->controls().cbegin(); it != window->controls().cend(); ++it) {
        const QString name = accessible(it.value(), QAccessible::Name);
        // A description that repeats the name is read twice; only Qt's own
        // fallback to the tooltip, which readers leave out, repeats it.
        const QString description = accessible(it.value(), QAccessible::Description).trimmed();
        if (name.trimmed().isEmpty() ||
            (description == name.trimmed() && it.value()->toolTip().trimmed() != description))
            nameless.append(it.key());
        if (qobject_cast<Button*>(it.value())) {
            QVERIFY2(!buttonByName.contains(name),
                     qPrintable(it.key() + " and " + buttonByName.value(name) + " are both called " + name));
            buttonByName.insert(name, it.key());
        }
    }
    nameless.sort();
    QCOMPARE(nameless, QStringList());
    QCOMPARE(accessible(window->SayYes, QAccessible::Name), yes);
    // The welcome's button is named by what it does, not by the green tick
    // the welcome's last line points at, and carries the welcome text.
    QCOMPARE(accessible(window->LetsGo, QAccessible::Name), window->messages().addedText(Form1::SayBegin));
    const QString welcome = accessible(window->LetsGo, QAccessible::Description);
    QVERIFY(welcome.contains(window->State.Texts[Text::WelcomeLine1].trimmed()));
    QVERIFY(!welcome.contains(window->State.Texts[Text::WelcomeLine6].trimmed()));
    // A control with a tooltip is described by it.
    QCOMPARE(accessible(window->Wardrobe, QAccessible::Description), window->Wardrobe->ToolTipText());
    QCOMPARE(accessible(window->Wardrobe, QAccessible::Name), window->Wardrobe->ToolTipText());
}

void AccessibilityTest::namesFollowTheHandlers()
{
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    Form1& w = *window;
    click(w.LetsGo);
    QVERIFY(clickEntry(w.Wardrobe, "Red shoes"));
    QVERIFY(accessible(w.DressItem, QAccessible::Name).startsWith("Red shoes "));
    // Warnings says what it shows, and its own name while it is empty.
    QCOMPARE(accessible(w.Warnings, QAccessible::Name), w.State.Texts[Form1::TextMessages]);
    click(w.RemoveItem);  // nothing chosen among the worn items
    click(w.NameOfOutfit);
    click(w.SaveOutfit);
    QVERIFY(!w.Warnings->Caption().isEmpty());
    QCOMPARE(accessible(w.Warnings, QAccessible::Name), w.Warnings->Caption());
}

// Lines 31 to 70 of a file from before the names were added are empty: the
// program's own file of that language fills in.
void AccessibilityTest::olderLanguageFileStillNamesEveryControl()
{
    DataFolderFixture folder;
    QList<QByteArray> lines = folder.read("Tavolin_GER.txt").split('\n');
    for (int number : {31, 57, 58, 59, 66})
        lines[number - 1] = QByteArray::number(number) + " \r";
    folder.write("Tavolin_GER.txt", lines.join('\n'));
    auto window = folder.start();
    click(window->German);
    QVERIFY(window->State.Texts[Form1::TextYes].isEmpty());
    QCOMPARE(accessible(window->SayYes, QAccessible::Name), QString("Ja"));
    QCOMPARE(accessible(window->SayNo, QAccessible::Name), QString("Nein"));
    QCOMPARE(accessible(window->ItemRename, QAccessible::Name), QString("Neuer Name für das gezeigte Stück"));
}

// A picture box with a click handler is a button whose press runs the
// handler as a click does; the others are pictures, and the question box
// an alert named by its question.
void AccessibilityTest::pictureBoxesReadByWhatTheyDo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    for (const char* button : {"Picture1", "Picture2", "Picture3", "Picture4", "English", "German"})
        QTest::newRow(button) << button << int(QAccessible::Button);
    // The key colours are toggles, read as check boxes (Qt's bridge has no
    // toggle-button role).
    for (const char* toggle : {"PinkButton", "WhiteButton", "AutoButton"})
        QTest::newRow(toggle) << toggle << int(QAccessible::CheckBox);
    QTest::newRow("BodyPic") << "BodyPic" << int(QAccessible::Graphic);
    QTest::newRow("Clothes") << "Clothes" << int(QAccessible::Graphic);
    QTest::newRow("AskMe") << "AskMe" << int(QAccessible::AlertMessage);
}

void AccessibilityTest::pictureBoxesReadByWhatTheyDo()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    auto* box = qobject_cast<PictureBox*>(window->control(name));
    QVERIFY(box);
    // Shown and on, as a click needs it.
    if (box != window->AskMe) {
        box->setVisible(true);
        box->setEnabled(true);
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QAccessibleActionInterface* actions = face->actionInterface();
    const bool presses = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    const bool clickable = role == QAccessible::Button || role == QAccessible::CheckBox;
    QCOMPARE(presses, clickable);
    QCOMPARE(bool(box->focusPolicy() & Qt::TabFocus), clickable);
    if (!presses)
        return;
    // The press runs the handler, as a click does; a box turned off is not pressed.
    QSignalSpy clicks(box, &PictureBox::Click);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
    if (role == QAccessible::CheckBox) {
        // The key colour pressed is the one checked, alone of the three.
        QVERIFY(face->state().checkable);
        for (PictureBox* key : {window->PinkButton, window->WhiteButton, window->AutoButton})
            QCOMPARE(bool(QAccessible::queryAccessibleInterface(key)->state().checked), key == box);
    }
    box->setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
}

void AccessibilityTest::listEntryActionRunsTheListsHandler_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::newRow("a wardrobe entry names the item on the put-on button") << "Wardrobe" << "Red shoes";
    QTest::newRow("a picture to import shows in the preview") << "SkirtFiles" << "Tiny.bmp";
    QTest::newRow("a folder opens") << "Harddrive" << "Pictures";
}

void AccessibilityTest::listEntryActionRunsTheListsHandler()
{
    QFETCH(QString, list);
    QFETCH(QString, entry);
    DataFolderFixture folder;
    folder.writeBitmap("Pictures/Tiny.bmp", QSize(3, 2), qRgb(0, 120, 200));
    auto window = folder.startShown();
    QVERIFY(window);
    Form1& w = *window;
    click(w.LetsGo);
    if (list != "Wardrobe") {
        click(w.AddBMPItem);
        if (list == "SkirtFiles")
            QVERIFY(openFolder(w.Harddrive, "Pictures"));
    }
    auto* widget = qobject_cast<QListWidget*>(w.control(list));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->childCount(), widget->count());
    QAccessibleInterface* chosen = nullptr;
    for (int i = 0; i < face->childCount(); ++i)
        if (face->child(i)->text(QAccessible::Name) == entry || widget->item(i)->text() == entry)
            chosen = face->child(i);
    QVERIFY(chosen);
    QCOMPARE(chosen->role(), QAccessible::ListItem);
    QCOMPARE(chosen->parent(), face);
    QCOMPARE(face->indexOfChild(chosen), widget->row(widget->findItems(entry, Qt::MatchExactly).value(0)));
    chosen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (list == "Wardrobe")
        QVERIFY(w.DressItem->ToolTipText().startsWith("Red shoes "));
    else if (list == "SkirtFiles")
        QCOMPARE(w.Clothes->Picture().size(), QSize(3, 2));
    else
        QCOMPARE(QDir(w.Harddrive->Path()), QDir(folder.path("Pictures")));
}

// The shadows of the welcome text and the figure's name, and the labels
// that repeat a control's name, are not among the window's children; every
// other control is.
void AccessibilityTest::copiesOfATextAreLeftOutOfTheTree()
{
    DataFolderFixture folder;
    auto window = folder.start();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QStringList children;
    for (int i = 0; i < face->childCount(); ++i)
        children.append(face->child(i)->object()->objectName());
    for (int i = 0; i < face->childCount(); ++i)
        QCOMPARE(face->indexOfChild(face->child(i)), i);
    // The welcome text and the help text are read as the descriptions of
    // the welcome's button and the help box, which Tab reaches.
    const QStringList copies = {"WelcomeShadow", "Welcome_Shadow2", "WelcomeRealShadow", "ShadowText", "NameOfBody",
                                "LabelTMP", "VersionText", "ShowHelpLabel", "BasePic", "WelcomeText", "HelpMe"};
    for (auto it = window->controls().cbegin(); it != window->controls().cend(); ++it) {
        if (it.value()->parentWidget() != window.get())
            continue;
        QVERIFY2(children.contains(it.key()) != copies.contains(it.key()), qPrintable(it.key()));
    }
    // Inside the question box, the question is the box's name alone.
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(window->AskMe);
    QCOMPARE(question->childCount(), 2);
}

// An option chosen through the bus, by either of its actions, runs its
// handler as a click does: the nudge step changes.
void AccessibilityTest::stepOptionsChooseThroughTheirAction_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("step");
    QTest::newRow("5 Pixel, toggled") << "Option2" << QAccessibleActionInterface::toggleAction() << 5;
    QTest::newRow("10 Pixel, pressed") << "Option3" << QAccessibleActionInterface::pressAction() << 10;
}

void AccessibilityTest::stepOptionsChooseThroughTheirAction()
{
    QFETCH(QString, option);
    QFETCH(QString, action);
    QFETCH(int, step);
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    click(window->LetsGo);
    click(window->AddBMPItem);
    QCOMPARE(window->State.StepSize, 1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window->control(option));
    QCOMPARE(face->role(), QAccessible::RadioButton);
    QVERIFY(face->actionInterface()->actionNames().contains(action));
    face->actionInterface()->doAction(action);
    QCOMPARE(window->State.StepSize, step);
    QVERIFY(face->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(window->Option1)->state().checked);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

#pragma once
#include "window/shell/Form1.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

// Lines joined as the program's files hold them: each ended by CR LF.
QByteArray crlfLines(const QStringList& lines);

// A settings file that opens project in the language of language, help off
// and the purple key colour.
QByteArray settingsFile(const QString& project, const QString& language);

// Every file and folder under root, files with their bytes: two snapshots
// are equal when nothing was written, created or removed.
using Snapshot = QMap<QString, QByteArray>;
Snapshot snapshot(const QString& root);

// Stores the sample sunglasses under name from the welcome screen, as a
// user does.
[[nodiscard]] bool captureSample(Form1& w, const QString& name);

// Each entry under root: its kind, mode and bytes (a link: its target; a
// file of more than 16 MiB: its size and time).
QMap<QString, QByteArray> entryStates(const QString& root);

// The header of a 24-bit Windows bitmap that claims width x height pixels
// and holds none of them.
QByteArray hugeBitmapHeader(int width, int height);

// A pixel of the default figure's body picture, in the handlers' colour form.
int bodyPixel(int x, int y);

// ---- Helpers that check: QVERIFY and QCOMPARE in a helper only leave the
// helper, and the test would go on. A helper that checks returns bool,
// logs its failure with these, which return false, and the test calls it
// as QVERIFY(helper(...)), so that it stops at the first failure.
#define HELPER_FAIL(message)                                                                     \
    do {                                                                                         \
        QTest::qFail(static_cast<const char*>(message), __FILE__, __LINE__);                     \
        return false;                                                                            \
    } while (false)
#define HELPER_VERIFY(statement)                                                                 \
    do {                                                                                         \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__))   \
            return false;                                                                        \
    } while (false)
#define HELPER_VERIFY2(statement, description)                                                   \
    do {                                                                                         \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, static_cast<const char*>(description), \
                            __FILE__, __LINE__))                                                 \
            return false;                                                                        \
    } while (false)
#define HELPER_COMPARE(actual, expected)                                                         \
    do {                                                                                         \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))          \
            return false;                                                                        \
    } while (false)

// ---- The window's controls, used as a user uses them

// A left click on widget.
void click(QWidget* widget);

// A click on the one entry of list that reads text, or on the entry in
// row. False when there is no such entry (or more than one reads text), or
// when the click did not choose it.
[[nodiscard]] bool clickEntry(ListBox* list, const QString& text);
[[nodiscard]] bool clickRow(ListBox* list, int row);

// A double click on the entry in row, as a folder is opened with.
void doubleClickRow(QListWidget* list, int row);
// A double click on the entry of a folder list for the folder name (its
// path ends in "/name"); false when no entry is that folder.
[[nodiscard]] bool openFolder(DirListBox* list, const QString& name);

// Puts the items on, in turn: a click on each in the wardrobe, then one on
// DressItem.
[[nodiscard]] bool dress(Form1& w, const QStringList& items);

// The texts of the entries of list, from the top.
QStringList entries(const ListBox* list);

QStringList sorted(QStringList names, Qt::CaseSensitivity letterCase = Qt::CaseSensitive);

// Types text into box key by key, the focus in the box first.
void type(TextBox* box, const QString& text);
// Types text as type does, or pastes it where no key gives it (a tab, a
// letter beyond plain ASCII) or typing would change it on the way (a
// leading blank is emptied at once).
void typeOrPaste(TextBox* box, const QString& text);

// Sends a file manager's drag of urls to target: the enter and, when it
// was accepted, the drop. Returns whether the enter was accepted.
bool dragOnto(QWidget* target, const QList<QUrl>& urls);
// The local files at paths, as a drag names them.
QList<QUrl> filesAt(const QStringList& paths);

// Runs act on the modal dialog of type T as soon as it shows.
template <class T> void whenModal(std::function<void(T*)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            whenModal<T>(act);
    });
}

// Opens the context menu of target and, once it shows, triggers the entry
// that reads choose (none when empty). Returns the entries, a checkable
// one followed by " [x]" or " [ ]".
QStringList useMenu(QWidget* target, const QString& choose = QString());

// Whether actual holds the files of expected, and no other, each with its
// bytes; a failure names the first file that differs.
[[nodiscard]] bool sameFiles(const Snapshot& actual, const Snapshot& expected);

// Makes another folder the working folder (at once, or on enter()) and
// gives back the one it was made in when it goes.
class WorkingFolder {
public:
    WorkingFolder();
    explicit WorkingFolder(const QString& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool enter(const QString& folder);
    bool isEntered() const { return entered_; }

private:
    QString previous_;
    bool entered_ = false;
};

// A fresh data folder in a temporary folder, laid out as a new user's data
// folder (the defaults built into the program) and made the working folder
// for the life of the fixture. Beeps and event pumps are counted. HOME and
// XDG_DATA_HOME name a home folder of the fixture's own, so that nothing
// reaches the real user's trash; it has no trash until makeTrash().
class DataFolderFixture {
public:
    DataFolderFixture();
    ~DataFolderFixture();
    DataFolderFixture(const DataFolderFixture&) = delete;
    DataFolderFixture& operator=(const DataFolderFixture&) = delete;

    bool isValid() const { return valid_; }
    QString path(const QString& relative = QString()) const;

    void write(const QString& relative, const QByteArray& bytes) const;
    // A bitmap of one colour, in a folder made for it if need be.
    void writeBitmap(const QString& relative, QSize size, QRgb colour) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;
    void remove(const QString& relative) const;

    // Records files of the folder in its journal as working files the
    // program made, as an interruption leaves them.
    void recordAsWorkingFiles(const QStringList& relative) const;

    // A window started on this folder, and the same shown on the screen
    // (nothing when it does not show).
    std::unique_ptr<Form1> start() const;
    std::unique_ptr<Form1> startShown() const;

    // Gives the fixture's home a desktop trash (its folder; the trash itself
    // is made on the first deletion) and returns the trash's path.
    QString makeTrash() const;
    // The trash's path, and the names of what it holds in "files" and in
    // "info".
    QString trashPath() const;
    QStringList trashed(const char* part) const;

    int beeps() const { return beeps_; }
    void resetBeeps() { beeps_ = 0; }

private:
    QTemporaryDir dir_;
    QTemporaryDir home_;
    WorkingFolder workingFolder_;  // after the folders: gives the working folder back before they go
    QByteArray previousHome_, previousDataHome_;
    bool hadHome_ = false, hadDataHome_ = false;
    bool valid_ = false;
    int beeps_ = 0;
};

// One record of the item data file, byte for byte, written out here rather
// than by the program: its pixels with their colour and their place in the
// item's picture.
struct ItemPixel {
    int colour, x, y;
};
QByteArray itemRecord(const QByteArray& name, int offsetX, int offsetY, const QList<ItemPixel>& pixels);

// The item table as RebuildItemTable makes it from the item data file data.
QByteArray itemTableFor(const QByteArray& data);

// The names of the items of data, as the wardrobe lists them.
QStringList itemNames(const QByteArray& data);

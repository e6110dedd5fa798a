/*
 * Helpers that the window tests share. They build the store's text files with CR LF line ends,
 * build item records and their table, snapshot a folder, and drive controls with simulated clicks,
 * keys, drags and context menus. A fixture fills a temporary data folder with the defaults, makes
 * it the working folder, and points HOME and XDG_DATA_HOME at a temporary home. The fixture's
 * constructor sets the environment variables, the working folder and the beep hook, and its
 * members and destructor put them back.
 */
#include "TestSupport.h"

#include "formats/datafolder/DataFolder.h"
#include "formats/files/WorkingFiles.h"
#include "formats/picture/Colour.h"
#include "formats/text/Cp1252.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"
#include "window/controls/Platform.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <sys/stat.h>
#include <tuple>

// Each line is converted to Latin-1 and ended with CR LF. An empty list gives empty bytes.
QByteArray crlfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QByteArray settingsFile(const QString& project, const QString& language)
{
    // A settings file with help off, the purple key colour, the given project and language, and
    // the closing #EOF# line.
    return crlfLines({"#HELPMODE#", "FALSE", "#TRANSCOLOR#", "PURPLE", "#CURRENT_PROJECT#", project, "#LANGUAGE#",
                      language, "#EOF#"});
}

Snapshot snapshot(const QString& root)
{
    Snapshot found;
    // Hidden and system entries are included. Folders are recorded too, as "<folder>", so a folder
    // that appears or disappears also shows in a comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray content = "<folder>";
        if (it.fileInfo().isFile()) {
            QFile file(path);
            // A file that cannot be opened is recorded as "<unreadable>", which keeps it apart
            // from an empty file.
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        // Keys are paths relative to root, so snapshots of different folders compare by their
        // layout.
        found.insert(QDir(root).relativeFilePath(path), content);
    }
    return found;
}

QByteArray hugeBitmapHeader(int width, int height)
{
    // A 54-byte BMP header: the 14-byte file header plus the 40-byte info header, with no pixel
    // bytes after it. The header can claim any size while the file stays 54 bytes long.
    QByteArray bytes(54, '\0');
    // Writes value little-endian at byte offset at, which is how BMP stores its numbers; for
    // example, 70000 becomes the bytes 0x70 0x11 0x01 0x00.
    const auto put32 = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Offset 2 holds the file size and offset 10 the start of the pixels, both 54 here. Offset 14
    // holds the info header's size.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width goes at 18 and height at 22, as given. There is one plane at 26 and 24 bits per pixel
    // at 28. Every other field stays zero.
    put32(18, quint32(width));
    put32(22, quint32(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

int bodyPixel(int x, int y)
{
    // The picture is loaded once from the program's resources, on the first call. x and y must lie
    // inside it.
    static const QImage body(QStringLiteral(":/defaults/Projects/Default.bmp"));
    return Colour::fromQRgb(body.pixel(x, y));
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

bool clickRow(ListBox* list, int row)
{
    // A row outside the list returns false before any click is made.
    if (row < 0 || row >= list->ListCount())
        return false;
    // Scrolls first, so that the row's rectangle, and its centre, lie inside the viewport.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    // True only when the click actually selected that row.
    return list->ListIndex() == row;
}

bool clickEntry(ListBox* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // Fails on no match and also on two equal entries, so a test never clicks one of two
    // lookalikes.
    return found.size() == 1 && clickRow(list, list->row(found.first()));
}

void doubleClickRow(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A plain click comes first, then the double click, both at the row's centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

bool openFolder(DirListBox* list, const QString& name)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        // Entries are paths. The folder is matched by its last part after a slash, and only the
        // first match is opened.
        if (list->List(row).endsWith(QLatin1Char('/') + name)) {
            doubleClickRow(list, row);
            return true;
        }
    }
    return false;
}

bool dress(Form1& w, const QStringList& items)
{
    for (const QString& item : items) {
        // Each item is selected and dressed in turn. The first item not found in the wardrobe
        // stops the loop, with its name logged.
        HELPER_VERIFY2(clickEntry(w.Wardrobe, item), qPrintable(item));
        click(w.DressItem);
    }
    return true;
}

QStringList entries(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->ListCount(); ++i)
        texts.append(list->List(i));
    return texts;
}

QStringList sorted(QStringList names, Qt::CaseSensitivity letterCase)
{
    names.sort(letterCase);
    return names;
}

void type(TextBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

void typeOrPaste(TextBox* box, const QString& text)
{
    // Text is typed key by key only when every character is printable ASCII and the text does not
    // start with a space, unless it is a single space. "Sun hat" is typed, while " hat" or "é" is
    // inserted.
    bool typeable = text == QLatin1String(" ") || !text.startsWith(QLatin1Char(' '));
    for (QChar ch : text)
        typeable = typeable && ch.unicode() >= 32 && ch.unicode() < 127;
    if (typeable) {
        type(box, text);
    } else {
        box->setFocus();
        // Otherwise the text goes in through insert, with no key events.
        box->insert(text);
    }
}

bool dragOnto(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The drop follows only an accepted enter, and the result tells whether the target took the
    // drag.
    if (enter.isAccepted()) {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    return enter.isAccepted();
}

QList<QUrl> filesAt(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

QStringList useMenu(QWidget* target, const QString& choose)
{
    QStringList texts;
    // The zero-delay timer fires when control reaches an event loop. While the target's menu is
    // running its own loop inside sendEvent, the timer finds the open popup, lists its entries and
    // picks one.
    QTimer::singleShot(0, [&texts, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // Checkable entries get " [x]" or " [ ]" after their text, so that tests see the check
            // state; a checked entry named Behind reads "Behind [x]".
            texts.append(action->text() + (action->isCheckable() ? action->isChecked() ? " [x]" : " [ ]" : ""));
            if (action->text() == choose)
                chosen = action;
        }
        // The menu is closed before the chosen action is triggered.
        menu->close();
        // When no entry has that text, nothing is triggered, and the texts are still returned.
        if (chosen)
            chosen->trigger();
    });
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return texts;
}

bool sameFiles(const Snapshot& actual, const Snapshot& expected)
{
    // The same set of paths is checked first, then each file's bytes, with the differing path
    // given in the message.
    HELPER_COMPARE(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        HELPER_VERIFY2(actual.value(it.key()) == it.value(), qPrintable(it.key()));
    return true;
}

// Stores the current folder, so that the destructor returns to it whether or not enter succeeded.
WorkingFolder::WorkingFolder() : previous_(QDir::currentPath()) {}

WorkingFolder::WorkingFolder(const QString& folder) : WorkingFolder() { enter(folder); }

WorkingFolder::~WorkingFolder() { QDir::setCurrent(previous_); }

bool WorkingFolder::enter(const QString& folder)
{
    // A failed setCurrent leaves the current folder unchanged, and the return value reports the
    // failure.
    entered_ = QDir::setCurrent(folder);
    return entered_;
}

DataFolderFixture::DataFolderFixture()
    : previousHome_(qgetenv("HOME")),
      previousDataHome_(qgetenv("XDG_DATA_HOME")),
      hadHome_(qEnvironmentVariableIsSet("HOME")),
      hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    // HOME and XDG_DATA_HOME point into the temporary home, so the trash and other per-user data
    // land there.
    Platform::initResources();
    qputenv("HOME", QFile::encodeName(home_.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(".local/share")));
    // valid_ is false if either temporary folder could not be made, the defaults could not be
    // filled in, or the data folder could not become current. The && chain stops at the first
    // failure.
    valid_ = dir_.isValid() && home_.isValid() &&
             DataFolder::fillDefaults(dir_.path(), QStringLiteral("Tavolin_ENG.txt")).ok &&
             workingFolder_.enter(dir_.path());
    // Counts the program's beeps. The hook captures this, so the destructor clears it first.
    Platform::setBeepHook([this] { ++beeps_; });
}

DataFolderFixture::~DataFolderFixture()
{
    Platform::setBeepHook({});
    // Restores each variable to its old value, or unsets it if it was not set before. The hadHome_
    // and hadDataHome_ flags keep an unset variable apart from an empty one.
    for (const auto& [name, had, value] : {std::tuple{"HOME", hadHome_, previousHome_},
                                           std::tuple{"XDG_DATA_HOME", hadDataHome_, previousDataHome_}}) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
}

QString DataFolderFixture::makeTrash() const
{
    // Makes only the data home that the trash lives in. The Trash folder itself is not created
    // here.
    QDir().mkpath(home_.filePath(".local/share"));
    return trashPath();
}

QString DataFolderFixture::trashPath() const { return home_.filePath(".local/share/Trash"); }

QStringList DataFolderFixture::trashed(const char* part) const
{
    // The files in one subfolder of the trash, hidden ones included, sorted by name.
    return QDir(trashPath() + QLatin1Char('/') + QLatin1String(part)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString DataFolderFixture::path(const QString& relative) const
{
    // An empty relative path names the data folder itself.
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

void DataFolderFixture::write(const QString& relative, const QByteArray& bytes) const
{
    // Parent folders are made first. A file that cannot be opened is skipped without any report.
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void DataFolderFixture::writeBitmap(const QString& relative, QSize size, QRgb colour) const
{
    QDir().mkpath(QFileInfo(path(relative)).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // The parent folder is made first. The picture is filled with one colour and saved as BMP.
    picture.save(path(relative), "BMP");
}

QByteArray DataFolderFixture::read(const QString& relative) const
{
    QFile file(path(relative));
    // A missing or unreadable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool DataFolderFixture::exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

void DataFolderFixture::remove(const QString& relative) const { QFile::remove(path(relative)); }

std::unique_ptr<Form1> DataFolderFixture::start() const { return std::make_unique<Form1>(); }

std::unique_ptr<Form1> DataFolderFixture::startShown() const
{
    auto window = start();
    window->show();
    // A window that never becomes exposed yields a null pointer and is destroyed along with the
    // local pointer.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return {};
    return window;
}

static QByteArray numberLine(int value)
{
    // A number as the store writes it: a minus sign, or a space for zero and above, then the
    // digits and a trailing space. -5 gives "-5 " and 12 gives " 12 ".
    return (value < 0 ? "-" : " ") + QByteArray::number(qAbs(value)) + " ";
}

QByteArray itemRecord(const QByteArray& name, int offsetX, int offsetY, const QList<ItemPixel>& pixels)
{
    // Lines of 38 dashes frame the header block, which holds offset x, offset y and the fixed
    // value 1. Then comes one line per pixel, with colour, x and y, and finally the end line.
    const QByteArray separator(38, '-');
    QByteArray bytes = "ITEM: " + name + "\r\n" + separator + "\r\n" + numberLine(offsetX) + "\r\n" +
                       numberLine(offsetY) + "\r\n" + numberLine(1) + "\r\n" + separator + "\r\n";
    for (const ItemPixel& p : pixels)
        bytes += numberLine(p.colour) + numberLine(p.x) + numberLine(p.y) + "\r\n";
    return bytes + "-------------- END ------------------\r\n";
}

QByteArray itemTableFor(const QByteArray& data)
{
    QBuffer in;
    in.setData(data);
    in.open(QIODevice::ReadOnly);
    // Reads line by line, counting from 1, and writes each heading line followed by its line
    // number, in the form the store's table uses.
    LineReader reader(in);
    QByteArray table;
    qint64 lineNumber = 0;
    while (!reader.atEnd()) {
        const QByteArray line = reader.readLineBytes();
        ++lineNumber;
        if (line.startsWith(ItemFormat::kHeadingPrefix))
            table += line + "\r\n" + ItemFormat::numberLine(lineNumber) + "\r\n";
    }
    return table;
}

QStringList itemNames(const QByteArray& data)
{
    QBuffer in;
    in.setData(data);
    in.open(QIODevice::ReadOnly);
    LineReader reader(in);
    QStringList names;
    while (!reader.atEnd()) {
        const QByteArray line = reader.readLineBytes();
        if (line.startsWith(ItemFormat::kHeadingPrefix))
            names.append(Cp1252::decode(line).mid(6, 100));
    }
    return names;
}

void DataFolderFixture::recordAsWorkingFiles(const QStringList& relative) const
{
    // Opens the journal for appending, so earlier lines stay. Each file is named by device and
    // inode as lstat reports them, and lstat does not follow a link.
    QFile journal(path(QLatin1String(WorkingFiles::kJournalName)));
    QVERIFY(journal.open(QIODevice::Append));
    for (const QString& file : relative) {
        struct stat info;
        // A file that cannot be examined fails the test, with its name in the message.
        QVERIFY2(::lstat(QFile::encodeName(path(file)).constData(), &info) == 0, qPrintable(file));
        journal.write(WorkingFiles::line({quint64(info.st_dev), quint64(info.st_ino), file}));
    }
}

// Each entry under root: its kind, mode and bytes (a link: its target).
QMap<QString, QByteArray> entryStates(const QString& root)
{
    QMap<QString, QByteArray> state;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        ::lstat(QFile::encodeName(path).constData(), &info);
        // The mode is written in octal, so both the kind and the permission bits take part in the
        // comparison.
        QByteArray entry = QByteArray::number(int(info.st_mode), 8) + ' ';
        if (S_ISLNK(info.st_mode)) {
            // A link records its target, not the bytes of what it points to.
            entry += QFile::encodeName(QFile::symLinkTarget(path));
        } else if (S_ISREG(info.st_mode) && info.st_size > (16 << 20)) {
            // The sparse files of gigabytes: their size and time stand for them.
            entry += QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec)) +
                     '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
        } else if (S_ISREG(info.st_mode)) {
            // Other regular files record their bytes. Folders and other kinds record only their
            // mode.
            QFile file(path);
            entry += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        state.insert(QDir(root).relativeFilePath(path), entry);
    }
    return state;
}

bool captureSample(Form1& w, const QString& name)
{
    // Goes through the main panel to the capture panel, then points the file list at the sample
    // pictures under the current folder.
    click(w.LetsGo);
    click(w.AddBMPItem);
    w.Harddrive->setPath(QDir::current().filePath("Samples"));
    HELPER_VERIFY(clickEntry(w.SkirtFiles, "Sunglasses_on_purple.bmp"));
    type(w.NameSkirt, name);
    // Adds the picture under the typed name. Unlike the capture action, no key colour is picked
    // first.
    click(w.AddToWardrobe);
    return true;
}

// The controls the handlers stand on: colours across the Qt boundary,
// labels, buttons, check boxes, text boxes, the list boxes, picture boxes
// with their drawing surface, and the platform services (beep, event pump,
// loading pictures). The window's text boxes too: what each name box keeps
// of what is typed or pasted into it, and that every box drops, and says
// so, what the files cannot hold.
#include "TestSupport.h"
#include "formats/picture/Colour.h"
#include "formats/picture/PictureFile.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/controls/Platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QtTest>

#include <QtEndian>

namespace {

constexpr int kRefused = Colour::rgb(255, 0, 0);  // the background of a box whose name was refused

// Creates any missing parent folders first, so a path such as "Pics/Red Skirt.bmp" can be written
// into a fresh temporary folder in one call.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A picture whose pixels all differ, in the handlers' colours, so that red
// and blue never agree.
QImage patternPicture(int width, int height)
{
    // The channels are 10 + 20x for red, 7 + 30y for green and 250 - 9x - 5y for blue. For the
    // largest picture used here (10 x 8) they stay between 7 and 250, so no channel leaves the
    // byte range. At (1, 2), for example, the pixel is red 30, green 67 and blue 231.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, Colour::toQRgb(Colour::rgb(10 + 20 * x, 7 + 30 * y, 250 - 9 * x - 5 * y)));
    return image;
}

// A single-colour picture in Qt's RGB32 format, built from a colour in the handlers' packing (red
// in the low byte), so 255 gives pure red.
QImage filled(int width, int height, int colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Colour::toQRgb(colour));
    return image;
}

// Bitmap headers are little-endian whatever the host's order, so each field goes through
// qToLittleEndian at its byte offset.
void putLE16(QByteArray& bytes, int at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
void putLE32(QByteArray& bytes, int at, qint32 value) { qToLittleEndian(value, bytes.data() + at); }

// A 24-bit Windows bitmap. The header claims width x height (a negative
// height for rows stored top-down); pixelBytes of the pixel data follow
// (-1: all of them, taken from picture).
QByteArray bitmapFile(int width, int height, const QImage& picture = QImage(), qint64 pixelBytes = -1)
{
    // A negative height only marks the row order; the number of rows is its absolute value.
    const int rows = std::abs(height);
    // Each stored row is padded up to a multiple of 4 bytes. Width 3 gives 9 bytes, padded to 12;
    // width 40 gives 120, which needs no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    // Computed in 64 bits because the claimed sizes can exceed 32 bits. 60000 x 60000 has a stride
    // of 180000 bytes and 10.8e9 bytes of data.
    const qint64 dataSize = qint64(stride) * rows;
    // Builds the 14-byte file header plus the 40-byte info header, 54 bytes in all, zero-filled so
    // that the compression and palette fields stay 0.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size field holds only 32 bits, so it is capped at the largest qint32 when a huge
    // claimed picture would overflow it.
    putLE32(bytes, 2, qint32(qMin<qint64>(54 + dataSize, 0x7FFFFFFF)));
    // Pixel data starts right after the two headers, at byte 54.
    putLE32(bytes, 10, 54);
    putLE32(bytes, 14, 40);
    putLE32(bytes, 18, width);
    putLE32(bytes, 22, height);
    // One plane and 24 bits per pixel, as the bitmap format requires for a three-byte BGR picture.
    putLE16(bytes, 26, 1);
    putLE16(bytes, 28, 24);
    // The image size field is capped for the same reason as the file size.
    putLE32(bytes, 34, qint32(qMin<qint64>(dataSize, 0x7FFFFFFF)));
    putLE32(bytes, 38, 2835);
    putLE32(bytes, 42, 2835);
    // By default every byte of the data is present; a smaller count builds a truncated file, and 0
    // leaves only the header.
    if (pixelBytes < 0)
        pixelBytes = dataSize;
    // Without a picture the pixel bytes are all 0xFF, and the requested count is honoured exactly,
    // even 0.
    if (picture.isNull())
        return bytes + QByteArray(pixelBytes, '\xFF');  // white
    QByteArray data;
    data.reserve(pixelBytes);
    // Stops once enough rows have been built to cover pixelBytes, so a short file does not encode
    // rows it will discard.
    for (int row = 0; row < rows && data.size() < pixelBytes; ++row) {
        // With a positive height the file stores the bottom row first, so file row 0 takes picture
        // row rows - 1. With a negative height the rows are in picture order.
        const int y = height > 0 ? rows - 1 - row : row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Bitmap pixels are stored blue, green, red. The padding bytes at the end of the line
            // stay zero.
            line[3 * x] = char(qBlue(pixel));
            line[3 * x + 1] = char(qGreen(pixel));
            line[3 * x + 2] = char(qRed(pixel));
        }
        data += line;
    }
    // The last row may be cut mid-line, so a byte count that is not a whole number of strides
    // yields a truncated row.
    return bytes + data.left(pixelBytes);
}

QByteArray pictureFixture(const QString& name)
{
    // QFINDTESTDATA looks the fixture up from the test's folders. A fixture that cannot be opened
    // gives an empty array, which the loader then sees as an empty file.
    QFile file(QFINDTESTDATA("fixtures/pictures/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every pixel of a picture box's surface in the handlers' colours.
QList<int> surfaceColours(const PictureBox& box)
{
    // The colours are listed row by row, so the pixel (x, y) sits at index y * ScaleWidth + x;
    // andCopy reads them back with that formula for a 10-wide box.
    QList<int> colours;
    for (int y = 0; y < box.ScaleHeight(); ++y)
        for (int x = 0; x < box.ScaleWidth(); ++x)
            colours << box.Point(x, y);
    return colours;
}

// Grabs what the widget paints, including its border and frame, so x and y are in widget
// coordinates rather than surface coordinates.
int renderedColour(QWidget& widget, int x, int y) { return Colour::fromQRgb(widget.grab().toImage().pixel(x, y)); }

}  // namespace

// A Qt Test case: each private slot runs as one test, and a slot named with _data supplies the
// table of rows that the slot of the same name runs once per row.
class ToolkitTest : public QObject {
    Q_OBJECT
private slots:
    void colourConversion_data();
    void colourConversion();
    void backColourReachesThePalette();

    void labelCaptionWithLineBreaks_data();
    void labelCaptionWithLineBreaks();
    void controlFlagsAreTheControlsOwn();
    void buttonClickRunsOnlyWhenEnabled();
    void buttonShowsItsFaces();
    void checkBoxClickAndValue();
    void textBoxChangeFollowsEveryChange();
    void textBoxTakesOnlyStorableText_data();
    void textBoxTakesOnlyStorableText();
    void nameBoxRules_data();
    void nameBoxRules();
    void pastedNameIsStoredAsShown();
    void everyTextBoxDropsWhatTheFilesCannotHold_data();
    void everyTextBoxDropsWhatTheFilesCannotHold();

    void sortedListBoxInsertion_data();
    void sortedListBoxInsertion();
    void listIndex();
    void listBoxClickOnAnEntry();
    void fileListBoxPattern_data();
    void fileListBoxPattern();
    void fileListBoxPathAndRefresh();
    void dirListBoxNavigation();
    void listsStartInTheWorkingFolder();

    void pictureAutoSizeAndBorder_data();
    void pictureAutoSizeAndBorder();
    void pointOutsideIsMinusOne_data();
    void pointOutsideIsMinusOne();
    void psetLandsOnTheSurfaceAndScreen();
    void clsAndPictureEraseThePainting();
    void surfaceKeptAcrossResizes_data();
    void surfaceKeptAcrossResizes();
    void andCopy_data();
    void andCopy();
    void andCopyTintsTheBody();
    void overlayIsShownButNeverRead_data();
    void overlayIsShownButNeverRead();
    void pictureBoxClick();

    void beepAndDoEventsHooks();
    void loadPicture();
    void loadPictureRefuses_data();
    void loadPictureRefuses();
};

// ---- Colours

void ToolkitTest::colourConversion_data()
{
    // The handlers' colour int packs red in the low byte, green in the next and blue in the third.
    // The rows check 255 as red, 65280 (0xFF00) as green and 16711680 (0xFF0000) as blue.
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("qt");
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("green") << 65280 << QColor(0, 255, 0);
    QTest::newRow("blue") << 16711680 << QColor(0, 0, 255);
    QTest::newRow("white") << Colour::White << QColor(255, 255, 255);
    QTest::newRow("purple") << Colour::Purple << QColor(255, 0, 255);
    QTest::newRow("neutral grey") << Colour::NeutralGrey << QColor(100, 100, 100);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
    // Distinct channels catch a swapped order: 0x123456 must come out as red 0x56, green 0x34 and
    // blue 0x12.
    QTest::newRow("all channels differ") << 0x123456 << QColor(0x56, 0x34, 0x12);
}

void ToolkitTest::colourConversion()
{
    QFETCH(int, colour);
    QFETCH(QColor, qt);
    // Each direction is checked both through QColor and through QRgb, and rgb() must pack the same
    // three channels to the same int.
    QCOMPARE(Colour::toQColor(colour), qt);
    QCOMPARE(Colour::toQRgb(colour), qt.rgb());
    QCOMPARE(Colour::fromQColor(qt), colour);
    QCOMPARE(Colour::fromQRgb(qt.rgb()), colour);
    // Alpha plays no part.
    QCOMPARE(Colour::fromQRgb(qt.rgb() & 0x00FFFFFFu), colour);
    QCOMPARE(Colour::rgb(qt.red(), qt.green(), qt.blue()), colour);
}

void ToolkitTest::backColourReachesThePalette()
{
    TextBox box;
    // A text box's back colour must reach the palette's Base role, which Qt uses for the editing
    // area, while a frame's must reach the Window role.
    box.setBackColor(255);
    QCOMPARE(box.BackColor(), 255);
    QCOMPARE(box.palette().color(QPalette::Base), QColor(255, 0, 0));
    Frame frame;
    frame.setBackColor(16711680);
    QCOMPARE(frame.BackColor(), 16711680);
    QCOMPARE(frame.palette().color(QPalette::Window), QColor(0, 0, 255));
}

// ---- Controls

void ToolkitTest::labelCaptionWithLineBreaks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << "Name:\r\nAnna" << "Name:\nAnna";
    QTest::newRow("two CR LF") << "a\r\n\r\nb" << "a\n\nb";
    QTest::newRow("lone CR") << "a\rb" << "a\nb";
    QTest::newRow("no break") << "Ready" << "Ready";
}

void ToolkitTest::labelCaptionWithLineBreaks()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    Label label;
    label.setCaption(caption);
    // Caption gives back exactly what was set, while the shown text has each CR LF, and each lone
    // CR, turned into a single LF.
    QCOMPARE(label.Caption(), caption);
    QCOMPARE(label.text(), shown);
}

// Visible and Enabled are what the handlers set on the control, whatever
// its container shows.
void ToolkitTest::controlFlagsAreTheControlsOwn()
{
    QWidget window;
    Label* label = new Label(&window);
    // Disabling the container makes Qt's isEnabled false for its children, yet Enabled must still
    // report the label's own flag.
    window.setEnabled(false);
    QVERIFY(label->Enabled());
    // The window has not been shown, so Qt's isVisible would be false here; Visible reports only
    // what was set on the label.
    QVERIFY(label->Visible());
    label->setVisible(false);
    QVERIFY(!label->Visible());
    label->setEnabled(false);
    QVERIFY(!label->Enabled());
    // Enabling the container again must not bring back the label's own disabled state.
    window.setEnabled(true);
    QVERIFY(!label->Enabled());
}

void ToolkitTest::buttonClickRunsOnlyWhenEnabled()
{
    QWidget window;
    Button* button = new Button(&window);
    button->setGeometry(10, 10, 60, 31);
    // The button is given a face picture before it is clicked.
    button->setFaces(filled(40, 20, 255), QImage(), QImage());
    window.show();
    // Clicks are sent only once the window is really exposed, so the button can receive the mouse
    // events.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    click(button);
    QCOMPARE(clicks.count(), 1);
    // A disabled button must swallow the click without emitting clicked, and it must count again
    // once re-enabled.
    button->setEnabled(false);
    click(button);
    QCOMPARE(clicks.count(), 1);
    button->setEnabled(true);
    click(button);
    QCOMPARE(clicks.count(), 2);
}

void ToolkitTest::buttonShowsItsFaces()
{
    // Left half red, right half blue: a greyed copy keeps the two halves apart.
    QImage face = filled(20, 10, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            face.setPixel(x, y, Colour::toQRgb(16711680));
    // The pressed face is uniformly green, so any sampled point tells whether the pressed face is
    // painted.
    const QImage pressed = filled(20, 10, 65280);

    QWidget window;
    Button* button = new Button(&window);
    button->setGeometry(0, 0, 40, 30);
    button->setFaces(face, pressed, QImage());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The face is centred: its pixel (5, 5) is at (15, 15).
    QCOMPARE(renderedColour(*button, 15, 15), 255);
    QCOMPARE(renderedColour(*button, 25, 15), 16711680);

    // While the mouse is held down the pressed face is both reported by shownFace and painted; on
    // release the normal face returns.
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->shownFace(), pressed);
    QCOMPARE(renderedColour(*button, 15, 15), 65280);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(button->shownFace(), face);

    // Disabled without a face of its own: a grey copy of the face.
    button->setEnabled(false);
    // With no disabled face supplied, the button derives one of the face's size in which every
    // pixel has equal red, green and blue.
    const QImage greyed = button->shownFace();
    QCOMPARE(greyed.size(), face.size());
    const QColor left = greyed.pixelColor(5, 5), right = greyed.pixelColor(15, 5);
    QVERIFY(left.red() == left.green() && left.green() == left.blue());
    QVERIFY(right.red() == right.green() && right.green() == right.blue());
    // The red and blue halves must come out as different greys, so the greying keeps the picture's
    // detail.
    QVERIFY(left != right);
    // The painted pixel must match the derived grey, so the greyed face is what reaches the
    // screen.
    QCOMPARE(renderedColour(*button, 15, 15), Colour::fromQColor(left));

    // With its own disabled face, that one.
    const QImage disabled = filled(20, 10, Colour::NeutralGrey);
    button->setFaces(face, pressed, disabled);
    // A supplied disabled face takes over from the derived grey as soon as setFaces is called,
    // even while the button stays disabled.
    QCOMPARE(button->shownFace(), disabled);
    QCOMPARE(renderedColour(*button, 15, 15), Colour::NeutralGrey);
    button->setEnabled(true);
    // Re-enabling shows the normal red face again.
    QCOMPARE(renderedColour(*button, 15, 15), 255);
}

void ToolkitTest::checkBoxClickAndValue()
{
    QWidget window;
    CheckBox* box = new CheckBox(&window);
    box->setText("Help");
    // Sized to its hint, so the whole box, label included, accepts the click.
    box->resize(box->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(box, &CheckBox::Click);

    // Value is 0 for unchecked and 1 for checked; each real click toggles it and emits Click once.
    QCOMPARE(box->Value(), 0);
    click(box);
    QCOMPARE(box->Value(), 1);
    QCOMPARE(clicks.count(), 1);
    click(box);
    QCOMPARE(box->Value(), 0);
    QCOMPARE(clicks.count(), 2);

    // Setting Value from code runs the click handler, as a click does...
    box->setValue(1);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(box->Value(), 1);
    // ... but not when the value stays.
    box->setValue(1);
    QCOMPARE(clicks.count(), 3);
    // Where a handler must not run, its signal is blocked.
    {
        // QSignalBlocker blocks the box's signals until the end of the block. The value still
        // changes, but Click is not delivered.
        const QSignalBlocker blocker(box);
        box->setValue(0);
    }
    QCOMPARE(box->Value(), 0);
    QCOMPARE(clicks.count(), 3);

    // A disabled box neither toggles nor emits Click.
    box->setEnabled(false);
    click(box);
    QCOMPARE(box->Value(), 0);
    QCOMPARE(clicks.count(), 3);
}

void ToolkitTest::textBoxChangeFollowsEveryChange()
{
    QWidget window;
    TextBox* box = new TextBox(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changes(box, &TextBox::Change);

    // Each of the four typed keys changes the text, so Change fires four times; the Backspace adds
    // a fifth.
    type(box, "Rock");
    QCOMPARE(box->Text(), QString("Rock"));
    QCOMPARE(changes.count(), 4);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(changes.count(), 5);

    // A change made by a handler, also one made inside the change handler.
    connect(box, &TextBox::Change, box, [box] {
        if (box->Text() == " ")
            box->setTextValue(QString());
    });
    box->setTextValue(" ");
    QCOMPARE(box->Text(), QString());
    // Five earlier changes plus the " " and the empty text give 7: Change fires for code changes
    // and for changes made inside a Change handler.
    QCOMPARE(changes.count(), 7);
}

// Put into a box that holds "Rose|" (the cursor after the e): inserted as
// a paste does, pasted from the clipboard, typed key by key, or committed
// by an input method. Only what the files can hold in a line arrives: no
// character Windows-1252 lacks, no control character (C0, DEL, C1).
void ToolkitTest::textBoxTakesOnlyStorableText_data()
{
    QTest::addColumn<QString>("input");
    // Picks how the input arrives. "insert" calls QLineEdit::insert as a paste does, "clipboard"
    // goes through paste(), "keys" sends one key event per character, and "input method" sends a
    // commit string.
    QTest::addColumn<QString>("how");  // insert, clipboard, keys, input method
    QTest::addColumn<QString>("shown");
    // Counts emissions, not characters: one edit that loses several characters is still reported
    // once.
    QTest::addColumn<int>("drops");  // times CharactersDropped fires

    // Every character here exists in Windows-1252, so all are kept and nothing is reported.
    QTest::newRow("German and euro pasted") << QString("ßäÖ€") << "insert" << QString("RoseßäÖ€") << 0;
    QTest::newRow("Cyrillic pasted") << QString("Роза") << "insert" << QString("Rose") << 1;
    // Only the characters Windows-1252 lacks vanish; the blanks around the dropped mark stay,
    // which leaves two spaces.
    QTest::newRow("mixed pasted") << QString("-Žluť ✓ ok") << "insert" << QString("Rose-Žlu  ok") << 1;
    QTest::newRow("emoji pasted") << QString::fromUtf8("\xF0\x9F\x91\x97 dress") << "insert" << QString("Rose dress")
                                  << 1;
    // The key that carries the unmappable character is ignored while the keys before and after it
    // still arrive. The drop is reported once for the whole run of keys.
    QTest::newRow("snowman typed") << QString("a☃b") << "keys" << QString("Roseab") << 1;

    // The carriage return, the line feed and the Unicode line separator are all removed, so the
    // pasted lines join into one line.
    const QString lines = QString(" red\r\nITEM: x\n") + QChar(0x2028);  // and a Unicode line separator
    // The same text gives the same result through insert, the clipboard and an input method
    // commit.
    QTest::newRow("line ends pasted") << lines << "insert" << QString("Rose redITEM: x") << 1;
    QTest::newRow("line ends from the clipboard") << lines << "clipboard" << QString("Rose redITEM: x") << 1;
    QTest::newRow("line ends from an input method") << lines << "input method" << QString("Rose redITEM: x") << 1;
    // Tab, escape, NUL and unit separator are all C0 controls and are dropped.
    QTest::newRow("tab, escape, NUL and unit separator pasted")
        << QString("a\tb") + QChar(0x1B) + QChar(0) + "c" + QChar(0x1F) << "insert" << QString("Roseabc") << 1;
    // Windows-1252 gives some of the 0x80 to 0x9F range a printable character. Code points in that
    // range are still C1 controls here, so all of them are dropped along with DEL.
    QTest::newRow("DEL and C1 controls pasted, even those with a byte")
        << QString("a") + QChar(0x7F) + QChar(0x80) + "b" + QChar(0x81) + QChar(0x85) + QChar(0x9D) + QChar(0x9F)
        << "clipboard" << QString("Roseab") << 1;
    // A key's control character is a command (Return, Tab, Backspace): the
    // box never inserts it, so nothing is dropped or told.
    QTest::newRow("control characters typed")
        << QString("a") + QChar(0x01) + QChar(0x7F) + QChar(0x85) + "b" << "keys" << QString("Roseab") << 0;
    // The characters closest to the control ranges that are still printable and storable are all
    // kept, with no report: space, tilde, the no-break space and the code points listed after it.
    QTest::newRow("printable neighbours of the controls stay")
        << QString(" ~") + QChar(0xA0) + QChar(0x20AC) + QChar(0x201A) + QChar(0x0178) << "clipboard"
        << QString("Rose ~") + QChar(0xA0) + QChar(0x20AC) + QChar(0x201A) + QChar(0x0178) << 0;
}

void ToolkitTest::textBoxTakesOnlyStorableText()
{
    QFETCH(QString, input);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(int, drops);

    QWidget window;
    TextBox* box = new TextBox(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starts from "Rose" with the cursor at its end, so each row's expected text is "Rose"
    // followed by what was kept.
    box->setTextValue("Rose");
    // Key events and input method events go to the focused editor, so the box takes focus first.
    box->setFocus();
    QSignalSpy dropped(box, &TextBox::CharactersDropped);
    if (how == "keys") {
        // QTest::sendKeyEvent with Key_unknown carries the character as the event's text, which
        // lets non-ASCII characters be typed.
        for (const QChar c : input)  // keyClicks knows only ASCII
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    } else if (how == "clipboard") {
        QGuiApplication::clipboard()->setText(input);
        // Checks that the clipboard really holds the text before pasting, so a clipboard that
        // altered it would fail here rather than at the comparison of the result.
        QCOMPARE(QGuiApplication::clipboard()->text(), input);
        box->paste();
    } else if (how == "input method") {
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QCoreApplication::sendEvent(box, &commit);
    } else {
        box->insert(input);  // what a paste does
    }
    QCOMPARE(box->Text(), shown);
    // After dropping characters the cursor must still sit right after the last kept character,
    // here the end of the text.
    QCOMPARE(box->cursorPosition(), shown.size());
    // The box tells of a drop once its edit is over, by a posted call: it
    // is delivered here, so that a drop told when none was due shows too.
    QCoreApplication::sendPostedEvents(box, QEvent::MetaCall);
    QCOMPARE(dropped.count(), drops);
}

// ---- The window's text boxes

// What each name box of the window keeps of what is typed into it key by
// key or pasted at once, and what the typing changes around it.
void ToolkitTest::nameBoxRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("kept");
    // The clothes put on first through the dressing panel; only the NameOfOutfit rows use this.
    QTest::addColumn<QStringList>("worn");  // put on first, on the dressing panel

    // Names the row "box: description", puts the box's name in the first column and returns the
    // row so that the other columns can be streamed onto it.
    const auto row = [](const char* box, const char* what) -> QTestData& {
        return QTest::addRow("%s: %s", box, what) << QString::fromLatin1(box);
    };
    const QStringList none, hat{"Sun hat"};
    // Past the limit typing stops and what came first stays; a longer
    // paste is refused whole. Either is told.
    row("NameSkirt", "typing stops at 25, the first kept")
        << "abcdefghijklmnopqrstuvwxyZ" << false << "abcdefghijklmnopqrstuvwxy" << none;
    // A single typed blank is removed, and typing that starts with blanks keeps only what follows
    // them. Blanks that arrive together in one paste are kept as given.
    row("NameSkirt", "a single blank is no name") << " " << false << "" << none;
    row("NameSkirt", "typing cannot start with a blank") << "  Coat" << false << "Coat" << none;
    row("NameSkirt", "two blanks at once stay") << "  " << true << "  " << none;
    row("NameSkirt", "blanks around a name stay") << " Coat " << true << " Coat " << none;
    row("NameSkirt", "a long paste is refused") << QString(30, 'a') + "END" << true << "" << none;
    row("NameSkirt", "a paste of 25 is taken") << QString(22, 'a') + "END" << true << QString(22, 'a') + "END"
                                               << none;

    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDE");
    row("NameOfOutfit", "typing stops at 30") << letters << false << letters.left(30) << hat;
    row("NameOfOutfit", "30 characters stay") << letters.left(30) << false << letters.left(30) << hat;
    // The outfit box removes leading blanks whether one or two are typed, yet keeps a blank that
    // follows a letter.
    row("NameOfOutfit", "a blank alone is taken away") << " " << false << "" << hat;
    row("NameOfOutfit", "two blanks are taken away") << "  " << false << "" << hat;
    row("NameOfOutfit", "a name cannot start with a blank") << " Beach" << false << "Beach" << hat;
    row("NameOfOutfit", "a blank after a letter stays") << "a b " << false << "a b " << hat;
    // With nothing worn, SaveOutfit must end up disabled even though the name is valid.
    row("NameOfOutfit", "nothing worn: no saving") << "Beach" << false << "Beach" << none;

    for (const char* box : {"EnterProjectName", "EnterLadyName"}) {
        row(box, "typing stops at 15") << "ABCDEFGHIJKLMNOP" << false << "ABCDEFGHIJKLMNO" << none;
        // Twenty characters exceed the limit of 15, so the paste is refused and the box stays
        // empty.
        row(box, "twenty characters pasted are refused") << " bcdefghijklmnopqrst" << true << "" << none;
        row(box, "one blank is emptied") << " " << false << "" << none;
        row(box, "two blanks stay") << "  " << true << "  " << none;
        row(box, "blanks around a name stay") << " Mia " << true << " Mia " << none;
    }
}

void ToolkitTest::nameBoxRules()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, kept);
    QFETCH(QStringList, worn);
    DataFolderFixture folder;
    auto window = folder.startShown();
    QVERIFY(window);
    Form1& w = *window;
    // Opens the screens first: LetsGo leads on, clothes are put on, and then AddBMPItem or
    // NewProject brings up the name box the row tests. The outfit box needs no extra click.
    click(w.LetsGo);
    QVERIFY(dress(w, worn));
    QCOMPARE(entries(w.Dressed), worn);
    // The same click chain must leave the box visible before anything is typed.
    if (box == "NameSkirt")
        click(w.AddBMPItem);
    else if (box != "NameOfOutfit")
        click(w.NewProject);
    auto* text = qobject_cast<TextBox*>(w.control(box));
    QVERIFY(text);
    QVERIFY(text->isVisible());
    // The two flags pick the row's side effects: the outfit box drives SaveOutfit instead of a red
    // background, and the figure box shows its name over the figure.
    const bool outfit = text == w.NameOfOutfit;
    const bool figure = text == w.EnterLadyName;
    // A refused item, project or figure name turns its box red; the outfit's
    // name turns saving on or off instead.
    if (outfit)
        w.SaveOutfit->setEnabled(worn.isEmpty());
    else
        text->setBackColor(kRefused);
    // A stale caption, and a cleared beep count, mean the checks below see only what this input
    // caused.
    w.Warnings->setCaption("old");
    folder.resetBeeps();

    if (pasted) {
        // insert needs the box focused, since the paste path reports through the window as a
        // focused edit does.
        text->setFocus();
        text->insert(typed);
    } else {
        type(text, typed);
    }
    QCOMPARE(text->Text(), kept);
    // Input longer than the box's limit has to be reported: the warning names the limit and at
    // least one beep sounds. Input within the limit leaves the warning empty.
    const bool told = typed.size() > text->maxChars();
    if (told) {
        QVERIFY(w.Warnings->Caption().contains(QString::number(text->maxChars())));
        QVERIFY(folder.beeps() >= 1);
    } else {
        QCOMPARE(w.Warnings->Caption(), QString());
    }
    if (outfit) {
        // The outfit box must enable SaveOutfit exactly when something is worn, and it must stay
        // silent when nothing was refused.
        QCOMPARE(w.SaveOutfit->Enabled(), !worn.isEmpty());
        if (!told)
            QCOMPARE(folder.beeps(), 0);
    }
    // A paste refused whole into an empty box leaves it as it was.
    if (told && kept.isEmpty())
        return;
    // Accepted input takes the refusal colour away, and the background goes back to white.
    if (!outfit)
        QCOMPARE(text->BackColor(), Colour::White);
    if (text == w.EnterProjectName || figure) {
        // Only the figure's name shows large over the figure, in place of the old one.
        QCOMPARE(w.LabelTMP->Caption(), figure ? kept : QString());
        QCOMPARE(w.NameOfBody->Visible(), !figure);
        QCOMPARE(w.ShadowText->Visible(), !figure);
        QCOMPARE(w.NameOfBody->Caption(), QStringLiteral("Lina"));
    }
}

// A paste into the item name keeps only what the file can hold, says so,
// and the record carries the name exactly as the box showed it.
void ToolkitTest::pastedNameIsStoredAsShown()
{
    DataFolderFixture folder;
    auto owned = folder.startShown();
    QVERIFY(owned);
    Form1& w = *owned;
    click(w.LetsGo);
    click(w.AddBMPItem);
    // Points the drive list at the sample pictures and picks one, so that AddToWardrobe has a
    // picture to store under the name.
    w.Harddrive->setPath(folder.path("Samples"));
    QVERIFY(clickEntry(w.SkirtFiles, "Sunglasses_on_purple.bmp"));
    folder.resetBeeps();

    w.NameSkirt->setFocus();
    // The symbol between the two blanks cannot be stored and is dropped. Both blanks stay, which
    // is why the kept name has two spaces.
    w.NameSkirt->insert(QString::fromUtf8("Sonnenbrille \xE2\x98\x80 Große"));
    QCOMPARE(w.NameSkirt->Text(), QString::fromUtf8("Sonnenbrille  Große"));
    // The warning comes through a posted call, so QTRY_COMPARE spins the event loop until the
    // caption shows the dropped-characters text.
    QTRY_COMPARE(w.Warnings->Caption(), w.State.Texts[Form1::MsgCharactersDropped]);
    // Exactly one beep for the one paste, however many characters it lost.
    QCOMPARE(folder.beeps(), 1);

    click(w.AddToWardrobe);
    const QByteArray data = folder.read("Projects/Default.Data");
    // The record line must hold the name exactly as the box showed it, in the data file's one-byte
    // encoding between ITEM: and CR LF. No '?' may appear anywhere, so no character was replaced
    // when the name was written.
    QVERIFY(data.contains("\r\nITEM: Sonnenbrille  Gro\xDF" "e\r\n"));
    QVERIFY(!data.contains('?'));
    // The wardrobe list shows the same name, matched exactly.
    QVERIFY(!w.Wardrobe->findItems(QString::fromUtf8("Sonnenbrille  Große"), Qt::MatchExactly).isEmpty());
}

void ToolkitTest::everyTextBoxDropsWhatTheFilesCannotHold_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    // Every text box of the window, ItemRename included, drops unstorable characters, reports it
    // and beeps once.
    for (const char* box : {"NameSkirt", "NameOfOutfit", "EnterProjectName", "EnterLadyName", "ItemRename"}) {
        QTest::addRow("%s, Greek omega", box)
            << box << QString::fromUtf8("\xCE\xA9mega \xE2\x82\xAC") << QString::fromUtf8("mega \xE2\x82\xAC");
        // A line end would split the name's line in two in the files.
        QTest::addRow("%s, control characters", box)
            << box << QString("Red\r\nITEM: \tx") + QChar(0x85) << QString("RedITEM: x");
    }
}

void ToolkitTest::everyTextBoxDropsWhatTheFilesCannotHold()
{
    QFETCH(QString, box);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    DataFolderFixture folder;
    auto w = folder.start();
    auto* text = qobject_cast<TextBox*>(w->control(box));
    QVERIFY(text);
    // Emptied first, so that the kept text depends only on the inserted input.
    text->setTextValue(QString());
    folder.resetBeeps();
    text->insert(input);
    QCOMPARE(text->Text(), kept);
    // Waits for the posted warning before counting beeps.
    QTRY_COMPARE(w->Warnings->Caption(), w->State.Texts[Form1::MsgCharactersDropped]);
    QCOMPARE(folder.beeps(), 1);
}

// ---- List boxes

void ToolkitTest::sortedListBoxInsertion_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");

    // The order ignores case: "Apple" comes before "apricot", which comes before "banana".
    QTest::newRow("sorted without regard to case")
        << true << QStringList{"pear", "Apple", "banana", "Cherry", "apricot"}
        << QStringList{"Apple", "apricot", "banana", "Cherry", "pear"};
    // Entries that compare equal apart from case keep their order of arrival, so the insertion is
    // stable.
    QTest::newRow("equal entries keep their order of arrival")
        << true << QStringList{"skirt", "Skirt", "SKIRT", "a"} << QStringList{"a", "skirt", "Skirt", "SKIRT"};
    QTest::newRow("added at the front and at the end")
        << true << QStringList{"m", "z", "a", "n"} << QStringList{"a", "m", "n", "z"};
    // The comparison goes character by character, not by number. A blank sorts before digits, "10
    // Hat" before "2 Skirt", and digits before letters.
    QTest::newRow("blanks and digits before letters")
        << true << QStringList{"b", "2 Skirt", " top", "10 Hat"} << QStringList{" top", "10 Hat", "2 Skirt", "b"};
    QTest::newRow("unsorted keeps the order of arrival")
        << false << QStringList{"pear", "Apple", "banana"} << QStringList{"pear", "Apple", "banana"};
}

void ToolkitTest::sortedListBoxInsertion()
{
    QFETCH(bool, sorted);
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    ListBox list;
    // Sorted must be set before entries are added; each AddItem then places the entry in order.
    list.setSorted(sorted);
    for (const QString& entry : added)
        list.AddItem(entry);
    QCOMPARE(entries(&list), listed);
}

void ToolkitTest::listIndex()
{
    ListBox list;
    QSignalSpy clicks(&list, &ListBox::Click);
    // An empty list, and a filled list with nothing chosen, both report -1.
    QCOMPARE(list.ListIndex(), -1);
    for (const char* entry : {"Hat", "Skirt", "Top"})
        list.AddItem(entry);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(list.ListCount(), 3);

    list.setListIndex(1);
    QCOMPARE(list.ListIndex(), 1);
    // Replacing an entry's text keeps the selection on it.
    list.setList(1, "Dress");
    QCOMPARE(list.List(1), QString("Dress"));
    QCOMPARE(list.ListIndex(), 1);
    list.setListIndex(-1);
    QCOMPARE(list.ListIndex(), -1);
    list.setListIndex(2);
    // An index past the end does not keep the previous choice of 2: the selection is cleared to
    // -1.
    list.setListIndex(7);
    QCOMPARE(list.ListIndex(), -1);

    list.setListIndex(0);
    // Removing an entry after the selected one leaves the selected index unchanged.
    list.RemoveItem(2);
    QCOMPARE(list.ListCount(), 2);
    QCOMPARE(list.ListIndex(), 0);
    list.Clear();
    QCOMPARE(list.ListCount(), 0);
    QCOMPARE(list.ListIndex(), -1);
    // List on an index with no entry gives an empty string rather than failing.
    QCOMPARE(list.List(0), QString());
    // A selection made by code runs nothing.
    QCOMPARE(clicks.count(), 0);
}

void ToolkitTest::listBoxClickOnAnEntry()
{
    QWidget window;
    ListBox* list = new ListBox(&window);
    list->setGeometry(0, 0, 130, 132);
    list->setSorted(true);
    for (const char* entry : {"Top", "Hat", "Skirt"})
        list->AddItem(entry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(list, &ListBox::Click);

    // -2 can never be a list index, so the value shows whether the handler ran at all.
    int indexAtClick = -2;
    connect(list, &ListBox::Click, list, [&] { indexAtClick = list->ListIndex(); });
    // With sorting the entries read Hat, Skirt, Top, so row 1 is "Skirt". When Click fires,
    // ListIndex must already point at the clicked entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(indexAtClick, 1);
    QCOMPARE(list->List(list->ListIndex()), QString("Skirt"));

    // Below the last entry there is nothing to click.
    const QPoint empty(10, list->viewport()->height() - 3);
    QVERIFY(!list->itemAt(empty));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(clicks.count(), 1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(indexAtClick, 2);
}

void ToolkitTest::fileListBoxPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    // The pattern ignores case in both directions, and the names come out ordered without regard
    // to case.
    QTest::newRow("upper-case pattern lists every case") << "*.BMP" << QStringList{"a.bmp", "B.Bmp", "c.BMP"};
    QTest::newRow("lower-case pattern lists every case") << "*.bmp" << QStringList{"a.bmp", "B.Bmp", "c.BMP"};
    // "Anna.Projects" and "d.bmp.txt" must not match, so the pattern has to cover the whole name.
    QTest::newRow("project files") << "*.project" << QStringList{"Anna.Project", "default.PROJECT"};
}

void ToolkitTest::fileListBoxPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"B.Bmp", "a.bmp", "c.BMP", "d.bmp.txt", "notes.txt", "Anna.Project", "default.PROJECT",
                             "Anna.Projects"})
        writeFile(dir.filePath(name), "x");
    // A folder is no file, whatever its name.
    QVERIFY(QDir(dir.path()).mkdir("e.bmp"));
    QVERIFY(QDir(dir.path()).mkdir("f.project"));

    FileListBox list;
    list.setPattern(pattern);
    list.setPath(dir.path());
    QCOMPARE(entries(&list), listed);
}

void ToolkitTest::fileListBoxPathAndRefresh()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("Projects/Body.bmp"), "x");
    writeFile(dir.filePath("Projects/Default.Project"), "x");
    // Makes the temporary folder the working folder for the test's lifetime, so relative paths
    // resolve inside it.
    WorkingFolder folder(dir.path());
    QVERIFY(folder.isEntered());

    FileListBox list;
    list.setPattern("*.BMP");
    // The handlers' form of a folder, in other case.
    list.setPath("projects\\");
    QCOMPARE(list.Path(), QString("projects\\"));
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.List(0), QString("Body.bmp"));

    writeFile(dir.filePath("Projects/Anna.BMP"), "x");
    // The list is a snapshot: a file written later appears only after Refresh.
    QCOMPARE(list.ListCount(), 1);
    list.Refresh();
    QCOMPARE(list.ListCount(), 2);
    QCOMPARE(list.List(0), QString("Anna.BMP"));
    QCOMPARE(list.List(1), QString("Body.bmp"));

    // A folder that does not exist gives an empty list rather than keeping the old entries.
    list.setPath("Missing\\");
    QCOMPARE(list.ListCount(), 0);
}

void ToolkitTest::dirListBoxNavigation()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Canonical form, so that it compares equal to the paths the box reports.
    const QString root = QDir(dir.path()).canonicalPath();
    QVERIFY(QDir().mkpath(root + "/Alpha/Inner"));
    QVERIFY(QDir().mkpath(root + "/beta"));
    writeFile(root + "/Alpha/skirt.bmp", "x");

    QWidget window;
    DirListBox* dirs = new DirListBox(&window);
    dirs->setGeometry(0, 0, 180, 300);
    dirs->setPath(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changes(dirs, &DirListBox::Change);

    const auto entryOf = [dirs](const QString& path) {
        for (int i = 0; i < dirs->ListCount(); ++i)
            if (dirs->List(i) == path)
                return i;
        return -1;
    };

    // The box lists the current folder, selected, together with its subfolders. A grandchild such
    // as Alpha/Inner is not listed until its parent is entered.
    QCOMPARE(dirs->Path(), root);
    QCOMPARE(dirs->List(dirs->ListIndex()), root);
    QVERIFY(entryOf(root + "/beta") >= 0);
    QCOMPARE(entryOf(root + "/Alpha/Inner"), -1);

    // Into a subfolder: a single click only points at it.
    const int alpha = entryOf(root + "/Alpha");
    QVERIFY(alpha >= 0);
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(dirs->item(alpha)).center());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(dirs->Path(), root);
    // Only a double-click enters a folder. Change is awaited with QTRY_COMPARE, and afterwards the
    // list shows Alpha's subfolders instead of root's.
    doubleClickRow(dirs, alpha);
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(dirs->Path(), root + "/Alpha");
    QCOMPARE(dirs->List(dirs->ListIndex()), root + "/Alpha");
    QVERIFY(entryOf(root + "/Alpha/Inner") >= 0);
    QCOMPARE(entryOf(root + "/beta"), -1);

    // Up to the parent, shown above the chosen folder.
    const int parent = entryOf(root);
    // The parent is listed above the current folder, so its row index is lower than the
    // selection's.
    QVERIFY(parent >= 0 && parent < dirs->ListIndex());
    doubleClickRow(dirs, parent);
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(dirs->Path(), root);
    QVERIFY(entryOf(root + "/beta") >= 0);

    // Enter on an entry chooses it too.
    dirs->setListIndex(entryOf(root + "/beta"));
    QTest::keyClick(dirs, Qt::Key_Return);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(dirs->Path(), root + "/beta");

    // Set in the handlers' form; setting the folder it shows runs nothing.
    dirs->setPath(root + "\\ALPHA\\inner");
    QCOMPARE(changes.count(), 4);
    QCOMPARE(dirs->Path(), root + "/Alpha/Inner");
    dirs->setPath(root + "/Alpha/Inner/");
    QCOMPARE(changes.count(), 4);
}

void ToolkitTest::listsStartInTheWorkingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("Skirt.bmp"), "x");
    writeFile(dir.filePath("Tavolin.ini"), "x");
    WorkingFolder folder(dir.path());
    QVERIFY(folder.isEntered());

    DirListBox dirs;
    // A box that is never given a path starts in the process's working folder.
    QCOMPARE(dirs.Path(), QDir::currentPath());
    FileListBox files;
    files.setPattern("*.bmp");
    // Only the .bmp file is listed; Tavolin.ini does not match the pattern.
    QCOMPARE(files.ListCount(), 1);
    QCOMPARE(files.List(0), QString("Skirt.bmp"));
}

// ---- Picture boxes

void ToolkitTest::pictureAutoSizeAndBorder_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<int>("width");  // outer size
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("borderWidth");
    // The border adds 0, 1 or 2 pixels per side. With AutoSize, the 7 x 5 picture gives 7 x 5, 9 x
    // 7 or 11 x 9. Without it the box keeps 20 x 12.
    QTest::newRow("no border, sized to the picture") << int(PictureBox::Border::None) << true << 7 << 5 << 0;
    QTest::newRow("flat border, sized to the picture") << int(PictureBox::Border::Flat) << true << 9 << 7 << 1;
    QTest::newRow("sunken border, sized to the picture") << int(PictureBox::Border::Sunken) << true << 11 << 9 << 2;
    QTest::newRow("no border, fixed size") << int(PictureBox::Border::None) << false << 20 << 12 << 0;
    QTest::newRow("sunken border, fixed size") << int(PictureBox::Border::Sunken) << false << 20 << 12 << 2;
}

void ToolkitTest::pictureAutoSizeAndBorder()
{
    QFETCH(int, border);
    QFETCH(bool, autoSize);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, borderWidth);

    QWidget window;
    PictureBox* box = new PictureBox(&window);
    // The order matters here: size, then border and AutoSize, then the picture, which triggers the
    // sizing.
    box->resize(20, 12);
    box->setBorder(PictureBox::Border(border));
    box->setAutoSize(autoSize);
    const QImage picture = patternPicture(7, 5);
    box->setPicture(picture);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(box->Width(), width);
    QCOMPARE(box->Height(), height);
    // ScaleWidth and ScaleHeight are the surface inside the border. With a sunken border on a
    // fixed 20 x 12 box the surface is 16 x 8.
    QCOMPARE(box->ScaleWidth(), width - 2 * borderWidth);
    QCOMPARE(box->ScaleHeight(), height - 2 * borderWidth);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            QCOMPARE(box->Point(x, y), Colour::fromQRgb(picture.pixel(x, y)));
    if (!autoSize)
        QCOMPARE(box->Point(10, 6), box->BackColor());
    // The surface is shown inside the border.
    QCOMPARE(renderedColour(*box, borderWidth + 3, borderWidth + 2), Colour::fromQRgb(picture.pixel(3, 2)));
}

void ToolkitTest::pointOutsideIsMinusOne_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << 0 << 0 << true;
    QTest::newRow("bottom right") << 9 << 5 << true;
    QTest::newRow("left of it") << -1 << 0 << false;
    QTest::newRow("above it") << 0 << -1 << false;
    QTest::newRow("right of it") << 10 << 0 << false;
    QTest::newRow("below it") << 0 << 6 << false;
    // (11, 7) lies inside the 12 x 8 box but on its flat border, outside the 10 x 6 surface, so it
    // reads -1 like any other point outside.
    QTest::newRow("in the border") << 11 << 7 << false;
    QTest::newRow("far away") << -500 << 100000 << false;
}

void ToolkitTest::pointOutsideIsMinusOne()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, inside);
    PictureBox box;
    box.setBorder(PictureBox::Border::Flat);
    // A flat border takes 1 pixel on each side, leaving a 10 x 6 surface that the 10 x 6 picture
    // fills exactly.
    box.resize(12, 8);  // inner 10 x 6
    box.setPicture(filled(10, 6, 255));
    QCOMPARE(box.Point(x, y), inside ? 255 : -1);
    // Setting a pixel outside changes nothing.
    const QList<int> before = surfaceColours(box);
    box.PSet(x, y, 16711680);
    if (!inside)
        QCOMPARE(surfaceColours(box), before);
    else
        QCOMPARE(box.Point(x, y), 16711680);
}

void ToolkitTest::psetLandsOnTheSurfaceAndScreen()
{
    QWidget window;
    PictureBox* box = new PictureBox(&window);
    box->setBorder(PictureBox::Border::Sunken);
    box->resize(24, 24);
    box->setPicture(filled(20, 20, Colour::White));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    box->PSet(0, 0, 255);
    box->PSet(1, 0, 16711680);
    box->PSet(19, 19, 0x123456);
    QCOMPARE(box->Point(0, 0), 255);
    QCOMPARE(box->Point(1, 0), 16711680);
    QCOMPARE(box->Point(19, 19), 0x123456);
    QCOMPARE(box->Point(2, 0), Colour::White);
    // surface() is a QImage, so the stored pixels are checked in Qt's order: 255 reads back as
    // QColor red.
    QCOMPARE(box->surface().pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(box->surface().pixelColor(1, 0), QColor(0, 0, 255));

    // The sunken border shifts everything by 2: surface (0, 0) is drawn at (2, 2), and (19, 19) at
    // (21, 21).
    const QImage shown = box->grab().toImage();
    QCOMPARE(shown.pixelColor(2, 2), QColor(255, 0, 0));
    QCOMPARE(shown.pixelColor(3, 2), QColor(0, 0, 255));
    QCOMPARE(shown.pixelColor(21, 21), QColor(0x56, 0x34, 0x12));
}

void ToolkitTest::clsAndPictureEraseThePainting()
{
    PictureBox box;
    box.resize(10, 10);
    box.setBackColor(Colour::NeutralGrey);
    const QImage picture = patternPicture(6, 6);
    box.setPicture(picture);
    // The 6 x 6 picture covers only part of the 10 x 10 surface; the rest shows the back colour.
    QCOMPARE(box.Point(8, 8), Colour::NeutralGrey);
    QCOMPARE(box.Point(2, 3), Colour::fromQRgb(picture.pixel(2, 3)));

    box.PSet(2, 3, 255);
    box.PSet(8, 8, 16711680);
    // Cls removes what PSet painted and puts back the picture, and the back colour where the
    // picture does not reach.
    box.Cls();
    QCOMPARE(box.Point(2, 3), Colour::fromQRgb(picture.pixel(2, 3)));
    QCOMPARE(box.Point(8, 8), Colour::NeutralGrey);

    // Painting after Cls lands over the picture.
    box.PSet(2, 3, 255);
    QCOMPARE(box.Point(2, 3), 255);

    // A new picture leaves only itself showing.
    box.setPicture(filled(4, 4, 65280));
    QCOMPARE(box.Point(2, 3), 65280);
    QCOMPARE(box.Point(5, 5), Colour::NeutralGrey);
    // Picture() returns the picture as set, not the surface grown to the box's size.
    QCOMPARE(box.Picture().size(), QSize(4, 4));
}

void ToolkitTest::surfaceKeptAcrossResizes_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown box") << true;
    // A hidden box gets no resize events until it is shown.
    QTest::newRow("hidden box") << false;
}

void ToolkitTest::surfaceKeptAcrossResizes()
{
    QFETCH(bool, shown);
    QWidget window;
    PictureBox* box = new PictureBox(&window);
    box->resize(10, 10);
    box->setPicture(filled(4, 4, Colour::Purple));
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    } else {
        // A hidden box gets no resize events, so the surface has to follow resize() without them.
        box->hide();
    }
    box->PSet(2, 2, 255);
    box->PSet(9, 9, 16711680);

    // Growing keeps the painting and the picture, and the new area is white.
    box->resize(20, 16);
    QCOMPARE(box->ScaleWidth(), 20);
    QCOMPARE(box->surface().size(), QSize(20, 16));
    QCOMPARE(box->Point(2, 2), 255);
    QCOMPARE(box->Point(9, 9), 16711680);
    QCOMPARE(box->Point(3, 3), Colour::Purple);
    QCOMPARE(box->Point(19, 15), Colour::White);

    // Shrunk, what no longer fits is gone; the rest stays.
    box->resize(6, 6);
    QCOMPARE(box->Point(2, 2), 255);
    QCOMPARE(box->Point(9, 9), -1);
    box->resize(10, 10);
    QCOMPARE(box->Point(2, 2), 255);
    QCOMPARE(box->Point(9, 9), Colour::White);
}

void ToolkitTest::andCopy_data()
{
    QTest::addColumn<int>("sourceX");
    QTest::addColumn<int>("sourceY");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("changed");  // destination pixels that change

    // The source's inner area is 4 x 3; its outer size 8 x 7.
    QTest::newRow("inside") << 0 << 0 << 4 << 3 << 2 << 2 << 12;
    QTest::newRow("sticks out right and bottom") << 0 << 0 << 4 << 3 << 8 << 6 << 4;
    QTest::newRow("sticks out left and top") << 0 << 0 << 4 << 3 << -2 << -1 << 4;
    QTest::newRow("outer size of the source: only its surface counts") << 0 << 0 << 8 << 7 << 1 << 1 << 12;
    QTest::newRow("part of the source") << 1 << 1 << 2 << 2 << 0 << 0 << 4;
    QTest::newRow("source rectangle starts outside the source") << -1 << -2 << 4 << 4 << 5 << 3 << 6;
    QTest::newRow("beyond the destination") << 0 << 0 << 4 << 3 << 10 << 8 << 0;
    QTest::newRow("empty rectangle") << 0 << 0 << 0 << 0 << 1 << 1 << 0;
}

void ToolkitTest::andCopy()
{
    QFETCH(int, sourceX);
    QFETCH(int, sourceY);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, changed);

    // No colour of the source is white, so every copied pixel shows.
    PictureBox source;
    source.setBorder(PictureBox::Border::Sunken);
    source.setAutoSize(true);
    QImage clothes(4, 3, QImage::Format_RGB32);
    // Twelve non-white colours, one per source pixel, so ANDing each with the body's pattern
    // changes the pixel it lands on.
    const int colours[] = {Colour::Purple, 0, 255, 65280, 16711680, 0x0F0F0F, 0xF0F0F0, 0x123456,
                           0x654321, 0xABCDEF, 0x00FFFF, 0x808080};
    for (int i = 0; i < 12; ++i)
        clothes.setPixel(i % 4, i / 4, Colour::toQRgb(colours[i]));
    source.setPicture(clothes);
    // AutoSize with the sunken border gives 4 + 2 x 2 = 8 pixels across.
    QCOMPARE(source.Width(), 8);

    PictureBox body;
    body.resize(10, 8);
    body.setPicture(patternPicture(10, 8));
    const QList<int> before = surfaceColours(body);

    body.AndCopyFrom(source, sourceX, sourceY, width, height, x, y);

    int count = 0;
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 10; ++dx) {
            const int old = before.at(dy * 10 + dx);
            // Each body pixel maps back to the source pixel (sourceX + dx - x, sourceY + dy - y).
            // The source's Point returns -1 outside its surface, so such positions keep the old
            // colour.
            const int sx = sourceX + dx - x, sy = sourceY + dy - y;
            const bool inRectangle = dx - x >= 0 && dx - x < width && dy - y >= 0 && dy - y < height;
            const int from = source.Point(sx, sy);
            // Inside the rectangle and on the source's surface, the new colour is the bitwise AND
            // of the old colour and the source colour.
            const int expected = inRectangle && from >= 0 ? (old & from) : old;
            if (body.Point(dx, dy) != old)
                ++count;
            QVERIFY2(body.Point(dx, dy) == expected, qPrintable(QString("pixel %1, %2").arg(dx).arg(dy)));
        }
    }
    // The number of changed pixels confirms that the clipping matches the table, beyond the
    // per-pixel formula.
    QCOMPARE(count, changed);
    // The source is left as it was.
    QCOMPARE(source.Point(0, 0), Colour::Purple);
}

// The preview's combination on a body pixel of 0x336699 (blue 0x33, green
// 0x66, red 0x99).
void ToolkitTest::andCopyTintsTheBody()
{
    QWidget window;
    PictureBox* body = new PictureBox(&window);
    body->resize(4, 1);
    body->setPicture(filled(4, 1, 0x336699));
    PictureBox* clothes = new PictureBox(&window);
    clothes->setAutoSize(true);
    QImage picture(4, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, Colour::toQRgb(Colour::White));
    picture.setPixel(1, 0, Colour::toQRgb(0));
    picture.setPixel(2, 0, Colour::toQRgb(Colour::Purple));
    picture.setPixel(3, 0, Colour::toQRgb(255));
    clothes->setPicture(picture);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Copying the clothes' full outer size copies only their 4 x 1 surface, which has no border
    // here.
    body->AndCopyFrom(*clothes, 0, 0, clothes->Width(), clothes->Height(), 0, 0);
    QCOMPARE(body->Point(0, 0), 0x336699);  // white leaves the body
    QCOMPARE(body->Point(1, 0), 0);         // black stays black
    // Purple has full red and blue and no green, so the AND clears the body's green 0x66 and keeps
    // red 0x99 and blue 0x33.
    QCOMPARE(body->Point(2, 0), 0x330099);  // pink keeps red and blue
    QCOMPARE(body->Point(3, 0), 0x000099);  // red keeps red
    const QImage shown = body->grab().toImage();
    // On screen the packed 0x330099 shows as QColor red 0x99, green 0 and blue 0x33.
    QCOMPARE(shown.pixelColor(2, 0), QColor(0x99, 0x00, 0x33));
    QCOMPARE(shown.pixelColor(3, 0), QColor(0x99, 0x00, 0x00));
}

void ToolkitTest::overlayIsShownButNeverRead_data()
{
    QTest::addColumn<int>("border");
    QTest::newRow("no border") << int(PictureBox::Border::None);
    QTest::newRow("sunken border") << int(PictureBox::Border::Sunken);
}

// The overlay lies over the surface on the screen: reads, the AND copy and
// the border never see it, and a new picture takes it away.
void ToolkitTest::overlayIsShownButNeverRead()
{
    QFETCH(int, border);
    QWidget window;
    PictureBox* box = new PictureBox(&window);
    box->setBorder(PictureBox::Border(border));
    box->setAutoSize(true);
    const QImage picture = patternPicture(6, 4);
    box->setPicture(picture);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The border width, 0 or 2 depending on the row, converts surface coordinates into the grabbed
    // image's coordinates.
    const int b = box->borderWidth();
    const QImage plain = box->grab().toImage();
    const QImage surface = box->surface();

    // One mark at (2, 1), one beyond the surface's bottom-right corner
    // where a border would be.
    QImage overlay(8, 6, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    overlay.setPixel(2, 1, Colour::toQRgb(255));
    overlay.setPixel(6, 4, Colour::toQRgb(16711680));
    box->setOverlay(overlay);

    // The overlay stays out of the surface, so Point and surface() still see the plain picture.
    QCOMPARE(box->surface(), surface);
    QCOMPARE(box->Point(2, 1), Colour::fromQRgb(picture.pixel(2, 1)));
    QImage marked = plain;
    // Only surface pixel (2, 1) differs on screen, offset by the border; every other pixel, border
    // included, must match the plain grab.
    marked.setPixel(b + 2, b + 1, Colour::toQRgb(255));
    QCOMPARE(box->grab().toImage(), marked);

    PictureBox copy;
    copy.resize(6, 4);
    copy.setPicture(filled(6, 4, Colour::White));
    copy.AndCopyFrom(*box, 0, 0, 6, 4, 0, 0);
    // ANDing the source onto white gives the source's surface unchanged, so the overlay's mark is
    // not copied.
    QCOMPARE(copy.surface(), picture);

    box->Cls();  // the same picture again: the mark still belongs to it
    QCOMPARE(box->grab().toImage(), marked);
    // Setting a picture, even the same one, clears the overlay, and the box looks as it did before
    // the mark.
    box->setPicture(picture);
    QVERIFY(box->overlay().isNull());
    QCOMPARE(box->grab().toImage(), plain);
}

void ToolkitTest::pictureBoxClick()
{
    QWidget window;
    window.resize(100, 100);
    PictureBox* box = new PictureBox(&window);
    box->setGeometry(10, 10, 25, 18);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(box, &PictureBox::Click);

    click(box);
    QCOMPARE(clicks.count(), 1);
    QTest::mouseClick(box, Qt::RightButton);
    // Only the left button counts as a click.
    QCOMPARE(clicks.count(), 1);
    // Pressed on the box, let go beside it: no click.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(clicks.count(), 1);
}

// ---- Platform

void ToolkitTest::beepAndDoEventsHooks()
{
    int beeps = 0, pumps = 0;
    // The hook takes the place of the real beep. After it is reset to an empty function the third
    // Beep no longer reaches the counter.
    Platform::setBeepHook([&] { ++beeps; });
    Platform::Beep();
    Platform::Beep();
    Platform::setBeepHook({});
    Platform::Beep();
    QCOMPARE(beeps, 2);

    // The real event pump runs what is pending.
    QObject target;
    bool ran = false;
    // A queued call waits in the event queue until the events are processed.
    QMetaObject::invokeMethod(&target, [&] { ran = true; }, Qt::QueuedConnection);
    // With no hook, DoEvents processes pending events, so the queued lambda has run by the time it
    // returns.
    Platform::DoEvents();
    QVERIFY(ran);

    Platform::setDoEventsHook([&] { ++pumps; });
    ran = false;
    QMetaObject::invokeMethod(&target, [&] { ran = true; }, Qt::QueuedConnection);
    // With a hook set, DoEvents calls only the hook: the queued call stays pending.
    Platform::DoEvents();
    QCOMPARE(pumps, 1);
    QVERIFY(!ran);
    Platform::setDoEventsHook({});
    // Once the hook is removed, the next DoEvents runs the call that was left waiting.
    Platform::DoEvents();
    QVERIFY(ran);
    QCOMPARE(pumps, 1);
}

void ToolkitTest::loadPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage picture = patternPicture(3, 2);
    // The same pattern is stored bottom-up (height 2) and top-down (height -2); both must load in
    // the picture's row order.
    writeFile(dir.filePath("Pics/Red Skirt.bmp"), bitmapFile(3, 2, picture));
    writeFile(dir.filePath("Pics/top-down.bmp"), bitmapFile(3, -2, picture));
    WorkingFolder folder(dir.path());
    QVERIFY(folder.isEntered());

    // Paths in the handlers' form use backslashes and may differ in case from the files on disk.
    // They are resolved relative to the working folder.
    for (const char* name : {"pics\\RED SKIRT.BMP", "Pics\\top-down.bmp"}) {
        const PictureFile::LoadedPicture loaded = PictureFile::load(name);
        // When loading fails, the error text appears in the failure message.
        QVERIFY2(!loaded.image.isNull(), qPrintable(loaded.error));
        QCOMPARE(loaded.image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(Colour::fromQRgb(loaded.image.pixel(x, y)), Colour::fromQRgb(picture.pixel(x, y)));
    }
    // By an absolute path in the handlers' form, as the import builds it.
    const PictureFile::LoadedPicture loaded = PictureFile::load(dir.path() + "\\PICS\\red skirt.bmp");
    QCOMPARE(loaded.image.size(), QSize(3, 2));
}

void ToolkitTest::loadPictureRefuses_data()
{
    QTest::addColumn<QByteArray>("file");
    // Some refusals are for a claimed size beyond the program's limits, others for a broken or
    // unreadable file. The flag tells the two kinds apart.
    QTest::addColumn<bool>("tooLarge");  // refused for the size its header claims
    // Claims larger than the program takes, refused from the header alone.
    QTest::newRow("header claims 60000 x 60000") << bitmapFile(60000, 60000, QImage(), 0) << true;
    QTest::newRow("header claims 60000 x 60000 top-down") << bitmapFile(60000, -60000, QImage(), 0) << true;
    // 8193 pixels on a single side is refused even when every pixel byte is present.
    QTest::newRow("wider than the limit, pixels all there") << bitmapFile(8193, 1) << true;
    QTest::newRow("taller than the limit, pixels all there") << bitmapFile(1, 8193) << true;
    // Both sides are within the single-side limit, but the total pixel count is too large.
    QTest::newRow("more pixels than the limit") << bitmapFile(4097, 4097, QImage(), 0) << true;
    QTest::newRow("more pixels than the limit, pixels all there") << bitmapFile(4100, 4100) << true;
    QTest::newRow("header claims the lowest top-down height an int holds")
        << pictureFixture("BitmapHeightLowestInt.bmp") << true;
    // Qt tells the size of the one-pixel frame, but reads the whole screen.
    QTest::newRow("GIF screen taller than the limit, its frame one pixel")
        << pictureFixture("GifScreenTallerThanItsFrame.gif") << true;
    // Broken files.
    QTest::newRow("pixel data cut short") << bitmapFile(40, 30, QImage(), 40 * 3 * 10) << false;
    QTest::newRow("pixel data cut short, top-down") << bitmapFile(40, -30, QImage(), 40 * 3 * 29) << false;
    // Qt reads whole rows: without it, the top row would come out black.
    QTest::newRow("padding of the last row missing") << bitmapFile(3, 2).chopped(3) << false;
    QTest::newRow("header cut short") << bitmapFile(4, 4).left(30) << false;
    QTest::newRow("not a picture") << QByteArray("ITEM: Skirt\r\n 1 \r\n 2 \r\n") << false;
    // An empty file, and text that is not a picture, both fail as broken files, not as too-large
    // ones.
    QTest::newRow("empty file") << QByteArray() << false;
}

void ToolkitTest::loadPictureRefuses()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("broken.bmp"), file);
    const PictureFile::LoadedPicture loaded = PictureFile::load(dir.filePath("broken.bmp"));
    // Every refused file gives a null image together with a non-empty error.
    QVERIFY(loaded.image.isNull());
    QVERIFY(!loaded.error.isEmpty());
    QCOMPARE(loaded.tooLarge, tooLarge);

    // A missing file is also reported with an error, and it never counts as too large.
    const PictureFile::LoadedPicture missing = PictureFile::load(dir.filePath("missing.bmp"));
    QVERIFY(missing.image.isNull());
    QVERIFY(!missing.error.isEmpty());
    QVERIFY(!missing.tooLarge);
}

// Creates the application object the widgets, the clipboard and the event loop need, then runs
// every slot of ToolkitTest.
QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"

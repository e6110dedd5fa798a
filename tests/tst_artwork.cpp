// The pictures and default files that tavolin-artwork draws are kept in the
// repository, and must be what the tool draws now: the tool is run into a
// temporary folder and every file it writes is compared with the kept one,
// byte for byte (the tool writes the same bytes on every run). A change to
// the drawing code without a fresh run of the tool, a picture edited by
// hand, or a kept picture the tool no longer draws fails, naming the file.
#include "TestSupport.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QtTest>

namespace {

QString keptPath(const QString& relative) { return QStringLiteral(TAVOLIN_SOURCE_DIR "/") + relative; }

// What differs between two versions of a file, for the failure message:
// for pictures of one size, how many pixels.
QString difference(const QString& relative, const QByteArray& kept, const QByteArray& drawn)
{
    const QImage keptImage = QImage::fromData(kept), drawnImage = QImage::fromData(drawn);
    if (keptImage.isNull() || drawnImage.isNull())
        return QStringLiteral("%1: %2 bytes kept, %3 bytes drawn").arg(relative).arg(kept.size()).arg(drawn.size());
    if (keptImage.size() != drawnImage.size())
        return QStringLiteral("%1: %2 x %3 kept, %4 x %5 drawn")
            .arg(relative)
            .arg(keptImage.width())
            .arg(keptImage.height())
            .arg(drawnImage.width())
            .arg(drawnImage.height());
    int pixels = 0;
    for (int y = 0; y < keptImage.height(); ++y)
        for (int x = 0; x < keptImage.width(); ++x)
            pixels += keptImage.pixel(x, y) != drawnImage.pixel(x, y);
    return QStringLiteral("%1: %2 of %3 pixels differ").arg(relative).arg(pixels).arg(keptImage.width() * keptImage.height());
}

// The pictures kept under the repository's folders that hold the tool's
// output, by their path from the repository root.
QStringList keptPictures()
{
    QStringList found;
    for (const char* folder : {"assets", "defaults"}) {
        QDirIterator it(keptPath(QLatin1String(folder)), {"*.bmp", "*.ico", "*.png"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(QStringLiteral(TAVOLIN_SOURCE_DIR)).relativeFilePath(it.next());
    }
    found.sort();
    return found;
}

}  // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnFileIsKept_data();
    void drawnFileIsKept();
    void keptPictureIsDrawn_data();
    void keptPictureIsDrawn();

private:
    QTemporaryDir out_;
    // The files the tool wrote, by their path from the root it was given.
    QMap<QString, QByteArray> drawn_;
};

void ArtworkTest::initTestCase()
{
    QVERIFY(out_.isValid());
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(TAVOLIN_ARTWORK), {out_.path()});
    QVERIFY2(tool.waitForFinished(120000), qPrintable(tool.errorString()));
    const QByteArray output = tool.readAll();
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0, output.constData());
    const Snapshot written = snapshot(out_.path());
    for (auto it = written.begin(); it != written.end(); ++it)
        if (QFileInfo(out_.filePath(it.key())).isFile())
            drawn_.insert(it.key(), it.value());
    QVERIFY2(!drawn_.isEmpty(), output.constData());
}

void ArtworkTest::drawnFileIsKept_data()
{
    QTest::addColumn<QString>("relative");
    for (const QString& relative : drawn_.keys())
        QTest::newRow(qPrintable(relative)) << relative;
}

void ArtworkTest::drawnFileIsKept()
{
    QFETCH(QString, relative);
    QFile kept(keptPath(relative));
    QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(relative + ": drawn but not kept"));
    const QByteArray keptBytes = kept.readAll(), drawnBytes = drawn_.value(relative);
    QVERIFY2(keptBytes == drawnBytes,
             qPrintable(difference(relative, keptBytes, drawnBytes) + "; run tavolin-artwork (assets/README.md)"));
}

void ArtworkTest::keptPictureIsDrawn_data()
{
    QTest::addColumn<QString>("relative");
    const QStringList kept = keptPictures();
    QVERIFY(!kept.isEmpty());
    for (const QString& relative : kept)
        QTest::newRow(qPrintable(relative)) << relative;
}

void ArtworkTest::keptPictureIsDrawn()
{
    QFETCH(QString, relative);
    QVERIFY2(drawn_.contains(relative), qPrintable(relative + ": kept, but the tool no longer draws it"));
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "tst_artwork.moc"

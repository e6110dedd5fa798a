#include "window/shell/Form1.h"

#include "formats/files/FileKind.h"
#include "formats/localisation/LanguageFile.h"

#include "window/access/AccessibleFactory.h"
#include "window/access/WindowForReaders.h"
#include "window/controls/Fonts.h"
#include "window/controls/Platform.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QUndoStack>

Form1::Form1(Start start, QWidget* parent) : QWidget(parent)
{
    Platform::initResources();
    // Before the first control: each keeps the interface first made for it.
    Access::installFactory();

    // A fixed window: no resizing, no maximise and no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kInnerWidth, kInnerHeight);
    setFont(Fonts::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWindowIcon(QIcon(QStringLiteral(":/tavolin.ico")));  // all five sizes of the file

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(palette);
    setAutoFillBackground(true);
    background_.load(QStringLiteral(":/background.bmp"));

    BuildControls();
    BindControls();
    // A message lands on lists and buttons at some of its places (the
    // outfit list, for one, at 300): it lies above them while it shows.
    Warnings->setBackdrop(background_);
    // The flags stay in sight and within reach whatever the message.
    Warnings->setKeptClear({English, German});
    // The capabilities beyond the design, before any event reaches them.
    history_ = new History(this, *this, AskMe);
    trash_ = std::make_unique<ProjectTrash>(ProjectFileList, ProjectInfos, DeleteProject, CreatProject, Warnings, *this,
                                            *this, *history_,
                                            [this](const QString& project) { MakeProjectCurrent(project); });
    figureExport_ = std::make_unique<FigureExporter>(BodyPic, AskMe, Warnings, State, *this);
    storedView_ = std::make_unique<StoredView>(StoredView::Controls{BodyPic, Clothes, SkirtLeft, AskMe}, State,
                                               importSeeThrough_, [this] { return ChosenKeyColour(); },
                                               [this] { PreviewItemOnBody(); }, *this);
    figureExport_->addMenuEntries([this](QMenu& menu) { storedView_->addMenuEntry(menu); });
    bodyPictures_ = std::make_unique<BodyPictureImport>(
        GetBodyPic, AskMe, Warnings, *this, *this, &Form1::NameProblem, &Form1::PictureProblem,
        [this] { history_->clear(); }, [this] { GetBodyPic_Click(); });
    pictureDrop_ = std::make_unique<PictureDrop>(
        PictureDrop::Controls{AskMe, AddBMPItem, LetsGo, Harddrive, SkirtFiles, Warnings}, *this,
        [this] { history_->runBarrier(run(&Form1::SkirtFiles_Click)); });
    // A whole drag on the figure is one step of the history.
    figureDrag_ = std::make_unique<FigureDrag>(
        FigureDrag::Controls{BodyPic, AskMe, SkirtLeft, Picture1},
        FigureDrag::Moves{[this] { return ItemOnShow() && !wornOnShow_.shown; },
                          [this](int dx, int dy) { DragImportPicture(dx, dy); },
                          [this](int dx, int dy) { DragShownItem(dx, dy); }, [this] { return TakeSnapshot(); },
                          [this](const WindowSnapshot& before) { history_->recordStep(before); }});
    ConnectHandlers();
    ConnectKeys();
    OrderTabs();
    Access::prepareWindow(*this);
    if (start == Start::Load)
        Form_Load();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kInnerWidth / 2, kInnerHeight / 2));
    }
}

// A picture file dragged from a file manager onto the window.
void Form1::dragEnterEvent(QDragEnterEvent* event) { pictureDrop_->event(event); }
void Form1::dragMoveEvent(QDragMoveEvent* event) { pictureDrop_->event(event); }
void Form1::dropEvent(QDropEvent* event) { pictureDrop_->event(event); }

// The background picture is drawn unscaled from the top-left corner; only
// the part that fits the window is seen.
void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
}

int Form1::NameProblem(NameRule::Problem problem, int characters)
{
    switch (problem) {
    case NameRule::Problem::None:
        return 0;
    case NameRule::Problem::Blanks:
        return MsgNameBlanks;
    case NameRule::Problem::Hidden:
        return MsgNameHidden;
    case NameRule::Problem::WindowsDevice:
        return MsgNameWindowsDevice;
    case NameRule::Problem::Characters:
        break;
    }
    return characters;
}

void Form1::ShowWarning(int textNumber, const QString& detail)
{
    // A file of another kind where a file of the program's should be is
    // named, whatever the action was.
    const QString refused = FileKind::refusedFile(detail);
    if (!refused.isEmpty() && textNumber != MsgNotOfItsKind) {
        ShowNamedWarning(MsgNotOfItsKind, QFileInfo(refused).fileName(), detail);
        return;
    }
    Warnings->setCaption(LanguageFile::isProgramText(textNumber) ? AddedText(textNumber) : State.Texts[textNumber]);
    Warnings->setToolTipText(detail);
}

void Form1::ClearWarning()
{
    Warnings->setCaption(QString());
    Warnings->setToolTipText(QString());
}

// A name too long for the line is shortened there; the tooltip then
// carries the message whole.
void Form1::ShowNamedWarning(int textNumber, const QString& name, const QString& detail)
{
    ShowItemProjectWarning(textNumber, name, QString(), detail);
}

void Form1::ShowItemProjectWarning(int textNumber, const QString& item, const QString& project, const QString& detail)
{
    ShowWarning(textNumber, detail);
    const QString text = Warnings->Caption().replace(QLatin1String("#PROJECT#"), project);
    const QString whole = QString(text).replace(QLatin1String("#NAME#"), item);
    const QString fitted = Warnings->fittedCaption(text, QStringLiteral("#NAME#"), item, Qt::ElideRight);
    Warnings->setCaption(fitted);
    if (fitted != whole)
        Warnings->setToolTipText(detail.isEmpty() ? whole : whole + QLatin1Char('\n') + detail);
}

#include "window/shell/Form1.h"


#include "window/access/AccessibleFactory.h"
#include "window/access/WindowForReaders.h"
#include "window/controls/Fonts.h"
#include "window/controls/Platform.h"
#include "window/dressing/DressUp.h"
#include "window/shell/FileSteps.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/StoreChange.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <QDropEvent>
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
    messages_ = std::make_unique<MessageLine>(Warnings, State);
    store_ = std::make_unique<WardrobeStore>(State, BodyPic, *messages_, [this] {
        FillWardrobeList();
        RebuildItemTable();
    });
    changes_ = std::make_unique<StoreChanges>(*store_, *messages_, BodyPic,
                                              StoreChanges::Lists{[this] { RebuildItemTable(); },
                                                                  [this] { FillWardrobeList(); },
                                                                  [this] { FillOutfitList(); }});
    // A message lands on lists and buttons at some of its places (the
    // outfit list, for one, at 300): it lies above them while it shows.
    Warnings->setBackdrop(background_);
    // The flags stay in sight and within reach whatever the message.
    Warnings->setKeptClear({English, German});
    // The capabilities beyond the design, before any event reaches them.
    figureExport_ = std::make_unique<FigureExporter>(BodyPic, AskMe, Warnings, State, *messages_);
    storedView_ = std::make_unique<StoredView>(StoredView::Controls{BodyPic, Clothes, SkirtLeft, AskMe}, State,
                                               importSeeThrough_, [this] { return ChosenKeyColour(); },
                                               [this] { PreviewItemOnBody(); }, *messages_);
    snapshots_ = std::make_unique<SnapshotKeeper>(
        SnapshotKeeper::Controls{Dressed, Wardrobe, OutfitList, DressItem, UpdateItem, SaveOutfit, DeleteOutfit,
                                 DeleteSkirt, BodyPic},
        State, wornOnShow_, *storedView_, [this] { PreviewItemOnBody(); });
    history_ = new History(this, *snapshots_, AskMe);
    trash_ = std::make_unique<ProjectTrash>(ProjectFileList, ProjectInfos, DeleteProject, CreatProject, Warnings, *messages_,
                                            *store_, *history_,
                                            [this](const QString& project) { MakeProjectCurrent(project); });
    figureExport_->addMenuEntries([this](QMenu& menu) { storedView_->addMenuEntry(menu); });
    bodyPictures_ = std::make_unique<BodyPictureImport>(
        GetBodyPic, AskMe, Warnings, *messages_, *store_, &Form1::NameProblem, &Form1::PictureProblem,
        [this] { history_->clear(); }, [this] { GetBodyPic_Click(); });
    pictureDrop_ = std::make_unique<PictureDrop>(
        PictureDrop::Controls{AskMe, AddBMPItem, LetsGo, Harddrive, SkirtFiles, Warnings}, *messages_,
        [this] { history_->runBarrier(run(&Form1::SkirtFiles_Click)); });
    // A whole drag on the figure is one step of the history.
    figureDrag_ = std::make_unique<FigureDrag>(
        FigureDrag::Controls{BodyPic, AskMe, SkirtLeft, Picture1},
        FigureDrag::Moves{[this] { return ItemOnShow() && !wornOnShow_.shown; },
                          [this](int dx, int dy) { DragImportPicture(dx, dy); },
                          [this](int dx, int dy) { DragShownItem(dx, dy); }, [this] { return snapshots_->takeSnapshot(); },
                          [this](const WindowSnapshot& before) { history_->recordStep(before); }});
    ConnectHandlers();
    ConnectKeys();
    // Dressing up: marks, behind the figure, kinds, random look, colour variants.
    const FileSteps fileSteps{
        .takeSnapshot = [this] { return snapshots_->takeSnapshot(); },
        .keepStep = [this](std::function<bool()> putBack, std::function<bool()> removeAgain,
                           const WindowSnapshot& before) {
            history_->keepDeletion(std::move(putBack), std::move(removeAgain), before);
        },
        .runFileStep = [this](const std::function<void()>& handler) { history_->runFileStep(handler); }};
    dressUp_ = std::make_unique<DressUp>(
        DressUp::Controls{this, Wardrobe, Dressed, BodyPic, AskMe}, State, *messages_, *store_, *store_,
        DressUp::Context{
            .marking = {.steps = fileSteps,
                        .marksChanged = [this] {
                            if (!wornOnShow_.shown)
                                return;
                            BodyPic->Cls();
                            RedrawDressed();
                        }},
            .showDressed = [this] {
                State.PictureMark = QStringLiteral("-");
                Dressed_Click();
            },
            .undoable = [this](const std::function<void()>& change) { history_->runUndoable(change); },
            .variants = {
                .nameProblem = [this](const QString& name) { return ItemNameProblem(name, QString()); },
                .keyColour = [this] { return ChosenKeyColour(); },
                .beginStoreChange = [this](const QString& working) { return changes_->begin(working); },
                .rewriteStore = [this](const QString& name, const QString& working, const FileAccess::CopyFunction& copy,
                                       FileKind::Kind kind) { return store_->rewrite(name, working, copy, kind); },
                .replayStoreChange = [this](const StoreChange& change, bool back) { return changes_->replay(change, back); },
                .rebuildItemTable = [this] { RebuildItemTable(); },
                .fillWardrobeList = [this] { FillWardrobeList(); },
                .wardrobeClick = [this] { Wardrobe_Click(); },
                .steps = fileSteps}},
        DressUp::Others{*wardrobeMenu_, *figureExport_, *picking_, *tips_, *renamer_, *itemCopy_});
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

/*
 * Builds the one window. It creates the controls from the table, then the message line and the
 * item store, then the capability objects in an order where each constructor finds the ones it
 * takes already made. Capabilities are wired with lambdas capturing this, so they call back into
 * the window's routines, and into each other through capabilities_, at the time of the call.
 * Handlers, keys and the tab order are connected only after the capabilities they reach exist. The
 * load sequence runs last, and the window is centred on the primary screen.
 */
#include "window/shell/Form1.h"


#include "window/access/AccessibleFactory.h"
#include "window/access/WindowForReaders.h"
#include "window/controls/Fonts.h"
#include "window/controls/Platform.h"
#include "window/shell/FileSteps.h"
#include "window/wardrobe/ItemCopy.h"
#include "window/wardrobe/ItemRenamer.h"
#include "window/wardrobe/StoreChange.h"
#include "window/wardrobe/WardrobeMenu.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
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
    // With the fixed-window flags above, this size cannot change, so the absolute positions the
    // control table gives keep their place.
    setFixedSize(kInnerWidth, kInnerHeight);
    setFont(Fonts::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWindowIcon(QIcon(QStringLiteral(":/tavolin.ico")));  // all five sizes of the file

    // The grey fills whatever part of the window the background picture does not cover, since
    // paintEvent draws that picture unscaled.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(palette);
    setAutoFillBackground(true);
    // Kept as a member because both paintEvent and the Warnings backdrop use it; if loading fails
    // the image is null and only the palette grey shows.
    background_.load(QStringLiteral(":/background.bmp"));

    // BuildControls makes every control by its table name; BindControls must follow it and precede
    // everything below, since it fills the member pointers that the rest of this constructor uses.
    BuildControls();
    BindControls();
    // MessageLine takes the bound Warnings label, and the store and most capabilities take it by
    // reference, so it is made before them.
    messages_ = std::make_unique<MessageLine>(Warnings, State);
    // The store is given one routine to call back into the window: it refills the wardrobe list,
    // then rebuilds the item table.
    store_ = std::make_unique<WardrobeStore>(State, BodyPic, *messages_, [this] {
        FillWardrobeList();
        RebuildItemTable();
    });
    // The three list routines let StoreChanges refresh the window's lists without holding the
    // window; storeEdits below reaches this object through capabilities_.changes when it is
    // called.
    capabilities_.changes = std::make_unique<StoreChanges>(*store_, *messages_, BodyPic,
                                              StoreChanges::Lists{[this] { RebuildItemTable(); },
                                                                  [this] { FillWardrobeList(); },
                                                                  [this] { FillOutfitList(); }});
    // storeEdits is a set of lambdas handed on to DressUp's variants, so it must be filled before
    // DressUp is built further down.
    capabilities_.storeEdits = StoreEdits{
        .begin = [this](const QString& working) { return capabilities_.changes->begin(working); },
        .rewrite = [this](const QString& name, const QString& working, const FileAccess::CopyFunction& copy,
                          FileKind::Kind kind) { return store_->rewrite(name, working, copy, kind); },
        .replay = [this](const StoreChange& change, bool back) { return capabilities_.changes->replay(change, back); },
        .rebuildItemTable = [this] { RebuildItemTable(); },
        .fillWardrobeList = [this] { FillWardrobeList(); }};
    // A message lands on lists and buttons at some of its places (the
    // outfit list, for one, at 300): it lies above them while it shows.
    Warnings->setBackdrop(background_);
    // The flags stay in sight and within reach whatever the message.
    Warnings->setKeptClear({English, German});
    // The capabilities beyond the design, before any event reaches them.
    capabilities_.figureExport = std::make_unique<FigureExporter>(BodyPic, AskMe, Warnings, State, *messages_);
    // importMarks comes before storedView, which takes its seeThrough() result.
    capabilities_.importMarks = std::make_unique<ImportMarks>(
        ImportMarks::Controls{Clothes, TransColorInfo, PinkButton, WhiteButton, AutoButton, Warnings}, State, *messages_);
    capabilities_.storedView = std::make_unique<StoredView>(StoredView::Controls{BodyPic, Clothes, SkirtLeft, AskMe}, State,
                                               capabilities_.importMarks->seeThrough(), [this] { return ChosenKeyColour(); },
                                               [this] { PreviewItemOnBody(); }, *messages_);
    // The snapshot keeper takes wornOnShow and storedView, and History takes the keeper, so this
    // order cannot change.
    capabilities_.snapshots = std::make_unique<SnapshotKeeper>(
        SnapshotKeeper::Controls{Dressed, Wardrobe, OutfitList, DressItem, UpdateItem, SaveOutfit, DeleteOutfit,
                                 DeleteSkirt, BodyPic},
        State, capabilities_.wornOnShow, *capabilities_.storedView, [this] { PreviewItemOnBody(); });
    // shownItem, trash and FigureDrag's recordStep reach this history, so it is made before them.
    capabilities_.history = new History(this, *capabilities_.snapshots, AskMe);
    capabilities_.shownItem = std::make_unique<ShownItem>(
        ShownItem::Controls{Wardrobe, UpdateItem, BodyPic}, State, *messages_, *capabilities_.snapshots,
        *capabilities_.history, ShownItem::Routines{[this] { DrawItem(); }, [this] { Wardrobe_Click(); }});
    capabilities_.trash = std::make_unique<ProjectTrash>(ProjectFileList, ProjectInfos, DeleteProject, CreatProject, Warnings, *messages_,
                                            *store_, *capabilities_.history,
                                            [this](const QString& project) { MakeProjectCurrent(project); });
    // First of two calls that fill the figure's menu: this one adds the stored-view entry, and the
    // call after DressUp adds printing and sharing.
    capabilities_.figureExport->addMenuEntries([this](QMenu& menu) { capabilities_.storedView->addMenuEntry(menu); });
    capabilities_.bodyPictures = std::make_unique<BodyPictureImport>(
        GetBodyPic, AskMe, Warnings, *messages_, *store_, &MessageLine::nameRefusal, &MessageLine::pictureRefusal,
        [this] { capabilities_.history->clear(); }, [this] { GetBodyPic_Click(); });
    // A dropped picture leads to the same barrier run of SkirtFiles_Click that a click on
    // SkirtFiles gets in ConnectHandlers.
    capabilities_.pictureDrop = std::make_unique<PictureDrop>(
        PictureDrop::Controls{AskMe, AddBMPItem, LetsGo, Harddrive, SkirtFiles, Warnings}, *messages_,
        [this] { capabilities_.history->runBarrier([this] { SkirtFiles_Click(); }); });
    // A whole drag on the figure is one step of the history.
    capabilities_.figureDrag = std::make_unique<FigureDrag>(
        FigureDrag::Controls{BodyPic, AskMe, SkirtLeft, Picture1},
        FigureDrag::Moves{[this] { return capabilities_.shownItem->onShow() && !capabilities_.wornOnShow.shown; },
                          [this](int dx, int dy) { DragImportPicture(dx, dy); },
                          [this](int dx, int dy) { capabilities_.shownItem->dragBy(dx, dy); }, [this] { return capabilities_.snapshots->takeSnapshot(); },
                          [this](const WindowSnapshot& before) { capabilities_.history->recordStep(before); }});
    // What makes a change of files one step of the history.
    const FileSteps fileSteps{
        .takeSnapshot = [this] { return capabilities_.snapshots->takeSnapshot(); },
        .keepStep = [this](std::function<bool()> putBack, std::function<bool()> removeAgain,
                           const WindowSnapshot& before) {
            // The two sides of a change of files, with the window from before it, become one
            // history step, as Deletion describes.
            capabilities_.history->keepDeletion(std::move(putBack), std::move(removeAgain), before);
        },
        .runFileStep = [this](const std::function<void()>& handler) { capabilities_.history->runFileStep(handler); }};
    capabilities_.dollSharing = std::make_unique<DollSharing>(
        DollSharing::Controls{ProjectFileList, BodyPic, AskMe, LetsGo, Warnings}, State, *messages_, *store_, fileSteps,
        [this](const QString& project) { EnterSharedProject(project); });
    // ConnectHandlers creates capabilities_.tips and capabilities_.picking, which DressUp's Others
    // dereferences below, so these calls must come before DressUp is built.
    ConnectHandlers();
    ConnectKeys();
    // Dressing up: marks, behind the figure, kinds, random look, colour variants.
    capabilities_.dressUp = std::make_unique<DressUp>(
        DressUp::Controls{this, Wardrobe, Dressed, BodyPic, AskMe}, State, *messages_, *store_, *store_,
        DressUp::Context{
            .marking = {.steps = fileSteps,
                        .marksChanged = [this] {
                            // Marks are redrawn only while the figure shows the worn list; when it
                            // shows an item alone it is left untouched.
                            if (!capabilities_.wornOnShow.shown)
                                return;
                            // The figure is cleared first, so RedrawDressed paints the worn items
                            // onto an empty surface.
                            BodyPic->Cls();
                            RedrawDressed();
                        }},
            .showDressed = [this] {
                // PictureMark records what the figure shows now; it is set to "-" before
                // Dressed_Click runs, so the figure is no longer marked as showing anything.
                State.PictureMark = QStringLiteral("-");
                Dressed_Click();
            },
            .undoable = [this](const std::function<void()>& change) { capabilities_.history->runUndoable(change); },
            .variants = {
                .nameProblem = [this](const QString& name) { return ItemNameProblem(name, QString()); },
                .keyColour = [this] { return ChosenKeyColour(); },
                .store = capabilities_.storeEdits,
                .wardrobeClick = [this] { Wardrobe_Click(); },
                .steps = fileSteps}},
        DressUp::Others{*capabilities_.wardrobeMenu, *capabilities_.figureExport, *capabilities_.picking, *capabilities_.tips, *capabilities_.renamer, *capabilities_.itemCopy});
    // Printing the figure and sharing the doll, in the figure's menu after
    // the entries of dressing up.
    capabilities_.paperDoll = std::make_unique<PaperDollPrint>(
        PaperDollPrint::Controls{BodyPic, Dressed, AskMe}, State, capabilities_.wornOnShow, *store_,
        [this](const QString& item) { return capabilities_.dressUp->marking().marks().isBehind(item); }, *messages_);
    // This second menu call runs after DressUp, adding a separator, the print entry and then the
    // sharing entries.
    capabilities_.figureExport->addMenuEntries([this](QMenu& menu) {
        menu.addSeparator();
        capabilities_.paperDoll->addMenuEntry(menu);
        capabilities_.dollSharing->addMenuEntries(menu);
    });
    // Runs after ConnectHandlers, because a picture box takes the focus only once a click handler
    // is connected.
    OrderTabs();
    Access::prepareWindow(*this);
    // Form_Load runs only once every capability and connection exists, since loading drives the
    // handlers.
    if (start == Start::Load)
        Form_Load();

    // With no primary screen the window keeps its default position. For example, an available area
    // of 1920 by 1040 at the origin has its centre at (959, 519), and subtracting (376, 280)
    // places the window at (583, 239).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kInnerWidth / 2, kInnerHeight / 2));
    }
}

// The background picture is drawn unscaled from the top-left corner; only
// the part that fits the window is seen.
void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
}

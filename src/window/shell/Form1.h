#pragma once
#include "formats/files/FileAccess.h"
#include "formats/files/NameRule.h"
#include "formats/picture/PictureFile.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemLayer.h"
#include "formats/wardrobe/ItemTable.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/dressing/FigureExporter.h"
#include "window/project/BodyPictureImport.h"
#include "window/shell/Deletion.h"
#include "window/shell/EditorState.h"
#include "window/shell/FigureDrag.h"
#include "window/shell/WindowServices.h"
#include "window/shell/WindowSnapshot.h"
#include "window/wardrobe/PictureDrop.h"
#include "window/wardrobe/StoredView.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <optional>

namespace Platform {
struct LoadedPicture;
}

class ItemRecord;
class PictureTip;
class RewriteRecord;
struct StoreChange;
struct RemovedProject;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFile;
class QMenu;
class QShortcut;
class QTimer;
class QUndoStack;

// The one window. It owns every control and the one EditorState; its
// handlers and routines live in one file per subsystem (Form1_*.cpp in the
// folder of that subsystem).
class Form1 : public QWidget,
              public WindowServices::Messages,
              public WindowServices::ProjectFiles,
              public WindowServices::ItemStore {
    Q_OBJECT
public:
    // DesignOnly leaves the window in its design state, before the load
    // sequence runs (for looking at the design itself).
    enum class Start { Load, DesignOnly };
    explicit Form1(Start start = Start::Load, QWidget* parent = nullptr);
    // Stops recording working files in this window's data folder.
    ~Form1() override;

    // The texts' numbers by their roles, as the handlers name them.
    using enum Text::Number;

    static constexpr int kInnerWidth = 752;
    static constexpr int kInnerHeight = 561;
    // The longest name an item can be given, and the colour of a name box
    // whose name is refused (red 222).
    static constexpr int kMaxItemName = 25;
    // The longest name of an outfit, of a project and of its figure.
    static constexpr int kMaxOutfitName = 30;
    static constexpr int kMaxProjectName = 15;
    static constexpr int kRefusedNameColour = 222;

    EditorState State;

    // Every control by its name, for tests and the language routines.
    QWidget* control(const QString& name) const { return controls_.value(name); }
    const QHash<QString, QWidget*>& controls() const { return controls_; }

    // ---- Controls, in the table's order
    PictureBox* AskMe;
    Button* SayYes;
    Button* SayNo;
    Label* QuestionIs;
    Button* MoveDownList;
    Button* MoveUpList;
    TextBox* ItemRename;
    PictureBox* English;
    PictureBox* German;
    CheckBox* ShowHelp;
    PictureBox* AutoButton;
    PictureBox* WhiteButton;
    PictureBox* PinkButton;
    Button* UpdateItem;
    PictureBox* Picture4;
    PictureBox* Picture3;
    PictureBox* Picture2;
    PictureBox* Picture1;
    Button* DeleteOutfit;
    Button* SaveOutfit;
    TextBox* NameOfOutfit;
    ListBox* OutfitList;
    FileListBox* GetBodyPic;
    Button* PlaygroundOnOff;
    Button* LetsGo;
    Button* DeleteProject;
    Button* CreatProject;
    TextBox* EnterLadyName;
    TextBox* EnterProjectName;
    Button* AddBMPItem;
    FileListBox* ProjectFileList;
    Button* NewProject;
    Button* RemoveItem;
    Button* MoveLayerUp;
    Button* MoveLayerDown;
    Button* DressItem;
    ListBox* Dressed;
    DirListBox* Harddrive;
    FileListBox* SkirtFiles;
    Button* DeleteSkirt;
    OptionButton* Option3;
    OptionButton* Option2;
    OptionButton* Option1;
    ListBox* Wardrobe;
    TextBox* NameSkirt;
    Button* AddToWardrobe;
    PictureBox* Clothes;
    Button* SkirtUp;
    Button* SkirtDown;
    Button* SkirtLeft;
    Button* SkirtRight;
    Button* RemoveAllItems;
    PictureBox* BodyPic;
    Frame* TransColorInfo;
    Label* WelcomeText;
    Label* BasePic;
    Label* DollyLabel;
    Label* ProjectLabel;
    Label* ShowHelpLabel;
    Label* HelpMe;
    Label* LabelTMP;
    Label* ProjectInfos;
    Label* Warnings;
    Label* NameOfBody;
    Label* VersionText;
    Label* ShadowText;
    Label* WelcomeShadow;
    Label* Welcome_Shadow2;
    Label* WelcomeRealShadow;

    // ---- Start-up and editor state (window/shell/Form1_Startup.cpp)
    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();

    // ---- Settings file (window/shell/Form1_Settings.cpp)
    void ReadIniFile();
    void WriteIniValue();

    // ---- Panels (window/shell/Form1_Panels.cpp)
    void HideAllPanels();
    void ShowImportPanel();
    void ShowProjectPanel();
    void ShowDressingPanel();
    void LetsGo_Click();

    // ---- Help mode (window/shell/Form1_Help.cpp)
    void ShowHelp_Click();
    void UpdateHelpLabel();
    void ShowTaskHelpText();

    // ---- Project file (window/project/Form1_Project.cpp)
    void LoadProjectFile();
    void ShowBodyPicture();

    // ---- Item store (window/wardrobe/Form1_ItemStore.cpp)
    void RebuildItemTable();
    void FillWardrobeList();
    void LocateItem();
    void DrawItem();
    void Wardrobe_Click();

    // ---- Items as pictures (window/wardrobe/Form1_ItemLayers.cpp)
    // What item name paints on the figure, moved by (dx, dy), read through
    // the index from its record as DrawItem finds it; null when it is not
    // stored. Kept until the item data file changes.
    const ItemLayer::Layer* ItemLayerOf(const QString& name, int dx = 0, int dy = 0);
    int TableLineOf(const QString& heading);
    QString LayerKey(qint64 offset, const QString& heading, int dx, int dy);
    const ItemLayer::Layer* KeepLayer(const QString& key, ItemLayer::Layer layer);

    // ---- Dressing on the figure (window/dressing/Form1_Pick.cpp)
    // The entry of Dressed whose item lies on top at point of the dressed
    // figure, or -1 (bare body, or the figure shows no dressed figure).
    int WornItemAt(QPoint point);
    bool CanPickOnFigure() const;
    bool WardrobeDragEvent(QEvent* event);
    bool FigureDropEvent(QEvent* event);
    // The longer side of an item's picture in a tooltip or a drag.
    static constexpr int kTipPictureSide = 120;

    // ---- Pictures in tooltips (window/wardrobe/Form1_Tips.cpp)
    // An item's picture, cropped to what it paints; an outfit's dressed
    // figure, small. Null where there is nothing to show.
    QImage WardrobeTipPicture(const QString& name);
    bool ListTipEvent(ListBox* list, QEvent* event);
    PictureTip* pictureTip() const { return pictureTip_; }
    // A click at point of the dressed figure: the worn item there is
    // chosen in Dressed as a click on its entry would; bare body chooses
    // nothing.
    void PickOnFigure(QPoint point);
    // Puts the chosen wardrobe item on and shows the dressed figure: a
    // double click on a Wardrobe entry, or one dropped on the figure.
    void DressAndShow();
    void DressItemAndShow();
    void ShowWorn(const QString& item);
    const WornOnShow& wornOnShow() const { return wornOnShow_; }

    // ---- Import and capture (window/wardrobe/Form1_Import.cpp, window/wardrobe/Form1_Capture.cpp)
    void AddBMPItem_Click();
    void Harddrive_Change();
    void SkirtFiles_Click();
    void AutoButton_Click();
    void PinkButton_Click();
    void WhiteButton_Click();
    void SkirtLeft_Click();
    void SkirtRight_Click();
    void SkirtUp_Click();
    void SkirtDown_Click();
    void NameSkirt_Change();
    void PreviewItemOnBody();
    void ShowKeyColour();
    int ChosenKeyColour() const;
    // The chosen key button stands out with a dark ring, also on a frame
    // of its own colour.
    void MarkChosenKeyButton();
    bool PictureIsCut() const;
    void MarkEnclosedKeyPixels();
    void AddToWardrobe_Click();

    // ---- Pictures dropped on the window (window/wardrobe/PictureDrop.cpp)
    // A picture file from a file manager opens the import panel with it
    // chosen, as AddBMPItem and a click on its entry in SkirtFiles would.
    PictureDrop& pictureDrop() const { return *pictureDrop_; }

    // ---- The import as it will be stored (window/wardrobe/StoredView.cpp)
    // The preview shows the picture being imported as capturing would
    // store it; Space held, or the figure's menu, shows it as it is,
    // ANDed over the body.
    StoredView& storedView() const { return *storedView_; }

    // ---- Worn list (window/dressing/Form1_Dressing.cpp, window/dressing/Form1_Reorder.cpp)
    void RedrawDressed();
    void DressItem_Click();
    void Dressed_Click();
    void RemoveItem_Click();
    void RemoveAllItems_Click();
    void MoveLayerUp_Click();
    void MoveLayerDown_Click();
    void MoveUpList_Click();
    void MoveDownList_Click();

    // ---- Question box (window/shell/Form1_Question.cpp)
    void SayYes_Click();
    void SayNo_Click();
    // A mode button drops an open question: the box goes and the window
    // is as it was before the question.
    void DropQuestion();

    // ---- Wardrobe editing (window/wardrobe/Form1_Editing.cpp)
    void UpdateItem_Click();
    // Whether the item on show has been nudged and not stored yet.
    bool HasNudgeToKeep() const;
    void WardrobeEntryChosen();
    bool ItemOnShow() const;
    void ItemRename_Change();
    void DeleteSkirt_Click();
    void DeleteItemData();

    // ---- Renaming an item in place (window/wardrobe/Form1_Rename.cpp)
    // Shows ItemRename over the chosen Wardrobe entry, its name selected:
    // F2 on the list, or Rename in the entry's menu.
    void RenameChosenItem();
    // Enter keeps the name typed (a refused name leaves the box open for
    // another), Escape the old one; a click elsewhere keeps the name typed
    // as Enter does, and a refused one is told and the box closes.
    void ItemRename_Return();
    void ItemRename_Escape();
    void ItemRename_LostFocus();
    // The item whose name ItemRename edits; empty while it is closed.
    const QString& renamedItem() const { return renamedItem_; }

    // ---- The wardrobe entry's menu and sharing items (window/wardrobe/Form1_ItemMenu.cpp)
    // The menu of Wardrobe entry entry, at global position at: the entry
    // is chosen first, as a click chooses it.
    void ShowWardrobeMenu(int entry, const QPoint& at);
    // The project files of the project folder other than the current one.
    QStringList OtherProjects() const;
    // Adds the chosen item's record, as stored here, to the item data file
    // of the project of projectFile, and rebuilds that project's table.
    void CopyItemToProject(const QString& projectFile);

    // ---- Deleting a project (window/project/Form1_DeleteProject.cpp)
    void DeleteProject_Click();
    void DeleteCurrentProject();

    // ---- Playground (window/dressing/Form1_Playground.cpp)
    void PlaygroundOnOff_Click();
    void Picture1_Click();
    void Picture2_Click();
    void Picture3_Click();
    void Picture4_Click();

    // ---- Outfits (window/dressing/Form1_Outfits.cpp)
    void FillOutfitList();
    void SaveOutfit_Click();
    void OutfitList_Click();
    void DeleteOutfit_Click();
    void NameOfOutfit_Change();

    // ---- Body pictures brought in (window/project/BodyPictureImport.cpp)
    // A picture file dropped on GetBodyPic or chosen from its menu is
    // copied into the project folder and chosen there.
    BodyPictureImport& bodyPictures() const { return *bodyPictures_; }

    // ---- Choosing and creating projects (window/project/Form1_Projects.cpp)
    void ProjectFileList_Click();
    void GetBodyPic_Click();
    void NewProject_Click();
    void EnterProjectName_Change();
    void EnterLadyName_Change();
    void CreatProject_Click();
    void ShowProjectSummary();

    // ---- Language (window/localisation/Form1_Language.cpp)
    void LoadLanguageFile();
    void ApplyLanguageTexts();
    void German_Click();
    void English_Click();
    QString FigureNameTooltip() const;
    QString EnclosedKeyPixelsText(qint64 count) const;
    QString ChosenItemTip() const;
    void LoadToolkitTexts();
    // A text the program added, to a number the language files left unused
    // or after line 99: from the language file, or where an older file
    // leaves it empty or stops before it, from the one built in.
    QString AddedText(int number) const;

    // ---- The figure as a picture, and the figure's menu (window/dressing/FigureExporter.cpp)
    FigureExporter& figureExport() const { return *figureExport_; }

    // ---- Undo and redo (window/shell/Form1_Undo.cpp)
    WindowSnapshot TakeSnapshot() const;
    void RestoreSnapshot(const WindowSnapshot& snapshot);
    void Undo();
    void Redo();
    QUndoStack* undoStack() const { return undoStack_; }

    // What the project panel shows beyond the window's snapshot.
    struct ProjectView {
        QString chosen;  // the entry selected in ProjectFileList
        QString infos;
        bool infosVisible = false;
        bool deleteOn = false;
        bool createOn = false;
    };

    // ---- What a drag on the figure moves (window/shell/FigureDrag.cpp drags,
    // the panels' files move)
    void DragImportPicture(int dx, int dy);
    void DragShownItem(int dx, int dy);

    // The message for a picture that did not load.
    static int PictureProblem(const PictureFile::LoadedPicture& loaded);
    // The message for a name the rule of every name refuses, or 0; a name
    // of characters no file can hold gets characters.
    static int NameProblem(NameRule::Problem problem, int characters);

    // Shows text number textNumber of the text table in Warnings, with the
    // technical detail of a failure as its tooltip.
    void ShowWarning(int textNumber, const QString& detail = QString());
    // Empties the message line and its tooltip.
    void ClearWarning();
    // The same for a text that names something: "#NAME#" in it becomes name.
    void ShowNamedWarning(int textNumber, const QString& name, const QString& detail = QString());
    // The same for a text that names an item ("#NAME#") and a project
    // ("#PROJECT#").
    void ShowItemProjectWarning(int textNumber, const QString& item, const QString& project,
                                const QString& detail = QString());
    // The same, kept until the texts are loaded while the window starts.
    void Report(int textNumber, const QString& detail = QString());
    // Tells that no lock could be made in the data folder (detail: why), so
    // that nothing keeps a second program off it; shown where start-up
    // problems show.
    void ReportNoLock(const QString& detail);


    // ---- What the window's capabilities are given of it (window/shell/Form1_Services.cpp)
    void showMessage(int textNumber, const QString& detail = QString()) override;
    void showNamedMessage(int textNumber, const QString& name, const QString& detail = QString()) override;
    void clearMessage() override;
    QString text(int textNumber) const override;
    QString dataFolder() const override;
    QString itemDataPath() const override;
    QString itemTablePath() const override;
    QString outfitPath() const override;
    const ItemLayer::Layer* itemLayer(const QString& name, int dx = 0, int dy = 0) override;
    void refreshWardrobe() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // window/shell/Form1_Controls.cpp
    void BuildControls();
    void BindControls();
    void ConnectHandlers();
    void OrderTabs();
    // window/shell/Form1_Keys.cpp
    void ConnectKeys();
    bool ArrowKey(int key);

    // window/shell/Form1_Question.cpp
    void AskQuestion(int textNumber, const QString& name);
    void HoldWindowForQuestion();
    void ReleaseWindowFromQuestion();

    // window/shell/Form1_Undo.cpp
    void ConnectUndo();
    void RunUndoable(void (Form1::*handler)());
    void RunBarrier(void (Form1::*handler)());
    void RunDeletion(void (Form1::*handler)());
    // Runs a handler whose change of files the history can take back: when
    // it made one, the history starts afresh with that change as its one
    // step; otherwise it stays as it was.
    void RunFileStep(void (Form1::*handler)());
    // What a deletion handler made undoable; the history takes it once the
    // handler is done.
    void KeepDeletion(std::function<bool()> putBack, std::function<bool()> removeAgain, const WindowSnapshot& before);
    void RecordStep(const WindowSnapshot& before);
    bool CanUndoNow() const;
    // Connects a control's signal to a handler whose change can be undone,
    // or to one after which the history is cleared.
    auto undoable(void (Form1::*handler)()) { return [this, handler] { RunUndoable(handler); }; }
    auto barrier(void (Form1::*handler)()) { return [this, handler] { RunBarrier(handler); }; }
    // Connects a control's signal to a handler that may delete: the history
    // starts afresh, with the deletion as its one step.
    auto deletion(void (Form1::*handler)()) { return [this, handler] { RunDeletion(handler); }; }

    // window/localisation/Form1_Accessibility.cpp
    void ApplyAccessibleNames();

    // window/dressing/Form1_Pick.cpp
    void FigurePickEvent(const QEvent* event);
    template <class T> void bind(T*& member, const char* name);

    // window/wardrobe/Form1_ItemStore.cpp
    // The item data file the project file names: the one file the wardrobe
    // is listed, painted, added to, changed and deleted from.
    QString WardrobePath() const;
    QString ItemTablePath() const;
    bool PaintItemPixels(ItemRecord& record, ItemLayer::Builder* layer);
    bool OpenStoreFile(QFile& file, const QString& name);
    const ItemIndex* StoreIndex(const QString& name);
    bool DrawIndexedItem(const ItemIndex& index, qint64 start);
    // kind: Any for a replay of a change, which takes only a file that is
    // exactly one of the change's two versions.
    FileAccess::Result RewriteStore(const QString& name, const QString& tempName, const FileAccess::CopyFunction& copy,
                                    FileKind::Kind kind = FileKind::Kind::ItemData);
    bool ReadOutfitFile(QByteArray& bytes);

    // window/wardrobe/Form1_Import.cpp, window/wardrobe/Form1_Capture.cpp
    void ChooseKeyColour(int colour, const QString& settingsWord);
    void DropImportPicture();
    bool AcceptItemName();
    int ItemNameProblem(const QString& name, const QString& renamed) const;

    // window/dressing/Form1_Outfits.cpp
    QString OutfitFileName() const;
    bool ReplayOutfitDeletion(const RewriteRecord& record, bool back, const QString& file, const QString& working,
                              const QString& name);

    // window/wardrobe/Form1_Editing.cpp
    void ChooseWardrobeItem();
    void NudgeShownItem(int& shift, int step);
    std::shared_ptr<StoreChange> BeginStoreChange(const QString& working) const;
    bool ReplayStoreChange(const StoreChange& change, bool back);
    bool ReplayOutfitsOf(const StoreChange& change, bool back, bool* differs);
    void PutItemTable(const QString& table, const std::optional<QByteArray>& bytes);

    // window/wardrobe/Form1_Rename.cpp
    bool RenameItem(bool backToList);
    void EndItemRename(bool backToList);
    bool PlaceItemRename();
    void Wardrobe_Scroll();
    bool ItemRenameEvent(QEvent* event);
    void FollowNewName(const QString& old, const QString& name);

    // window/wardrobe/Form1_ItemMenu.cpp
    bool WardrobeMenuEvent(QObject* watched, QEvent* event);
    enum class RecordCopy { Copied, TooLarge, Unreadable };
    RecordCopy CopyItemRecord(const QString& name, QIODevice& out);

    // window/project/Form1_DeleteProject.cpp
    ProjectView TakeProjectView() const;
    void ShowProjectView(const ProjectView& view);
    bool KeepProjectFiles(RemovedProject& removed);
    bool RemoveProjectFiles(RemovedProject& removed);
    void ShowDefaultProject();
    bool BringProjectBack(RemovedProject& removed);
    bool RemoveProjectAgain(RemovedProject& removed);
    void ShowProjectDeleted(const RemovedProject& removed);

    // window/project/Form1_Projects.cpp
    bool AcceptNewProject();
    bool WriteNewProjectFiles(const QString& name, const QString& figure);
    void EnterNewProject(const QString& name, const QString& figure);

    // window/dressing/Form1_Reorder.cpp
    void CopyDressedToLayerBuffer(int count);
    void SwapLayer(int offset);
    void MoveLayerToEnd(bool toStart);

    // window/localisation/Form1_Language.cpp
    void LayOutWelcomeText();
    void SwitchLanguage(const QString& languageFile);

    // window/shell/Form1_Startup.cpp
    void SweepInterruptedWrites();
    void ShowStartupProblems();
    bool LoadStartupProject();

    QHash<QString, QWidget*> controls_;
    QImage background_;
    // Problems met while starting, shown once the texts are loaded.
    QList<QPair<int, QString>> startupProblems_;
    static constexpr int kStartupWarningTop = 372;
    static constexpr int kWarningsTop = 448;
    bool starting_ = true;
    // Whether the last LoadProjectFile found a project file with its markers.
    bool projectFileLoaded_ = false;
    // Why it did not, for the window's message.
    QString projectFileProblem_;
    // Texts 100 on of the language file, text 100 first.
    QStringList laterTexts_;
    // Where the records of the item data file stand, kept between clicks.
    ItemIndexCache storeIndex_;
    // The item table as last read, kept while the file stands as stamped.
    struct KeptTable {
        QString path;
        ItemIndexCache::Stamp stamp;
        ItemTable table;
    };
    std::optional<KeptTable> table_;
    // The pictures of items read for the hit test and the tooltips, by
    // name and nudge, for the index of generation layersGeneration_.
    QHash<QString, ItemLayer::Layer> layers_;
    quint64 layersGeneration_ = 0;
    // Set while the worn list is painted: painting keeps each item's layer.
    bool keepLayers_ = false;
    // What the figure shows of the worn list, for picking on it.
    WornOnShow wornOnShow_;
    // A press on the dressed figure that may become a click on an item.
    std::optional<QPoint> pickPress_;
    // A press on a Wardrobe entry that may become a drag of the item.
    std::optional<QPoint> wardrobeDragFrom_;
    // The tooltip with a picture of the wardrobe and the outfit list.
    PictureTip* pictureTip_ = nullptr;
    // An outfit's picture in the making: drawn a slice at a time between
    // the window's events, so that resting on an outfit of many items
    // never holds the window up.
    struct OutfitTipJob {
        QString key, name;
        QPoint at;
        QStringList worn;
        qsizetype next = 0;
        QImage figure;
    };
    std::optional<OutfitTipJob> outfitTip_;
    QTimer* outfitTipTimer_ = nullptr;
    bool StartOutfitTip(const QString& outfit, const QString& key, const QPoint& at);
    void ContinueOutfitTip();
    void HideListTip();
    // Where the picture in Clothes was see-through in its file (alpha
    // below 128); null for a picture without an alpha channel.
    QImage importSeeThrough_;
    // The message MarkEnclosedKeyPixels last put in Warnings, so that it
    // takes away its own message only.
    QString enclosedKeyWarning_;
    // The message of the last picture choice that was refused, while it
    // may still show: the next choice takes away only that.
    QString pictureRefusal_;
    // Why the last ShowBodyPicture showed no picture, and its message;
    // empty when it did.
    QString bodyPictureProblem_;
    int bodyPictureMessage_ = MsgBodyPictureUnreadable;
    // Whether the entry chosen in GetBodyPic loaded as a picture: a new
    // project needs a body picture that shows.
    bool chosenBodyPictureLoaded_ = false;

    // While the question box is open: each control it turned off, with its
    // own Enabled flag from before, to give back when it closes.
    QList<QPair<QWidget*, bool>> heldByQuestion_;
    // Escape answers no, only while the question is open.
    QShortcut* escapeAnswersNo_ = nullptr;

    // The item ItemRename renames while it is shown, and whether UpdateItem
    // was on before: the name typed is no change for UpdateItem to store.
    QString renamedItem_;
    bool updateItemBeforeRename_ = false;
    QFont itemRenameFont_;  // the name box's own, given back when renaming ends

    QUndoStack* undoStack_ = nullptr;
    std::unique_ptr<FigureExporter> figureExport_;
    std::unique_ptr<StoredView> storedView_;
    std::unique_ptr<BodyPictureImport> bodyPictures_;
    std::unique_ptr<PictureDrop> pictureDrop_;
    std::unique_ptr<FigureDrag> figureDrag_;
    // Qt's own texts in German while the flags choose German.
    std::unique_ptr<QTranslator> toolkitTexts_;
    // The window when the question box asked about a deletion: what its
    // undo shows again.
    WindowSnapshot askedWindow_;
    ProjectView askedProject_;
    // The deletion the running handler made, until the history takes it.
    std::optional<Deletion> deleted_;
    static constexpr int kUndoLimit = 64;  // each step holds up to two figures (360 KB each)
};

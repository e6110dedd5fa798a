#pragma once
#include "formats/files/FileAccess.h"
#include "formats/files/NameRule.h"
#include "formats/picture/PictureFile.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemLayer.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/dressing/FigureExporter.h"
#include "window/dressing/FigurePicking.h"
#include "window/project/BodyPictureImport.h"
#include "window/project/ProjectTrash.h"
#include "window/shell/Deletion.h"
#include "window/shell/EditorState.h"
#include "window/shell/FigureDrag.h"
#include "window/shell/History.h"
#include "window/shell/MessageLine.h"
#include "window/shell/QuestionHold.h"
#include "window/shell/SnapshotKeeper.h"
#include "window/shell/WindowServices.h"
#include "window/shell/WindowSnapshot.h"
#include "window/wardrobe/ItemLayers.h"
#include "window/wardrobe/ListTips.h"
#include "window/wardrobe/PictureDrop.h"
#include "window/wardrobe/StoreChanges.h"
#include "window/wardrobe/StoredView.h"
#include "window/wardrobe/WardrobeStore.h"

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

class DressUp;
class ItemCopy;
class ItemRecord;
class ItemRenamer;
class RewriteRecord;
struct StoreChange;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFile;
class QMenu;
class QTimer;
class WardrobeMenu;

// The one window. It owns every control and the one EditorState; its
// handlers and routines live in one file per subsystem (Form1_*.cpp in the
// folder of that subsystem).
class Form1 : public QWidget {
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
    static constexpr int kRefusedNameColour = TextBox::kRefusedColour;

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

    // ---- Pictures in tooltips (window/wardrobe/ListTips.cpp)
    ListTips& tips() const { return *tips_; }
    // What the figure shows of the worn list as RedrawDressed painted it,
    // for picking on it (window/dressing/FigurePicking.cpp).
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

    // ---- Wardrobe editing (window/wardrobe/Form1_Editing.cpp)
    void UpdateItem_Click();
    // Whether the item on show has been nudged and not stored yet.
    bool HasNudgeToKeep() const;
    void WardrobeEntryChosen();
    bool ItemOnShow() const;
    void ItemRename_Change();
    void DeleteSkirt_Click();
    void DeleteItemData();

    // ---- Renaming an item in place, the wardrobe entry's menu and copying
    // an item to another project (window/wardrobe/ItemRenamer.h,
    // WardrobeMenu.h, ItemCopy.h)
    ItemRenamer& renamer() const { return *renamer_; }
    ItemCopy& itemCopy() const { return *itemCopy_; }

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

    // ---- The figure as a picture, and the figure's menu (window/dressing/FigureExporter.cpp)
    FigureExporter& figureExport() const { return *figureExport_; }

    // ---- Undo and redo (window/shell/History.cpp).
    History& history() const { return *history_; }

    // ---- What a drag on the figure moves (window/shell/FigureDrag.cpp drags,
    // the panels' files move)
    void DragImportPicture(int dx, int dy);
    void DragShownItem(int dx, int dy);

    // The message for a picture that did not load.
    static int PictureProblem(const PictureFile::LoadedPicture& loaded);
    // The message for a name the rule of every name refuses, or 0; a name
    // of characters no file can hold gets characters.
    static int NameProblem(NameRule::Problem problem, int characters);



    // ---- Dressing up: marks, items behind the figure, kinds, a random look (window/dressing/DressUp.h)
    DressUp& dressUp() const { return *dressUp_; }

    // ---- The message line and the texts it shows (window/shell/MessageLine.cpp)
    MessageLine& messages() const { return *messages_; }
    // ---- The item store as the window reads and rewrites it (window/wardrobe/WardrobeStore.cpp)
    WardrobeStore& store() const { return *store_; }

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

    // The handlers as the history runs them (window/shell/History.cpp).
    // Connects a control's signal to a handler whose change can be undone,
    // or to one after which the history is cleared.
    auto undoable(void (Form1::*handler)()) { return [this, handler] { history_->runUndoable(run(handler)); }; }
    auto barrier(void (Form1::*handler)()) { return [this, handler] { history_->runBarrier(run(handler)); }; }
    // Connects a control's signal to a handler that may delete: the history
    // starts afresh, with the deletion as its one step.
    auto deletion(void (Form1::*handler)()) { return [this, handler] { history_->runDeletion(run(handler)); }; }
    // A handler as the history runs it.
    History::Handler run(void (Form1::*handler)()) { return [this, handler] { (this->*handler)(); }; }

    // window/localisation/Form1_Accessibility.cpp
    void ApplyAccessibleNames();

    // window/shell/Form1_Controls.cpp
    template <class T> void bind(T*& member, const char* name);

    // window/wardrobe/Form1_ItemStore.cpp

    // window/wardrobe/Form1_Import.cpp, window/wardrobe/Form1_Capture.cpp
    void ChooseKeyColour(int colour, const QString& settingsWord);
    void DropImportPicture();
    bool AcceptItemName();
    int ItemNameProblem(const QString& name, const QString& renamed) const;

    // window/dressing/Form1_Outfits.cpp

    // window/wardrobe/Form1_Editing.cpp
    void ChooseWardrobeItem();
    void NudgeShownItem(int& shift, int step);

    // window/project/Form1_DeleteProject.cpp
    void MakeProjectCurrent(const QString& project);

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
    bool LoadStartupProject();

    QHash<QString, QWidget*> controls_;
    std::unique_ptr<MessageLine> messages_;
    // The item store of the current project, as the window reads and
    // rewrites it.
    std::unique_ptr<WardrobeStore> store_;
    // Its changes as the history takes them back and makes them again.
    std::unique_ptr<StoreChanges> changes_;
    // The window as an undo step keeps it.
    std::unique_ptr<SnapshotKeeper> snapshots_;
    QImage background_;
    static constexpr int kWarningsTop = 448;
    // Whether the last LoadProjectFile found a project file with its markers.
    bool projectFileLoaded_ = false;
    // Why it did not, for the window's message.
    QString projectFileProblem_;
    // What the figure shows of the worn list, for picking on it.
    WornOnShow wornOnShow_;
    // The picture tooltips of the lists, and picking and dropping on the
    // figure: the window routes their events to them.
    std::unique_ptr<ListTips> tips_;
    std::unique_ptr<FigurePicking> picking_;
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

    // The window held while the question box is open.
    std::unique_ptr<QuestionHold> question_;

    std::unique_ptr<ItemRenamer> renamer_;
    std::unique_ptr<ItemCopy> itemCopy_;
    std::unique_ptr<WardrobeMenu> wardrobeMenu_;

    History* history_ = nullptr;
    std::unique_ptr<FigureExporter> figureExport_;
    std::unique_ptr<StoredView> storedView_;
    std::unique_ptr<BodyPictureImport> bodyPictures_;
    std::unique_ptr<PictureDrop> pictureDrop_;
    std::unique_ptr<FigureDrag> figureDrag_;
    // Qt's own texts in German while the flags choose German.
    std::unique_ptr<QTranslator> toolkitTexts_;
    // The deleted projects' files, for the undo.
    std::unique_ptr<ProjectTrash> trash_;
    // Dressing up beyond the design.
    std::unique_ptr<DressUp> dressUp_;
};

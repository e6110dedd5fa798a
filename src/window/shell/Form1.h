#pragma once
#include "formats/files/FileAccess.h"
#include "formats/files/NameRule.h"
#include "formats/picture/PictureFile.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemLayer.h"
#include "window/controls/Controls.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"
#include "window/shell/Capabilities.h"
#include "window/shell/Deletion.h"
#include "window/shell/EditorState.h"
#include "window/shell/MessageLine.h"
#include "window/wardrobe/WardrobeStore.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace Platform {
struct LoadedPicture;
}

class ItemRecord;
class QFile;
class QMenu;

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
    void AddToWardrobe_Click();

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
    void ItemRename_Change();
    void DeleteSkirt_Click();
    void DeleteItemData();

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

    // ---- What a drag on the figure moves (window/shell/FigureDrag.cpp drags,
    // the panels' files move)
    void DragImportPicture(int dx, int dy);

    // ---- The message line and the texts it shows (window/shell/MessageLine.cpp)
    MessageLine& messages() const { return *messages_; }
    // ---- What the window does beyond its design, each a class of its
    // own (window/shell/Capabilities.h)
    const Capabilities& capabilities() const { return capabilities_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // window/shell/Form1_Controls.cpp
    void BuildControls();
    void BindControls();
    void ConnectHandlers();
    void OrderTabs();
    // window/shell/Form1_Keys.cpp
    void ConnectKeys();

    // window/shell/Form1_Question.cpp
    void AskQuestion(int textNumber, const QString& name);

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
    void EnterSharedProject(const QString& project);

    // window/dressing/Form1_Reorder.cpp
    void CopyDressedToLayerBuffer(int count);
    void SwapLayer(int offset);
    void MoveLayerToEnd(bool toStart);

    // window/localisation/Form1_Language.cpp
    void LayOutWelcomeText();
    void SwitchLanguage(const QString& languageFile);

    // window/shell/Form1_Startup.cpp
    bool LoadStartupProject();

    QHash<QString, QWidget*> controls_;
    std::unique_ptr<MessageLine> messages_;
    // The item store of the current project, as the window reads and
    // rewrites it.
    std::unique_ptr<WardrobeStore> store_;
    QImage background_;
    static constexpr int kWarningsTop = 448;
    // Whether the last LoadProjectFile found a project file with its markers.
    bool projectFileLoaded_ = false;
    // Why it did not, for the window's message.
    QString projectFileProblem_;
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

    Capabilities capabilities_;
};

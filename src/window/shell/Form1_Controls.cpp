/*
 * Creates the window's controls from the control table, binds them to the named members, sets
 * their stacking and tab order, and connects each control's signal to its handler. BuildControls
 * makes one widget per row, parented to the row's container or to the window, and records it in
 * controls_ under its object name. BindControls then looks every member up by that name, and
 * ConnectHandlers wraps most handlers in one of the history's runs, so that a click becomes an
 * undoable step, a barrier or a deletion. OrderTabs must run after ConnectHandlers, since
 * connecting a click handler changes which picture boxes take the focus.
 */
#include "window/controls/Fonts.h"
#include "window/controls/Platform.h"
#include "window/shell/ControlTable.h"
#include "window/shell/Form1.h"

#include <QDebug>

#include <algorithm>

namespace {

using ControlTable::Kind;
using ControlTable::Row;

// Face files are named by the control and a suffix: "SayYes" with "_pressed" loads
// ":/faces/SayYes_pressed.bmp". A file that is not found gives a null image.
QImage faceImage(const QString& name, const char* suffix)
{
    return QImage(QStringLiteral(":/faces/%1%2.bmp").arg(name, QLatin1String(suffix)));
}

// Maps the table's border kind onto the picture box's own; the return after the switch covers a
// value outside the enumeration.
PictureBox::Border pictureBorder(ControlTable::Border border)
{
    switch (border) {
    case ControlTable::Border::None: return PictureBox::Border::None;
    case ControlTable::Border::Flat: return PictureBox::Border::Flat;
    case ControlTable::Border::Sunken: return PictureBox::Border::Sunken;
    }
    return PictureBox::Border::None;
}

// Builds one control of the row's kind and sets only the properties that kind uses; geometry,
// font, visibility and enabling are left to BuildControls. A colour field equal to kNoColour keeps
// the control's default colour.
QWidget* makeControl(const Row& row, QWidget* parent)
{
    const QString name = QLatin1String(row.name);
    switch (row.kind) {
    case Kind::Label: {
        auto* label = new Label(parent);
        label->setCaption(QLatin1String(row.caption));
        if (row.foreColour != ControlTable::kNoColour)
            label->setForeColor(row.foreColour);
        if (row.centred)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    }
    case Kind::Button: {
        auto* button = new Button(parent);
        // The pressed and disabled faces are loaded only when the row says they exist; otherwise
        // the button gets a null image for them.
        button->setFaces(faceImage(name, ""), row.pressedFace ? faceImage(name, "_pressed") : QImage(),
                         row.disabledFace ? faceImage(name, "_disabled") : QImage());
        return button;
    }
    case Kind::CheckBox: {
        auto* box = new CheckBox(parent);
        box->setValue(row.value);
        if (row.backColour != ControlTable::kNoColour)
            box->setBackColor(row.backColour);
        return box;
    }
    case Kind::OptionButton: {
        auto* option = new OptionButton(parent);
        option->setCaption(QLatin1String(row.caption));
        option->setValue(row.value);
        if (row.foreColour != ControlTable::kNoColour)
            option->setForeColor(row.foreColour);
        if (row.backColour != ControlTable::kNoColour)
            option->setBackColor(row.backColour);
        return option;
    }
    case Kind::Frame: {
        auto* frame = new Frame(parent);
        frame->setCaption(QLatin1String(row.caption));
        if (row.backColour != ControlTable::kNoColour)
            frame->setBackColor(row.backColour);
        return frame;
    }
    case Kind::TextBox: {
        auto* box = new TextBox(parent);
        box->setText(QLatin1String(row.caption));
        if (row.centred)
            box->setAlignment(Qt::AlignHCenter);
        if (row.backColour != ControlTable::kNoColour)
            box->setBackColor(row.backColour);
        return box;
    }
    case Kind::ListBox: {
        auto* list = new ListBox(parent);
        list->setSorted(row.sorted);
        return list;
    }
    case Kind::FileListBox: {
        auto* list = new FileListBox(parent);
        list->setPattern(QLatin1String(row.pattern));
        if (row.backColour != ControlTable::kNoColour)
            setBackColour(list, row.backColour);
        return list;
    }
    case Kind::DirListBox:
        return new DirListBox(parent);
    case Kind::PictureBox: {
        auto* box = new PictureBox(parent);
        box->setBorder(pictureBorder(row.border));
        box->setAutoSize(row.autoSize);
        if (row.backColour != ControlTable::kNoColour)
            box->setBackColor(row.backColour);
        // The box is sized before its face or Cls. BuildControls only moves an auto-sized box that
        // has a face, so that box's size comes from here and from its picture.
        box->resize(row.w, row.h);
        // A box with a face shows the picture named after the control; any other box is cleared to
        // its back colour at the size just set.
        if (row.face)
            box->setPicture(faceImage(name, ""));
        else
            box->Cls();
        return box;
    }
    }
    return nullptr;
}

// A handler of the window as the history runs it (how: one of History's
// runs), for connecting to a control's signal.
auto through(History* history, void (History::*how)(const History::Handler&), Form1* window,
             void (Form1::*handler)())
{
    // The history pointer is copied when the connection is made, so capabilities_.history must
    // exist before ConnectHandlers. Each time the signal fires, the chosen run of History receives
    // a function that calls the window's handler.
    return [=] { (history->*how)([window, handler] { (window->*handler)(); }); };
}

}  // namespace

void Form1::BuildControls()
{
    const auto rows = ControlTable::rows();
    for (const Row& row : rows) {
        // A row naming a container needs that container's row earlier in the table, because the
        // parent is looked up among the controls built so far.
        QWidget* parent = row.container ? controls_.value(QLatin1String(row.container)) : this;
        QWidget* widget = makeControl(row, parent);
        widget->setObjectName(QLatin1String(row.name));
        // Every control gets the table's full rectangle, except an auto-sized picture box with a
        // face, which is only moved so that its picture's size stands.
        if (!(row.kind == Kind::PictureBox && row.autoSize && row.face))
            widget->setGeometry(row.x, row.y, row.w, row.h);
        else
            widget->move(row.x, row.y);
        // Font 0 means the row names no font, so the control keeps the window's font set in the
        // constructor.
        if (row.font != 0) {
            const ControlTable::Font& font = ControlTable::font(row.font);
            widget->setFont(Fonts::designFont(QLatin1String(font.face), font.points, font.bold));
        }
        widget->setVisible(row.visible);
        widget->setEnabled(row.enabled);
        // QHash::insert replaces an existing key, so two rows with one name would leave only the
        // later widget reachable by that name.
        controls_.insert(widget->objectName(), widget);
    }

    // Stacking: labels lie beneath every other control, and within each
    // group an earlier row lies in front of a later one.
    for (bool labels : {true, false})
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if ((row->kind == Kind::Label) == labels)
                controls_.value(QLatin1String(row->name))->raise();
}

// Keyboard focus order by tab index, among the controls that take the
// focus: not labels, nor the picture boxes without a click handler. Runs
// once the handlers are connected, as a picture box with one takes the
// focus.
void Form1::OrderTabs()
{
    const auto rows = ControlTable::rows();
    std::vector<const Row*> byTab;
    for (const Row& row : rows)
        if (controls_.value(QLatin1String(row.name))->focusPolicy() != Qt::NoFocus)
            byTab.push_back(&row);
    // std::sort is not stable, so controls sharing a tab index end up in no set order among
    // themselves.
    std::sort(byTab.begin(), byTab.end(), [](const Row* a, const Row* b) { return a->tab < b->tab; });
    // Consecutive pairs are chained: tab indexes 0, 2 and 5 give setTabOrder(0, 2), then
    // setTabOrder(2, 5).
    for (size_t i = 1; i < byTab.size(); ++i)
        QWidget::setTabOrder(controls_.value(QLatin1String(byTab[i - 1]->name)),
                             controls_.value(QLatin1String(byTab[i]->name)));
}

template <class T>
void Form1::bind(T*& member, const char* name)
{
    // qobject_cast gives null both for a name absent from controls_ and for a widget of another
    // class.
    member = qobject_cast<T*>(controls_.value(QLatin1String(name)));
    // Every handler uses its controls without a check: a name missing from
    // the table, or a row of another kind, stops the program here.
    if (!member)
        qFatal("control %s missing from the control table or not a %s", name,
               T::staticMetaObject.className());
}

// Each name must match the object name BuildControls took from the table; the order of these calls
// does not matter.
void Form1::BindControls()
{
    bind(AskMe, "AskMe");
    bind(SayYes, "SayYes");
    bind(SayNo, "SayNo");
    bind(QuestionIs, "QuestionIs");
    bind(MoveDownList, "MoveDownList");
    bind(MoveUpList, "MoveUpList");
    bind(ItemRename, "ItemRename");
    bind(English, "English");
    bind(German, "German");
    bind(ShowHelp, "ShowHelp");
    bind(AutoButton, "AutoButton");
    bind(WhiteButton, "WhiteButton");
    bind(PinkButton, "PinkButton");
    bind(UpdateItem, "UpdateItem");
    bind(Picture4, "Picture4");
    bind(Picture3, "Picture3");
    bind(Picture2, "Picture2");
    bind(Picture1, "Picture1");
    bind(DeleteOutfit, "DeleteOutfit");
    bind(SaveOutfit, "SaveOutfit");
    bind(NameOfOutfit, "NameOfOutfit");
    bind(OutfitList, "OutfitList");
    bind(GetBodyPic, "GetBodyPic");
    bind(PlaygroundOnOff, "PlaygroundOnOff");
    bind(LetsGo, "LetsGo");
    bind(DeleteProject, "DeleteProject");
    bind(CreatProject, "CreatProject");
    bind(EnterLadyName, "EnterLadyName");
    bind(EnterProjectName, "EnterProjectName");
    bind(AddBMPItem, "AddBMPItem");
    bind(ProjectFileList, "ProjectFileList");
    bind(NewProject, "NewProject");
    bind(RemoveItem, "RemoveItem");
    bind(MoveLayerUp, "MoveLayerUp");
    bind(MoveLayerDown, "MoveLayerDown");
    bind(DressItem, "DressItem");
    bind(Dressed, "Dressed");
    bind(Harddrive, "Harddrive");
    bind(SkirtFiles, "SkirtFiles");
    bind(DeleteSkirt, "DeleteSkirt");
    bind(Option3, "Option3");
    bind(Option2, "Option2");
    bind(Option1, "Option1");
    bind(Wardrobe, "Wardrobe");
    bind(NameSkirt, "NameSkirt");
    bind(AddToWardrobe, "AddToWardrobe");
    bind(Clothes, "Clothes");
    bind(SkirtUp, "SkirtUp");
    bind(SkirtDown, "SkirtDown");
    bind(SkirtLeft, "SkirtLeft");
    bind(SkirtRight, "SkirtRight");
    bind(RemoveAllItems, "RemoveAllItems");
    bind(BodyPic, "BodyPic");
    bind(TransColorInfo, "TransColorInfo");
    bind(WelcomeText, "WelcomeText");
    bind(BasePic, "BasePic");
    bind(DollyLabel, "DollyLabel");
    bind(ProjectLabel, "ProjectLabel");
    bind(ShowHelpLabel, "ShowHelpLabel");
    bind(HelpMe, "HelpMe");
    bind(LabelTMP, "LabelTMP");
    bind(ProjectInfos, "ProjectInfos");
    bind(Warnings, "Warnings");
    bind(NameOfBody, "NameOfBody");
    bind(VersionText, "VersionText");
    bind(ShadowText, "ShadowText");
    bind(WelcomeShadow, "WelcomeShadow");
    bind(Welcome_Shadow2, "Welcome_Shadow2");
    bind(WelcomeRealShadow, "WelcomeRealShadow");
}

// Each subsystem's handlers join here as they are built.
void Form1::ConnectHandlers()
{
    // A handler whose change can be undone; one after which the history is
    // cleared; one that may delete, after which the history starts afresh
    // with the deletion as its one step.
    const auto undoable = [this](void (Form1::*handler)()) { return through(capabilities_.history, &History::runUndoable, this, handler); };
    // Each helper turns a member handler into a slot that runs it inside one of History's runs, so
    // the kind of run is chosen here, per connection.
    const auto barrier = [this](void (Form1::*handler)()) { return through(capabilities_.history, &History::runBarrier, this, handler); };
    const auto deletion = [this](void (Form1::*handler)()) { return through(capabilities_.history, &History::runDeletion, this, handler); };
    // The option buttons, the help box and the other direct connections run outside any history
    // run; their changes are neither recorded nor barriers.
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form1::Option3_Click);
    connect(LetsGo, &QAbstractButton::clicked, this, barrier(&Form1::LetsGo_Click));
    connect(ShowHelp, &CheckBox::Click, this, &Form1::ShowHelp_Click);
    // A wardrobe click goes to shownItem, which was given Wardrobe_Click as one of its routines in
    // the constructor.
    connect(Wardrobe, &ListBox::Click, this, [this] { capabilities_.shownItem->entryChosen(); });
    // Resting on an entry of Wardrobe or OutfitList shows its picture.
    capabilities_.tips = std::make_unique<ListTips>(this, OutfitList, BodyPic, *store_,
                                       [this](QByteArray& bytes) { return store_->readOutfits(bytes); });
    // A click on the dressed figure picks a worn item; a wardrobe item is
    // put on by a double click, by DressItem or by a drop on the figure.
    FigurePicking::Handlers dressing{
        .wardrobeClick = [this] { Wardrobe_Click(); },
        .dressItem = [this] { DressItem_Click(); },
        .dressedClick = [this] { Dressed_Click(); },
        .paintDressed =
            [this] {
                // Marks the figure as showing the dressing by copying DressingMark into
                // PictureMark after the clear, then paints the worn items.
                BodyPic->Cls();
                State.PictureMark = State.DressingMark;
                RedrawDressed();
            },
        .undoable = [this](const std::function<void()>& change) { capabilities_.history->runUndoable(change); },
    };
    // FigurePicking is made here, and the constructor's DressUp dereferences it afterwards.
    capabilities_.picking = std::make_unique<FigurePicking>(Wardrobe, Dressed, BodyPic, AskMe, capabilities_.wornOnShow, *store_,
                                               std::move(dressing));
    // Double click and DressItem call a capability's method, so they wrap it in runUndoable
    // directly instead of going through through().
    connect(Wardrobe, &QListWidget::itemDoubleClicked, this,
            [this] { capabilities_.history->runUndoable([this] { capabilities_.picking->dressAndShow(); }); });
    // What the figure shows of the worn list is gone once it is cleared.
    connect(BodyPic, &PictureBox::SurfaceReset, this, [this] { capabilities_.wornOnShow = WornOnShow(); });
    // Putting an item on shows the dressed figure, not the item alone.
    connect(DressItem, &QAbstractButton::clicked, this,
            [this] { capabilities_.history->runUndoable([this] { capabilities_.picking->dressItemAndShow(); }); });
    // Choosing a worn item is not recorded in the history.
    connect(Dressed, &ListBox::Click, this, &Form1::Dressed_Click);
    connect(RemoveItem, &QAbstractButton::clicked, this, undoable(&Form1::RemoveItem_Click));
    connect(RemoveAllItems, &QAbstractButton::clicked, this, undoable(&Form1::RemoveAllItems_Click));
    connect(MoveLayerUp, &QAbstractButton::clicked, this, undoable(&Form1::MoveLayerUp_Click));
    connect(MoveLayerDown, &QAbstractButton::clicked, this, undoable(&Form1::MoveLayerDown_Click));
    connect(MoveUpList, &QAbstractButton::clicked, this, undoable(&Form1::MoveUpList_Click));
    connect(MoveDownList, &QAbstractButton::clicked, this, undoable(&Form1::MoveDownList_Click));
    connect(AddBMPItem, &QAbstractButton::clicked, this, barrier(&Form1::AddBMPItem_Click));
    connect(Harddrive, &DirListBox::Change, this, &Form1::Harddrive_Change);
    connect(SkirtFiles, &ListBox::Click, this, barrier(&Form1::SkirtFiles_Click));
    connect(AutoButton, &PictureBox::Click, this, &Form1::AutoButton_Click);
    connect(PinkButton, &PictureBox::Click, this, &Form1::PinkButton_Click);
    connect(WhiteButton, &PictureBox::Click, this, &Form1::WhiteButton_Click);
    connect(SkirtLeft, &QAbstractButton::clicked, this, undoable(&Form1::SkirtLeft_Click));
    connect(SkirtRight, &QAbstractButton::clicked, this, undoable(&Form1::SkirtRight_Click));
    connect(SkirtUp, &QAbstractButton::clicked, this, undoable(&Form1::SkirtUp_Click));
    connect(SkirtDown, &QAbstractButton::clicked, this, undoable(&Form1::SkirtDown_Click));
    connect(NameSkirt, &TextBox::Change, this, &Form1::NameSkirt_Change);
    connect(AddToWardrobe, &QAbstractButton::clicked, this, barrier(&Form1::AddToWardrobe_Click));
    connect(SaveOutfit, &QAbstractButton::clicked, this, barrier(&Form1::SaveOutfit_Click));
    connect(OutfitList, &ListBox::Click, this, undoable(&Form1::OutfitList_Click));
    // Deleting an outfit runs as a deletion, so afterwards the history holds that deletion as its
    // one step.
    connect(DeleteOutfit, &QAbstractButton::clicked, this, deletion(&Form1::DeleteOutfit_Click));
    // With no outfit chosen there is nothing to delete: the button goes off.
    connect(OutfitList, &QListWidget::itemSelectionChanged, this, [this] {
        // ListIndex below 0 means no outfit is chosen; this only turns the button off, and turning
        // it on is left to the outfit handlers.
        if (OutfitList->ListIndex() < 0)
            DeleteOutfit->setEnabled(false);
    });
    connect(NameOfOutfit, &TextBox::Change, this, &Form1::NameOfOutfit_Change);
    connect(ProjectFileList, &ListBox::Click, this, barrier(&Form1::ProjectFileList_Click));
    connect(GetBodyPic, &ListBox::Click, this, &Form1::GetBodyPic_Click);
    connect(NewProject, &QAbstractButton::clicked, this, barrier(&Form1::NewProject_Click));
    connect(EnterProjectName, &TextBox::Change, this, &Form1::EnterProjectName_Change);
    connect(EnterLadyName, &TextBox::Change, this, &Form1::EnterLadyName_Change);
    connect(CreatProject, &QAbstractButton::clicked, this, barrier(&Form1::CreatProject_Click));
    // Answering yes runs as a deletion, and so does DeleteOutfit. DeleteSkirt and DeleteProject
    // below connect directly, outside any history run.
    connect(SayYes, &QAbstractButton::clicked, this, deletion(&Form1::SayYes_Click));
    connect(SayNo, &QAbstractButton::clicked, this, &Form1::SayNo_Click);
    connect(UpdateItem, &QAbstractButton::clicked, this, barrier(&Form1::UpdateItem_Click));
    connect(ItemRename, &TextBox::Change, this, &Form1::ItemRename_Change);
    connect(DeleteSkirt, &QAbstractButton::clicked, this, &Form1::DeleteSkirt_Click);
    connect(DeleteProject, &QAbstractButton::clicked, this, &Form1::DeleteProject_Click);
    connect(PlaygroundOnOff, &QAbstractButton::clicked, this, barrier(&Form1::PlaygroundOnOff_Click));
    connect(Picture1, &PictureBox::Click, this, undoable(&Form1::Picture1_Click));
    connect(Picture2, &PictureBox::Click, this, undoable(&Form1::Picture2_Click));
    connect(Picture3, &PictureBox::Click, this, undoable(&Form1::Picture3_Click));
    connect(Picture4, &PictureBox::Click, this, undoable(&Form1::Picture4_Click));
    connect(German, &PictureBox::Click, this, &Form1::German_Click);
    connect(English, &PictureBox::Click, this, &Form1::English_Click);
    // Characters the files cannot hold never reach a text box; the user
    // hears and reads that they were left out.
    for (TextBox* box : {NameSkirt, NameOfOutfit, EnterProjectName, EnterLadyName, ItemRename})
        connect(box, &TextBox::CharactersDropped, this, [this] {
            // A beep and a message tell the user that characters were left out of the box.
            Platform::Beep();
            messages_->showMessage(MsgCharactersDropped);
        });
    // Every name box stops at its limit and keeps what came first; a name
    // too long, typed on or pasted, is refused and told.
    const std::pair<TextBox*, int> limits[] = {{NameSkirt, kMaxItemName}, {ItemRename, kMaxItemName},
                                               {NameOfOutfit, kMaxOutfitName}, {EnterProjectName, kMaxProjectName},
                                               {EnterLadyName, kMaxProjectName}};
    for (const auto& [box, limit] : limits) {
        // Each box gets its own limit from the table above: item names 25, outfit names 30,
        // project and figure names 15.
        box->setMaxChars(limit);
        connect(box, &TextBox::TooLong, this, [this, box = box, limit = limit] {
            Platform::Beep();
            // The two item-name boxes have a message of their own; every other box shares one
            // message with a count placeholder.
            if (box == NameSkirt || box == ItemRename) {
                messages_->showMessage(MsgItemNameTooLong);
            } else {
                messages_->showMessage(MsgNameTooLong);
                // The placeholder is replaced after showMessage has set the caption; for
                // EnterProjectName "#COUNT#" becomes "15".
                Warnings->setCaption(Warnings->Caption().replace(QLatin1String("#COUNT#"), QString::number(limit)));
            }
        });
    }
}

#pragma once
#include "window/shell/WindowServices.h"

#include <QImage>

#include <functional>

class Button;
class PictureBox;
class QKeyEvent;
class QMenu;
struct EditorState;

// The import as it will be stored: the preview shows the bare body with
// only the pixels capturing would store, at the current offsets, what the
// wardrobe will paint. While Space is held, or while the figure's menu has
// it on, the figure shows the picture as it is instead, ANDed over the
// body, where key-colour and see-through pixels still tint it.
class StoredView {
public:
    // figure: BodyPic; picture: Clothes, the picture being imported;
    // importPanel: SkirtLeft, shown with the import panel; question: AskMe.
    // state: the offsets of the picture; seeThrough: where the picture was
    // see-through in its file. chosenKeyColour: the key colour the frame
    // names; preview: paints the import preview again.
    struct Controls {
        PictureBox* figure;
        PictureBox* picture;
        Button* importPanel;
        PictureBox* question;
    };
    StoredView(const Controls& controls, const EditorState& state, const QImage& seeThrough,
               std::function<int()> chosenKeyColour, std::function<void()> preview,
               WindowServices::Messages& messages);

    // Only while a picture waits in the import panel and no question holds
    // the window.
    bool canShowAsStored() const;
    bool showsAsStored() const;
    // The view as it is switched on or off, from the figure's menu.
    void showPictureAsItIsClick();
    // Each import starts with the view of what will be stored.
    void startImport();
    // What capturing stores: the piece of the picture Clothes shows, and
    // the key colour it leaves out.
    QImage pictureToStore() const;
    int keyColourToStore() const;
    // The figure as the ANDed preview shows it, without painting it.
    QImage andPreviewFigure() const;
    // Over the bare body, each pixel the record will hold.
    void paintAsStored();

    // The entry of the figure's menu that switches the view.
    void addMenuEntry(QMenu& menu);
    // Space held shows the picture as it is; returns whether the key was
    // used.
    bool keyEvent(const QKeyEvent* key);
    // Space let go while another window had the keys never comes back.
    void windowDeactivated();

private:
    // Off: as stored; WhileSpace: the picture as it is, ANDed over the
    // body, until Space is let go; Toggled: as it is, switched on from the
    // figure's menu.
    enum class PictureView { Off, WhileSpace, Toggled };
    void setPictureView(PictureView view);

    Controls controls_;
    const EditorState& state_;
    const QImage& seeThrough_;
    std::function<int()> chosenKeyColour_;
    std::function<void()> preview_;
    WindowServices::Messages& messages_;
    // Whether the import preview shows the picture as it is rather than as
    // it will be stored.
    PictureView pictureView_ = PictureView::Off;
};

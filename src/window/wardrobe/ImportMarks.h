#pragma once
#include <QImage>
#include <QString>

class Frame;
class Label;
class MessageLine;
class PictureBox;
struct EditorState;

// What the import panel marks on the picture being imported, beyond the
// window's design: the chosen key-colour button ringed, pixels of the key
// colour that storing would leave out of the item hatched and counted in
// the message line, and a picture larger than what is stored told.
class ImportMarks {
public:
    // The controls the marks show on, by their names in the window.
    struct Controls {
        PictureBox* Clothes;
        Frame* TransColorInfo;
        PictureBox* PinkButton;
        PictureBox* WhiteButton;
        PictureBox* AutoButton;
        Label* Warnings;
    };

    ImportMarks(const Controls& controls, const EditorState& state, MessageLine& messages);

    // The picture chosen for the import: where it was see-through in its
    // file (alpha below 128), null for a picture without an alpha channel.
    void pictureChosen(const QImage& seeThrough);
    // No picture is left to import.
    void pictureDropped();
    const QImage& seeThrough() const { return seeThrough_; }

    // The chosen key button stands out with a dark ring, also on a frame
    // of its own colour.
    void markChosenKeyButton();
    // Hatches and counts the enclosed key-colour pixels of Clothes with the
    // key colour now chosen, or takes its own message away when there are
    // none.
    void markEnclosedKeyPixels();

private:
    bool pictureIsCut() const;

    Controls c_;
    const EditorState& State;
    MessageLine& messages_;
    QImage seeThrough_;
    // The message markEnclosedKeyPixels last put in Warnings, so that it
    // takes away its own message only.
    QString enclosedKeyWarning_;
};

#pragma once
#include <QImage>
#include <QLabel>
#include <QString>

// A tooltip that shows a picture above its caption: the look of an item or
// an outfit while the pointer rests on its entry. It goes as a tooltip
// goes: when the pointer leaves, clicks or moves on to another entry.
class PictureTip : public QLabel {
    Q_OBJECT
public:
    explicit PictureTip(QWidget* parent = nullptr);

    // Shows picture and caption beside the pointer at globalPos; key names
    // what is shown, so that resting on the same entry shows it once.
    void showTip(const QPoint& globalPos, const QImage& picture, const QString& caption, const QString& key);
    void hideTip();
    // Makes the tip's window ahead of its first showing, which then only
    // shows it.
    void prepare() { create(); }
    const QString& key() const { return key_; }
    const QImage& picture() const { return picture_; }

private:
    QString key_;
    QImage picture_;
};

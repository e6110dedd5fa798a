#pragma once
#include <QList>
#include <QPair>

#include <functional>

class PictureBox;
class QShortcut;
class QWidget;

// The window held while the question box waits for an answer: nothing
// behind it can act, and Escape answers no.
class QuestionHold {
public:
    // window: where Escape acts. box: the question box. controls: every
    // control of the window; those in staysOn are never held. answerNo:
    // what Escape does while the window is held.
    QuestionHold(QWidget* window, PictureBox* box, QList<QWidget*> controls, QList<QWidget*> staysOn,
                 const std::function<void()>& answerNo);

    void hold();
    void release();
    // A mode button drops an open question: the box goes and the window
    // is as it was before the question.
    void drop();

private:
    PictureBox* box_;
    QList<QWidget*> controls_;
    QList<QWidget*> staysOn_;
    // While the question box is open: each control it turned off, with its
    // own Enabled flag from before, to give back when it closes.
    QList<QPair<QWidget*, bool>> held_;
    // Escape answers no, only while the question is open.
    QShortcut* escapeAnswersNo_;
};

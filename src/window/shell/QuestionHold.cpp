// While the question box waits for the answer, nothing behind it can act.
#include "window/shell/QuestionHold.h"

#include "window/controls/Controls.h"
#include "window/controls/PictureBox.h"

#include <QShortcut>

namespace {

// Labels and frames take no input; they stay as they are.
bool takesInput(const QWidget* control)
{
    return !qobject_cast<const Label*>(control) && !qobject_cast<const Frame*>(control);
}

}  // namespace

// Escape answers the question box no, as its button does; it is on only
// while the question is open, and nothing else uses the key.
QuestionHold::QuestionHold(QWidget* window, PictureBox* box, QList<QWidget*> controls, QList<QWidget*> staysOn,
                           const std::function<void()>& answerNo)
    : box_(box), controls_(std::move(controls)), staysOn_(std::move(staysOn)),
      escapeAnswersNo_(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    escapeAnswersNo_->setEnabled(false);
    QObject::connect(escapeAnswersNo_, &QShortcut::activated, window, answerNo);
}

// Every control that takes input goes off, except those that stay on. The
// figure goes off too: neither a drag nor its menu acts behind the
// question.
void QuestionHold::hold()
{
    if (!held_.isEmpty())
        return;  // already held: the flags kept are the ones from before
    for (QWidget* control : std::as_const(controls_)) {
        if (staysOn_.contains(control) || !takesInput(control))
            continue;
        held_.append({control, !control->testAttribute(Qt::WA_ForceDisabled)});
        control->setEnabled(false);
    }
    escapeAnswersNo_->setEnabled(true);
}

// Each control gets its own Enabled flag back; what the answer itself
// turns on or off comes after.
void QuestionHold::release()
{
    for (const auto& [control, enabled] : std::as_const(held_))
        control->setEnabled(enabled);
    held_.clear();
    escapeAnswersNo_->setEnabled(false);
}

void QuestionHold::drop()
{
    release();
    box_->setVisible(false);
}

#include "window/access/AccessibleFactory.h"

#include "window/access/ListAccessible.h"
#include "window/controls/ListBoxes.h"
#include "window/controls/PictureBox.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QHash>
#include <QVariant>

#include <functional>

namespace {

constexpr char kHidden[] = "tavolinHiddenFromReaders";
constexpr char kRole[] = "tavolinReaderRole";

// The children a screen reader meets: the widget's own child widgets, less
// the windows among them (menus, tooltips) and the copies left out.
QList<QWidget*> readerChildren(const QWidget* widget)
{
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !Access::hiddenFromReaders(child))
            children.append(child);
    }
    return children;
}

// A widget whose tree leaves out the copies among its children.
class ContainerAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(readerChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = readerChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        return int(readerChildren(widget()).indexOf(child->object()));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QList<QWidget*> children = readerChildren(widget());
        for (QWidget* child : children) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
            if (face && child->isVisible() && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }
};

// The picture buttons that stand for a choice that stays, and whether each
// is chosen now.
QHash<const QObject*, std::function<bool()>>& toggles()
{
    static QHash<const QObject*, std::function<bool()>> all;
    return all;
}

// A picture box with a click handler is a button the reader can press, as
// the mouse presses it; one without is a picture (the figure, the preview)
// or, holding controls, the box around them.
class PictureBoxAccessible : public ContainerAccessible {
public:
    explicit PictureBoxAccessible(PictureBox* box) : ContainerAccessible(box, QAccessible::Graphic) {}

    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }

    QAccessible::Role role() const override
    {
        const QVariant role = box()->property(kRole);
        if (role.isValid())
            return QAccessible::Role(role.toInt());
        // Qt's bridge has no toggle-button role: a toggle is read as a
        // check box, whose checked state a reader speaks.
        if (toggles().contains(box()))
            return QAccessible::CheckBox;
        return box()->hasClickHandler() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = ContainerAccessible::state();
        if (box()->hasClickHandler())
            state.focusable = true;
        if (const auto checked = toggles().constFind(box()); checked != toggles().cend()) {
            state.checkable = true;
            state.checked = checked.value()();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        if (!box()->hasClickHandler() || !box()->isEnabled())
            return ContainerAccessible::actionNames();
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override
    {
        if (!box()->isEnabled() || !box()->isVisible())
            return;
        if (name == pressAction() && box()->hasClickHandler())
            emit box()->Click();
        else
            ContainerAccessible::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return name == pressAction() ? QStringList{QStringLiteral("Space")}
                                     : ContainerAccessible::keyBindingsForAction(name);
    }
};

// An option button whose every action clicks it: Qt's own toggles the
// option without the click that its handler follows, so that choosing the
// nudge step through the bus would choose no step.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QAbstractButton* option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAbstractButton* option() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        if (!option()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() || name == pressAction()) {
            if (option()->isEnabled() && option()->isVisible())
                option()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A control of another kind read in a role of its own (the message line).
// A label of that kind with nothing to say is not there for a reader: the
// empty message line is no line of its own when the window is reviewed.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (label && label->text().trimmed().isEmpty())
            state.invisible = true;
        return state;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("PictureBox"))
        return new PictureBoxAccessible(static_cast<PictureBox*>(widget));
    if (className == QLatin1String("ListBox") || className == QLatin1String("FileListBox") ||
        className == QLatin1String("DirListBox"))
        return new ListAccessible(static_cast<QListWidget*>(widget));
    if (className == QLatin1String("OptionButton"))
        return new OptionAccessible(static_cast<QAbstractButton*>(widget));
    if (className == QLatin1String("Form1"))
        return new ContainerAccessible(widget, QAccessible::Window);
    const QVariant role = widget->property(kRole);
    if (role.isValid() && className == QLatin1String(widget->metaObject()->className()))
        return new RoleAccessible(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

}  // namespace

namespace Access {

void installFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void makeToggle(QWidget* control, std::function<bool()> checked)
{
    toggles().insert(control, std::move(checked));
    QObject::connect(control, &QObject::destroyed, [control] { toggles().remove(control); });
}

void tellToggled(QWidget* control)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent told(control, changed);
    QAccessible::updateAccessibility(&told);
}

void hideFromReaders(QWidget* control) { control->setProperty(kHidden, true); }

bool hiddenFromReaders(const QObject* control) { return control->property(kHidden).toBool(); }

void setReaderRole(QWidget* control, QAccessible::Role role)
{
    control->setProperty(kRole, int(role));
    // An interface made before (a caption set while the window was built
    // tells the bus) goes, so that the next one is made in the new role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control))
        if (made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace Access

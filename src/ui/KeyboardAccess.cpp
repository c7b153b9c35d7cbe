#include "ui/KeyboardAccess.h"

#include "ui/FocusRing.h"
#include "ui/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>

#include <functional>
#include <vector>

namespace {

struct Caption {
    std::function<QString()> get;
    std::function<void(const QString &)> set;
};

void apply(const std::vector<Caption> &captions)
{
    QStringList texts;
    for (const Caption &c : captions)
        texts.append(c.get());
    const QStringList marked = withMnemonics(texts);
    for (size_t i = 0; i < captions.size(); ++i) {
        if (marked[qsizetype(i)] != texts[qsizetype(i)])
            captions[i].set(marked[qsizetype(i)]);
    }
}

} // namespace

void prepareKeyboardAccess(QWidget *window)
{
    // Qt clears the "focus came from the keyboard" mark when the window is shown or
    // activated and on mouse focus; styles draw the frame only while it is set.
    const auto mark = [window] { window->setAttribute(Qt::WA_KeyboardFocusChange); };
    mark();
    QObject::connect(qApp, &QApplication::focusChanged, window, [window, mark](QWidget *, QWidget *now) {
        if (now && now->window() == window)
            mark();
    });
    showFocusRing(window);
    assignMnemonics(window);
    // A bracketed letter makes a caption longer: the window grows to fit it now.
    if (QLayout *layout = window->layout())
        layout->activate();
}

void assignMnemonics(QWidget *window)
{
    std::vector<Caption> captions;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Buttons that cannot take the focus (a popup's close cross) are reached otherwise.
            if (button->focusPolicy() == Qt::NoFocus || button->text().isEmpty())
                continue;
            captions.push_back({[button] { return button->text(); }, [button](const QString &t) { button->setText(t); }});
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->buddy() || label->textFormat() == Qt::RichText)
                continue;
            captions.push_back({[label] { return label->text(); }, [label](const QString &t) { label->setText(t); }});
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (!group->isCheckable())
                continue;
            captions.push_back({[group] { return group->title(); }, [group](const QString &t) { group->setTitle(t); }});
        }
    }
    apply(captions);
}

void assignMnemonics(QMenu *menu)
{
    std::vector<Caption> captions;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        captions.push_back({[action] { return action->text(); }, [action](const QString &t) { action->setText(t); }});
        if (QMenu *sub = action->menu())
            assignMnemonics(sub);
    }
    apply(captions);
}

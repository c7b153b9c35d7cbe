#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Message and question boxes that return at once: they block only the window they
// stand over (none when parent is null), so the alert and the tray menu stay usable,
// and nothing waits for them in a nested event loop.

// The answer to a Yes/No question; runs later, on this thread, and only while the
// window that asked still exists.
using ConfirmAnswer = std::function<void(bool yes)>;
// How a dialog asks a Yes/No question; tests answer it at once.
using ConfirmPrompt = std::function<void(QWidget *parent, const QString &question, ConfirmAnswer answer)>;

// Shows the box and returns; `closed` runs once it has been closed, if given.
QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                         std::function<void()> closed = {});

// Yes and No with the question icon, Yes the default; `answer` gets true only for Yes.
QMessageBox *openQuestion(QWidget *parent, const QString &title, const QString &question, ConfirmAnswer answer);

#pragma once

#include "ui/OpenMessages.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

// The desktop's own question box and pickers, as the program wires them; tests put
// answers of their own in their place.
namespace DesktopDialogs {

// Yes and No with the question icon; returns at once, the answer comes later.
void confirm(QWidget *parent, const QString &question, ConfirmAnswer answer);
// A WAV or MP3 file, the type listed as filterName; nothing when cancelled.
std::optional<QString> pickSoundFile(QWidget *parent, const QString &filterName);
// Nothing when cancelled.
std::optional<QColor> pickColor(QWidget *parent, const QColor &initial);

} // namespace DesktopDialogs

#pragma once

#include <QColor>
#include <initializer_list>

class QLabel;
class QWidget;

// How the status window's parts look: black panels, the maroon strip between the
// rows, the light-yellow captions, and the colour that tells the engine's state.
namespace StatusLook {

inline const QColor StripMaroon(128, 0, 0);

// A plain panel filled with color.
QWidget *makePanel(QWidget *parent, const QColor &color);
// A caption in a row: bold Tahoma of pixelSize, grey on light yellow, centred.
QLabel *makeCaption(QWidget *row, int pixelSize);
// Light yellow while the engine runs, red while it is paused, on every part given.
void showEngineState(std::initializer_list<QWidget *> parts, bool enabled);

} // namespace StatusLook

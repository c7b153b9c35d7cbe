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
// The parts' background while the engine runs, and while it is paused.
QColor background(bool enabled);
// The caption's text on that background: dark grey while it runs, black while
// paused, both readable at more than 4.5:1.
QColor captionText(bool enabled);
// The contrast of two colours as the accessibility guidelines measure it, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// A caption in a row: bold Tahoma of pixelSize, dark grey on light yellow, centred.
QLabel *makeCaption(QWidget *row, int pixelSize);
// Light yellow while the engine runs, red while it is paused, on every part given;
// captions among them take the text colour that reads on it.
void showEngineState(std::initializer_list<QWidget *> parts, bool enabled);

} // namespace StatusLook

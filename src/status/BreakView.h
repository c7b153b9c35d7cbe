#pragma once

struct BreakSnapshot;
class TForm2;

// The status window's part of where breaks stand: it makes its own texts and colours.

// The two LED labels after a tick: "Next Rest" always, "Idle Time" when the user shows it.
void showBreakCounts(TForm2 &window, const BreakSnapshot &breaks, bool showIdleTime);
// The window's colours for breaks on and off.
void showBreakLook(TForm2 &window, const BreakSnapshot &breaks);

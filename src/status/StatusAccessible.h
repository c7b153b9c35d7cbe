#pragma once

class QObject;

// What a screen reader reads from the status window: each LED label by its caption and
// its current text ("Next Rest: 019:58"), the window by where breaks stand. Both are read
// on query, so the once-a-second count sends no events; the window announces itself only
// when told to (a change of state).
//
// Installs the factory once; Qt asks it only while assistive technology is listening.
void installStatusAccessibility();

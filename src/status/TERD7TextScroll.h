#pragma once

#include <QString>

// One marquee step: MoveLeft drops (or, with loop, rotates to the end) the first
// character; MoveRight rotates the last character to the front or, without loop,
// pushes a blank in at the front and keeps the length.
QString MovedLeft(const QString &text, bool loop);
QString MovedRight(const QString &text, bool loop);

// The text padded on the right with blanks to at least `width` characters.
QString paddedToWidth(const QString &text, int width);

#pragma once
// The screen's mouse pointer, set the old way: a setter, not a stack. set(11) shows the hourglass
// however often it was set before, and one set(0) brings the normal pointer back.

#include <QCursor>

class ScreenCursor final {
public:
    /// Shows the pointer of an old pointer number everywhere; 0 restores the normal pointers.
    static void set(int pointer);
    /// The number last set (0 when the normal pointers show).
    static int current();
    /// The Qt cursor of an old pointer number: 0 default (arrow), 1 arrow, 2 cross, 3 I-beam,
    /// 5 and 15 four-headed move, 6 NE-SW, 7 N-S, 8 NW-SE, 9 W-E, 10 up arrow, 11 hourglass,
    /// 12 no drop, 13 arrow and hourglass, 14 arrow and question mark; others the arrow.
    static QCursor cursorFor(int pointer);
};

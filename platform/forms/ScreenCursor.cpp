/*
 * Reduces Qt's stack of override cursors to a single value: set() empties the stack, remembers the
 * number and pushes at most one cursor.
 */
#include "ScreenCursor.h"

#include <QGuiApplication>

namespace {
int g_current = 0;
}

void ScreenCursor::set(int pointer) {
    // This also removes overrides pushed by other code.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    g_current = pointer;
    // For 0 nothing is pushed, so widgets show their own cursors again; an arrow override would
    // hide those.
    if (pointer != 0)
        QGuiApplication::setOverrideCursor(cursorFor(pointer));
}

int ScreenCursor::current() {
    return g_current;
}

QCursor ScreenCursor::cursorFor(int pointer) {
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

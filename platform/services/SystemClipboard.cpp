/*
 * Forwards each operation to the Qt application's clipboard, looked up afresh on every call.
 * Without one, writes are dropped silently and rawText() returns a null string, which callers
 * cannot tell from a clipboard holding no text.
 */
#include "platform/services/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemClipboard::setText(const QString& text) {
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setText(text, QClipboard::Clipboard);
}

void SystemClipboard::setImage(const QImage& image) {
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setImage(image, QClipboard::Clipboard);
}

void SystemClipboard::clear() {
    if (QClipboard* board = QGuiApplication::clipboard())
        board->clear(QClipboard::Clipboard);
}

QString SystemClipboard::rawText() {
    QClipboard* board = QGuiApplication::clipboard();
    return board ? board->text(QClipboard::Clipboard) : QString();
}

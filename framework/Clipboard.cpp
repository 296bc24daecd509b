/*
 * Forwards each call to Qt's application-wide clipboard and keeps no copy, so a QGuiApplication
 * must exist first.
 */
#include "framework/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace framework {

bool Clipboard::TextAvailable() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Qt may hand back null here; that counts as no text.
    return data && data->hasText();
}

QString Clipboard::Text() const { return QGuiApplication::clipboard()->text(); }

void Clipboard::SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace framework

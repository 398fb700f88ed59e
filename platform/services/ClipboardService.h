#pragma once
// The clipboard as the wizard uses it: Unicode text both ways and a picture. One injectable
// instance; the default is the desktop's clipboard.

#include <QImage>
#include <QString>
#include <memory>

class ClipboardService {
public:
    virtual ~ClipboardService() = default;

    /// The clipboard's text with every line break as CR LF (other programs on this desktop put
    /// bare LF, the readers split at CR LF); "" when it holds no text.
    QString text() { return toCrLf(rawText()); }
    /// The clipboard's text with its line breaks as they came (for a reader that lets the user
    /// choose the break); "" when it holds none.
    QString textAsItStands() { return rawText(); }
    /// Puts `text` on the clipboard unchanged, replacing what was there.
    virtual void setText(const QString& text) = 0;
    /// Puts a picture on the clipboard, replacing what was there.
    virtual void setImage(const QImage& image) = 0;
    /// Empties the clipboard.
    virtual void clear() = 0;

    /// Turns every bare LF and every lone CR into CR LF; CR LF pairs stay as they are.
    static QString toCrLf(const QString& text);

    /// The service in use: the installed one, else the desktop's clipboard.
    static ClipboardService& instance();
    /// Installs a service; nullptr returns to the desktop's clipboard.
    static void setInstance(std::unique_ptr<ClipboardService> service);

protected:
    /// The clipboard's text as it stands.
    virtual QString rawText() = 0;
};

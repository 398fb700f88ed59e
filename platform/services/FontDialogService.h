#pragma once
// The font dialog, which also picks the text colour: family, size in points, bold, italic,
// underline and colour in, the same out. Strikethrough is not part of it. Cancel gives nullopt.
// Injectable: tests install a scripted version.

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

struct FontChoice {
    QString family;
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = QColor(Qt::black);
    bool operator==(const FontChoice&) const = default;
};

class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    /// Shows the dialog modally on `initial`; the choice, or nullopt when the user cancelled.
    virtual std::optional<FontChoice> pickFont(const FontChoice& initial) = 0;

    static FontDialogService& instance();
    /// Installs a service; nullptr restores the Qt dialog.
    static void setInstance(std::unique_ptr<FontDialogService> service);
    /// The Qt version: a font chooser with a colour swatch (which opens the colour service).
    static std::unique_ptr<FontDialogService> createQtService();
};

#pragma once
// The colour dialog. Cancel gives nullopt (the old cancel error), so callers keep their restore
// paths. Injectable: tests install a scripted version.

#include <QColor>
#include <memory>
#include <optional>

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    /// Shows the colour dialog modally. With openOnInitial it opens on `initial`, else on black.
    /// The chosen colour, or nullopt when the user cancelled.
    virtual std::optional<QColor> pickColor(const QColor& initial, bool openOnInitial) = 0;

    static ColorDialogService& instance();
    /// Installs a service; nullptr restores the Qt colour dialog.
    static void setInstance(std::unique_ptr<ColorDialogService> service);
    static std::unique_ptr<ColorDialogService> createQtService();
};

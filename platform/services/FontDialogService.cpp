/*
 * Asks for a font and a text colour in one modal dialog. The constructor loads the initial choice
 * into an embedded Qt font chooser and a swatch button, and choice() reads both back after OK. The
 * colour lives in m_color alone, because the chooser knows nothing of it. Clicking the swatch goes
 * through ColorDialogService, so a service installed there is used here too.
 */
#include "FontDialogService.h"

#include "platform/services/ColorDialogService.h"
#include "platform/vb/ServiceSlot.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// QFontDialog has no colour; this dialog holds its chooser (without buttons) and a colour swatch.
class FontColorDialog final : public QDialog {
public:
    explicit FontColorDialog(const FontChoice& initial, QWidget* parent) : QDialog(parent), m_color(initial.color) {
        setObjectName(QStringLiteral("fontColorDialog"));
        setWindowTitle(QStringLiteral("Font"));
        m_chooser = new QFontDialog(this);
        m_chooser->setObjectName(QStringLiteral("fontChooser"));
        // The outer button box decides the result, so the chooser shows no buttons of its own; a
        // native dialog could not be laid out inside this one.
        m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        // A QFontDialog is a window by default; this flag turns it into a plain child that the
        // layout can hold.
        m_chooser->setWindowFlags(Qt::Widget);
        QFont font(initial.family);
        // The fractional setter keeps a size such as 8.25, which the integer one would cut to 8.
        // Qt ignores a size of zero or less.
        font.setPointSizeF(initial.points);
        font.setBold(initial.bold);
        font.setItalic(initial.italic);
        font.setUnderline(initial.underline);
        m_chooser->setCurrentFont(font);

        auto* colorLabel = new QLabel(QStringLiteral("Colour:"), this);
        colorLabel->setTextFormat(Qt::PlainText);
        m_swatch = new QPushButton(this);
        m_swatch->setObjectName(QStringLiteral("colorSwatch"));
        // Push buttons in a dialog are auto-default: with the focus here, Enter would open the
        // colour dialog instead of pressing OK.
        m_swatch->setAutoDefault(false);
        m_swatch->setFixedSize(48, 22);
        connect(m_swatch, &QPushButton::clicked, this, [this] {
            // Cancelling the colour dialog gives nullopt, which leaves the colour and the swatch
            // as they were.
            if (const std::optional<QColor> chosen = ColorDialogService::instance().pickColor(m_color, true)) {
                m_color = *chosen;
                paintSwatch();
            }
        });
        paintSwatch();

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->setObjectName(QStringLiteral("buttons"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(colorLabel);
        colorRow->addWidget(m_swatch);
        colorRow->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_chooser);
        layout->addLayout(colorRow);
        layout->addWidget(buttons);
    }

    // Starts from a fresh FontChoice and copies just the fields it has, so a strikeout set in the
    // chooser is dropped.
    FontChoice choice() const {
        const QFont font = m_chooser->currentFont();
        FontChoice result;
        result.family = font.family();
        result.points = font.pointSizeF();
        result.bold = font.bold();
        result.italic = font.italic();
        result.underline = font.underline();
        result.color = m_color;
        return result;
    }

private:
    void paintSwatch() {
        // name() gives the #rrggbb form, for example #ff0000 for red; transparency is not shown,
        // though m_color keeps it.
        m_swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(m_color.name()));
    }

    QFontDialog* m_chooser;
    QPushButton* m_swatch;
    QColor m_color;
};

class QtFontDialogService final : public FontDialogService {
public:
    std::optional<FontChoice> pickFont(const FontChoice& initial) override {
        FontColorDialog dialog(initial, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The choice is returned by value, since the dialog and its chooser end with this call.
        return dialog.choice();
    }
};

// The service in use: the installed one, else the Qt version made on first use.
using Slot = vb::ServiceSlot<FontDialogService, QtFontDialogService>;

} // namespace

FontDialogService& FontDialogService::instance() {
    return Slot::instance();
}

void FontDialogService::setInstance(std::unique_ptr<FontDialogService> service) {
    Slot::setInstance(std::move(service));
}

std::unique_ptr<FontDialogService> FontDialogService::createQtService() {
    return std::make_unique<QtFontDialogService>();
}

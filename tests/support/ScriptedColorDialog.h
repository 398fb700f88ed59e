#pragma once
// The test colour dialog: choices from a script (nullopt = Cancel), records every opening. An
// unscripted opening fails the running test and cancels.

#include "platform/services/ColorDialogService.h"

#include <QList>

class ScriptedColorDialog final : public ColorDialogService {
public:
    struct Opening {
        QColor initial;
        bool openOnInitial = false;
    };

    std::optional<QColor> pickColor(const QColor& initial, bool openOnInitial) override;

    void answerNext(std::optional<QColor> answer) { m_script.append(answer); }
    const QList<Opening>& openings() const { return m_openings; }
    int pending() const { return int(m_script.size()); }

private:
    QList<std::optional<QColor>> m_script;
    QList<Opening> m_openings;
};

#pragma once
// The test font dialog: choices from a script (nullopt = Cancel), records what each opening was
// given. An unscripted opening fails the running test and cancels.

#include "platform/services/FontDialogService.h"

#include <QList>

class ScriptedFontDialog final : public FontDialogService {
public:
    std::optional<FontChoice> pickFont(const FontChoice& initial) override;

    void answerNext(std::optional<FontChoice> answer) { m_script.append(answer); }
    const QList<FontChoice>& openings() const { return m_openings; }
    int pending() const { return int(m_script.size()); }

private:
    QList<std::optional<FontChoice>> m_script;
    QList<FontChoice> m_openings;
};

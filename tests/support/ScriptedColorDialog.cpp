/*
 * Each opening is recorded before the script is looked at, so an unscripted one still appears in
 * openings().
 */
#include "ScriptedColorDialog.h"

#include <gtest/gtest.h>

std::optional<QColor> ScriptedColorDialog::pickColor(const QColor& initial, bool openOnInitial) {
    m_openings.append({initial, openOnInitial});
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "unscripted colour dialog";
        return std::nullopt;
    }
    return m_script.takeFirst();
}

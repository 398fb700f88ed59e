/*
 * The opening is logged first; answers then leave the script oldest first, one for each call.
 */
#include "ScriptedFontDialog.h"

#include <gtest/gtest.h>

std::optional<FontChoice> ScriptedFontDialog::pickFont(const FontChoice& initial) {
    m_openings.append(initial);
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "unscripted font dialog";
        return std::nullopt;
    }
    return m_script.takeFirst();
}

#pragma once
// Records the help pages asked for; shows nothing.

#include "platform/services/IHelpViewer.h"

#include <QStringList>

class RecordingHelpViewer final : public IHelpViewer {
public:
    void showHelp(const QString& path) override { m_paths.append(path); }
    const QStringList& paths() const { return m_paths; }
    void clear() { m_paths.clear(); }

private:
    QStringList m_paths;
};

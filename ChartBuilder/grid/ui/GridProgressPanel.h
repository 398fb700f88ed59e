#pragma once
// The grid's progress panel (frame1) for a paste or an import: a caption and a bar, centred over
// the grid while a long command runs.

#include <QFrame>

class QLabel;
class QProgressBar;

class GridProgressPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridProgressPanel)
public:
    explicit GridProgressPanel(QWidget* grid);
    /// Shows the panel with `text` and the bar at `percent` (100 at most).
    void showProgress(const QString& text, int percent);
    QString text() const;
    int percent() const;

private:
    QLabel* lblProcessing = nullptr;
    QProgressBar* Progress = nullptr;
};

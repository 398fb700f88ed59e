#pragma once
// The grid's progress panel (frame1) for a paste or an import: a caption, a bar and a Cancel
// button, centred over the grid while a long command runs.

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

class GridProgressPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridProgressPanel)
public:
    explicit GridProgressPanel(QWidget* grid);
    /// Shows the panel with `text` and the bar at `percent` (100 at most).
    void showProgress(const QString& text, int percent);
    QString text() const;
    int percent() const;

signals:
    /// The user asked to stop the command with the Cancel button.
    void cancelRequested();

private:
    QLabel* lblProcessing = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* cmdStop = nullptr;
};

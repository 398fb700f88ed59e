#pragma once
// The chart-type screen's thumbnail list. A key that moves the current thumbnail (an arrow, Home,
// End, Page Up or Down, a letter of its caption) chooses it as a click does; a thumbnail made
// current by code chooses nothing.

#include <QListWidget>

#include <functional>

class ThumbnailList final : public QListWidget {
public:
    explicit ThumbnailList(QWidget* parent = nullptr) : QListWidget(parent) {}

    /// Runs after a key has made another thumbnail current.
    void setChosenByKey(std::function<void()> chosen) { m_chosenByKey = std::move(chosen); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_chosenByKey;
};

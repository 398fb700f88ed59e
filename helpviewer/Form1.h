#pragma once
// The viewer's window: "vurlo help", 12960 x 7380 twips, centred when it is made, a banner along
// the top and the page view below it.

#include <QLabel>
#include <QWidget>
#include <array>

class HelpBrowser;

class Form1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int WidthTwips = 12960;
    static constexpr int HeightTwips = 7380;
    static constexpr int GapBelowBannerTwips = 100;

    explicit Form1(const QString& helpFolder);

    HelpBrowser* WB = nullptr;
    /// A line above the page ("" hides it): why the page shown is not the one asked for.
    void showNotice(const QString& text);
    QLabel* lblNotice = nullptr;
    /// Picture1[1] is the visible banner; Picture1[0] sits in the hidden bar.
    std::array<QLabel*, 2> Picture1{};
    QLabel* picTOPBAR = nullptr;
    QLabel* backgroundIMG = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
};

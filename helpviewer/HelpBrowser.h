#pragma once
// The page view. It runs no scripts and fetches nothing from the network; every page, picture or
// style sheet it loads must be a file inside the Help folder. Clicked links: pages of the folder
// are followed, http and https go to the URL opener, anything else is ignored.
// Nothing outside the Help folder is read, by any of these routes.

#include <QImage>
#include <QTextBrowser>
#include <functional>

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    HelpBrowser(QString helpFolder, QWidget* parent = nullptr);

    /// Shows the page of an already checked URL (HelpLocation).
    void navigate(const QUrl& page);

    /// A file of the Help folder (links leading out of it count as outside); anything else loads
    /// as an empty resource. A picture always comes back decoded: the file's, or a small sign of a
    /// missing picture when the file is refused or is no picture.
    QVariant loadResource(int type, const QUrl& name) override;

    /// Test hook: where web links go (the desktop's browser by default).
    static void setUrlOpener(UrlOpener opener);

private:
    QVariant loadFromFolder(int type, const QUrl& name);
    static QImage missingPicture();
    void followLink(const QUrl& link);

    QString m_helpFolder;
};

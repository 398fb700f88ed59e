#pragma once
// Which help pages the viewer opens: an existing regular ".html" file (any case) whose real path,
// after ".." and links are resolved, lies inside the Help folder, optionally followed by "#" and an
// anchor of [A-Za-z0-9_.-]. Nothing else: no URLs, no relative paths, no other files.

#include <QString>
#include <QUrl>
#include <optional>

class HelpLocation {
public:
    /// The page's file URL with its anchor as fragment, or nothing with the reason in `why`.
    static std::optional<QUrl> resolve(const QString& helpFolder, const QString& fileToOpen, QString* why = nullptr);
    /// The real path of `path` when it is an existing file inside the Help folder; "" otherwise.
    static QString insideFolder(const QString& helpFolder, const QString& path);
};

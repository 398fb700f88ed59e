#pragma once
// Which help pages the viewer opens: an existing regular ".html" file (any case) whose real path,
// after ".." and links are resolved, lies inside the Help folder, optionally followed by "#" and an
// anchor of [A-Za-z0-9_.-]. Nothing else: no URLs, no relative paths, no other files. A page of the
// folder that does not exist (a topic without a page) gives the folder's contents page instead.

#include <QString>
#include <QUrl>
#include <optional>

class HelpLocation {
public:
    /// The page's file URL with its anchor as fragment, or nothing with the reason in `why`.
    static std::optional<QUrl> resolve(const QString& helpFolder, const QString& fileToOpen, QString* why = nullptr);
    /// The contents page's name in the Help folder.
    static constexpr const char* kContentsPage = "index.html";
    /// For a request of a ".html" page directly in the Help folder that does not exist: the
    /// contents page's file URL (when it exists), with the asked page's name without ".html" in
    /// `missingTopic`. Nothing for any other request.
    static std::optional<QUrl> contentsInstead(const QString& helpFolder, const QString& fileToOpen,
                                               QString* missingTopic = nullptr);
    /// The real path of `path` when it is an existing file inside the Help folder; "" otherwise.
    static QString insideFolder(const QString& helpFolder, const QString& path);
};

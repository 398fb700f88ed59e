#pragma once
// The user's name and e-mail address for the bug report, read only, from "vurlo/UserInfo.ini"
// (section "UserInfo", keys "username" and "email") in the user's configuration folder, else in
// the system's. Nothing here ever writes the file.

#include <QString>

class UserInfo {
public:
    /// "<user config folder>/vurlo/UserInfo.ini".
    static QString filePath();
    /// The value `valueName` ("username", "email"; ignoring case) of the user's file, else of the
    /// first system file that holds it; "" when none does. Read afresh at every call.
    static QString read(const QString& valueName);
};

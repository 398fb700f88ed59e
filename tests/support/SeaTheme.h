#pragma once
// A theme file in the library's theme folder, so that the theme box lists "Sea" beside its own
// entries: its 2D charts get bgcolor "AA0000", its 3D ones "BB0000".

#include "common/mReg_Handler.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

/// Writes the theme file and reads the theme folder again; false when the file cannot be written.
inline bool writeSeaTheme() {
    const QString folder = Paths::libraryFolder() + QStringLiteral("/Themes");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/sea.xml"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<theme name='Sea'><common><chart2d><chart bgcolor='AA0000'/></chart2d>"
               "<chart3d><chart bgcolor='BB0000'/></chart3d></common><chartwise/></theme>");
    file.close();
    mReg_Handler::InitAppPaths();
    return true;
}

/// The test fixture `Base` with the theme file written before each test, and the theme folder read
/// again after it.
template <typename Base> class WithSeaTheme : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(writeSeaTheme());
    }
    void TearDown() override {
        Base::TearDown();
        mReg_Handler::InitAppPaths();
    }
};

/*
 * Checks MapWindowsPath, which turns a path on a Windows drive letter into a path under a folder
 * chosen for that letter from the environment. Each table row sets DRIVE_C and XDG_DATA_HOME
 * through an EnvironmentGuard, which puts the variables back when the test ends. The rows expect
 * the folder to be $DRIVE_<letter> when it is set and not empty, else
 * $XDG_DATA_HOME/drive_<letter>, else $HOME/.local/share/drive_<letter>. Within that folder "."
 * and ".." are resolved, and any path that climbs above the drive's root or is not absolute on a
 * drive maps to an empty string.
 */
#include "EnvironmentGuard.h"
#include "win/DrivePath.h"

#include <gtest/gtest.h>

namespace {

// A null field unsets the variable, which differs from "" (set but empty), yet the rows show that
// both fall back the same way, for example {"", "", "C:\\x"} gives
// "/home/u/.local/share/drive_c/x".
struct DriveCase {
    const char* driveC;       // $DRIVE_C; nullptr: unset
    const char* xdgDataHome;  // $XDG_DATA_HOME; nullptr: unset
    const char* windowsPath;
    const char* expected;  // "" when the path is refused
};

// HOME is /home/u and DRIVE_D is unset in every case.
const DriveCase kDriveCases[] = {
    // The drive's folder.
    {"/d/c", "/xdg", "C:\\Arquivos de programas\\Pravena\\dados_agenda.mdb",
     "/d/c/Arquivos de programas/Pravena/dados_agenda.mdb"},
    {"/d/c", "/xdg", "c:\\Dados\\x.mdb", "/d/c/Dados/x.mdb"},
    {"/d/c/", "/xdg", "C:\\x", "/d/c/x"},
    {"/", "/xdg", "C:\\x", "/x"},
    {nullptr, "/xdg", "C:\\x", "/xdg/drive_c/x"},
    {"", "/xdg", "C:\\x", "/xdg/drive_c/x"},
    {nullptr, nullptr, "C:\\x", "/home/u/.local/share/drive_c/x"},
    {"", "", "C:\\x", "/home/u/.local/share/drive_c/x"},
    {nullptr, "/xdg", "D:\\x", "/xdg/drive_d/x"},
    {nullptr, "/xdg", "d:\\x", "/xdg/drive_d/x"},
    // The path as written: either slash, doubled separators, case, blanks and dots.
    {"/d/c", "/xdg", "C:/a/b", "/d/c/a/b"},
    {"/d/c", "/xdg", "C:\\a\\\\b\\", "/d/c/a/b"},
    {"/d/c", "/xdg", "C:\\", "/d/c"},
    {"/d/c", "/xdg", "C:", "/d/c"},
    {"/d/c", "/xdg", "C:\\Meus Documentos\\Agenda ÁÉ.txt", "/d/c/Meus Documentos/Agenda ÁÉ.txt"},
    {"/d/c", "/xdg", "C:\\...\\x", "/d/c/.../x"},
    {"/d/c", "/xdg", "C:\\a\\.\\b", "/d/c/a/b"},
    {"/d/c", "/xdg", "C:\\a\\..\\b", "/d/c/b"},
    {"/d/c", "/xdg", "C:\\a\\b\\..\\..", "/d/c"},
    // Climbing above the drive's root.
    {"/d/c", "/xdg", "C:\\..", ""},
    {"/d/c", "/xdg", "C:\\..\\c\\x", ""},
    {"/d/c", "/xdg", "C:\\a\\..\\..\\x", ""},
    {"/d/c", "/xdg", "C:/a/../../../etc/passwd", ""},
    {"/d/c", "/xdg", "C:\\.\\..\\x", ""},
    // Not an absolute path on a drive.
    {"/d/c", "/xdg", "", ""},
    {"/d/c", "/xdg", "x.mdb", ""},
    {"/d/c", "/xdg", "Dados\\x.mdb", ""},
    {"/d/c", "/xdg", "\\Dados\\x.mdb", ""},
    {"/d/c", "/xdg", "/etc/passwd", ""},
    {"/d/c", "/xdg", "\\\\servidor\\dados\\x.mdb", ""},
    {"/d/c", "/xdg", "C:x.mdb", ""},
    {"/d/c", "/xdg", "1:\\x", ""},
    {"/d/c", "/xdg", "CC:\\x", ""},
};

// The rows show that a DRIVE_C of "/" or "/d/c/" joins without a doubled slash, giving "/x" and
// "/d/c/x".
class MapWindowsPathTest : public testing::TestWithParam<DriveCase> {};

TEST_P(MapWindowsPathTest, MapsToTheDriveFolder) {
    const DriveCase& c = GetParam();
    EnvironmentGuard env;
    env.Set("HOME", "/home/u");
    // DRIVE_D is unset for every row, so the D: rows can only reach the XDG_DATA_HOME fallback.
    env.Set("DRIVE_C", c.driveC);
    env.Set("DRIVE_D", nullptr);
    env.Set("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(MapWindowsPath(QString::fromUtf8(c.windowsPath)), QString::fromUtf8(c.expected))
        << "path " << c.windowsPath;
}

INSTANTIATE_TEST_SUITE_P(Paths, MapWindowsPathTest, testing::ValuesIn(kDriveCases));

// A D: path reads DRIVE_D and ignores DRIVE_C, even when both are set.
TEST(MapWindowsPath, OtherDriveLetterUsesItsOwnVariable) {
    EnvironmentGuard env;
    env.Set("DRIVE_C", "/d/c");
    env.Set("DRIVE_D", "/mnt/dados");
    EXPECT_EQ(MapWindowsPath(QStringLiteral("D:\\x")), QStringLiteral("/mnt/dados/x"));
    EXPECT_EQ(MapWindowsPath(QStringLiteral("C:\\x")), QStringLiteral("/d/c/x"));
}

TEST(MapWindowsPath, RefusesAnEmbeddedNul) {
    EnvironmentGuard env;
    env.Set("DRIVE_C", "/d/c");
    // QChar(0) sits in the middle of the path, and the expected result is a null QString.
    const QString path = QStringLiteral("C:\\a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(MapWindowsPath(path), QString());
}

}  // namespace

// The display as start-up checks it: a connection to an X server that the server has
// closed is a lost display; an open one, or another program's closed socket, is not.
#include "vcl/Display.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <string>

namespace {

struct PeerCase {
    const char* what;
    const char* socket;  // under a temporary folder
    bool serverCloses;
    bool lost;
};

const PeerCase kPeers[] = {
    {"an X server that runs", ".X11-unix/X7", false, false},
    {"an X server gone", ".X11-unix/X7", true, true},
    {"another server gone", "bus", true, false},
};

class DisplayLostTest : public testing::TestWithParam<PeerCase> {};

// A local server at 'path' and the process's connection to it.
struct Connection {
    int server = -1;
    int accepted = -1;
    int client = -1;
    ~Connection() {
        for (const int fd : {server, accepted, client})
            if (fd >= 0) ::close(fd);
    }
};

TEST_P(DisplayLostTest, OnlyAClosedXServerIsALostDisplay) {
    const PeerCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral(".X11-unix")));
    const std::string path = folder.filePath(QString::fromLatin1(c.socket)).toStdString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    Connection connection;
    connection.server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(connection.server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(connection.server, 1), 0);
    connection.client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(connection.client, reinterpret_cast<sockaddr*>(&address), sizeof address),
              0);
    connection.accepted = ::accept(connection.server, nullptr, nullptr);
    ASSERT_GE(connection.accepted, 0);
    EXPECT_FALSE(DisplayLost()) << c.what << ": open";

    if (c.serverCloses) {
        ::close(connection.accepted);
        ::close(connection.server);
        connection.accepted = connection.server = -1;
    }
    EXPECT_EQ(DisplayLost(), c.lost) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Peers, DisplayLostTest, testing::ValuesIn(kPeers));

}  // namespace

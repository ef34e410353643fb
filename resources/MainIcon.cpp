#include "MainIcon.h"

#include <QSize>
#include <QString>

// The images are compiled into this static library; nothing registers them until
// someone asks for the icon. Outside any namespace, as Q_INIT_RESOURCE requires.
static void RegisterIconImages() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)registered;
}

QIcon MainIcon() {
    RegisterIconImages();
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/mainicon-%1.png").arg(size), QSize(size, size));
    return icon;
}

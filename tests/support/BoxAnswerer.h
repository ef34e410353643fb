// Answers the modal message boxes that come up while it lives, the way a user would, and
// records what each showed.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    Qt::WindowModality modality = Qt::NonModal;
    QIcon windowIcon;  // the picture its title bar and taskbar entry show
};

class BoxAnswerer {
public:
    // answer gets each box once it has the keyboard; a box it leaves open is closed with
    // its first button, so that a failing test does not hang.
    explicit BoxAnswerer(std::function<void(QMessageBox*)> answer = PressOk);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const std::vector<SeenBox>& Seen() const { return seen_; }

    static void PressOk(QMessageBox* box) { Press(box, Qt::Key_Return); }
    // A key where the keyboard focus is.
    static void Press(QMessageBox* box, Qt::Key key);
    static void Click(QMessageBox* box, const QString& buttonText);

private:
    void Poll();

    std::function<void(QMessageBox*)> answer_;
    std::vector<SeenBox> seen_;
    std::vector<QPointer<QMessageBox>> handled_;
    QTimer timer_;
    int waited_ = 0;
};

// Runs the event loop until done() or about five seconds have passed.
bool WaitUntil(const std::function<bool()>& done);

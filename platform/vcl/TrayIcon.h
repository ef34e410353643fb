// The icon in the notification area, with its hint, its popup menu (right button) and
// its double-click. Without a tray host nothing fails; the icon docks by itself when a
// host starts later. Destroying the component removes the icon.
//
// A left double-click runs the popup menu's default item if it has an enabled one,
// otherwise OnDblClick. Hosts that speak StatusNotifierItem (a watcher on the session
// bus) report a left click as one activation and never a double-click; there that
// activation counts as the double-click. Under XEmbed a single click runs OnClick only.
#pragma once

#include "../classes/Classes.h"

#include <QIcon>
#include <QSystemTrayIcon>
#include <memory>

class TPopupMenu;

class TRxTrayIcon : public TComponent {
public:
    explicit TRxTrayIcon(TComponent* owner);
    ~TRxTrayIcon() override;
    QString ClassName() const override { return QStringLiteral("TRxTrayIcon"); }

    // Empty: the application's icon.
    QIcon Icon() const { return icon_; }
    void SetIcon(const QIcon& icon);
    // The tooltip (at most 63 characters are shown).
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    bool Active() const { return active_; }
    void SetActive(bool active);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // What an activation of the icon does, under a StatusNotifierItem host or XEmbed.
    void HandleActivation(QSystemTrayIcon::ActivationReason reason, bool statusNotifier);
    // Whether the session's tray speaks StatusNotifierItem (decided once, as Qt does).
    static bool StatusNotifierHost();

    QSystemTrayIcon* TrayIcon() const { return tray_.get(); }

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void UpdateVisible();
    void DblClick();

    QIcon icon_;
    QString hint_;
    TPopupMenu* popupMenu_ = nullptr;
    bool active_ = true;
    bool enabled_ = true;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

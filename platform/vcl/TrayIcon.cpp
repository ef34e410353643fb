/*
 * Keeps a QSystemTrayIcon in step with the icon, hint, popup menu, Active and Enabled settings,
 * and turns its activations into OnClick, OnDblClick or the popup menu's default item. Each
 * activation goes to HandleActivation together with whether the session bus has a
 * StatusNotifierItem watcher. Visibility is worked out again from Active and the icon on each icon
 * or Active change and once loading ends. A free notification clears the menu pointer when that
 * menu goes away. Handlers run through Deliver.
 */
#include "TrayIcon.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"
#include "Menus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>

TRxTrayIcon::TRxTrayIcon(TComponent* owner)
    : TComponent(owner), tray_(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         HandleActivation(reason, StatusNotifierHost());
                     });
}

TRxTrayIcon::~TRxTrayIcon() {
    tray_->hide();
    tray_->setContextMenu(nullptr);
}

bool TRxTrayIcon::StatusNotifierHost() {
    // The lambda runs on the first call only; every later call returns that first answer, even if
    // a watcher starts afterwards.
    static const bool host = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // With no session bus the tray counts as XEmbed.
        if (!bus.isConnected() || !bus.interface()) return false;
        return bus.interface()
            ->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))
            .value();
    }();
    return host;
}

void TRxTrayIcon::SetIcon(const QIcon& icon) {
    icon_ = icon;
    UpdateVisible();
}

void TRxTrayIcon::SetHint(const QString& hint) {
    hint_ = hint;
    // Only the first 63 UTF-16 units reach the tooltip; hint_ keeps the full text.
    tray_->setToolTip(hint.left(63));
}

void TRxTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    // The old menu is deregistered, so its destruction no longer calls Notification here; the new
    // one is registered so that it does.
    if (popupMenu_) RemoveFreeNotification(popupMenu_);
    popupMenu_ = menu;
    if (menu) FreeNotification(menu);
    tray_->setContextMenu(menu ? menu->Menu() : nullptr);
}

void TRxTrayIcon::SetActive(bool active) {
    active_ = active;
    UpdateVisible();
}

void TRxTrayIcon::UpdateVisible() {
    // An empty icon falls back to the application's window icon; when both are empty the tray
    // stays hidden.
    const QIcon icon = icon_.isNull() ? QApplication::windowIcon() : icon_;
    tray_->setIcon(icon);
    // Qt refuses to show an icon without a picture; it comes when one is set.
    tray_->setVisible(active_ && !icon.isNull());
}

void TRxTrayIcon::Loaded() {
    TComponent::Loaded();
    // Runs once the streamed properties are read, so visibility reflects all of them.
    UpdateVisible();
}

void TRxTrayIcon::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Drops the pointer and Qt's context menu before the menu's widget is gone.
    if (operation == TOperation::opRemove && component == popupMenu_) {
        popupMenu_ = nullptr;
        tray_->setContextMenu(nullptr);
    }
}

void TRxTrayIcon::HandleActivation(QSystemTrayIcon::ActivationReason reason, bool statusNotifier) {
    // A disabled icon ignores clicks, but Qt still opens the context menu by itself.
    if (!enabled_) return;
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            // Under StatusNotifierItem a left click arrives as Trigger and is treated as the
            // double-click; under XEmbed it runs OnClick.
            if (statusNotifier)
                DblClick();
            else if (OnClick)
                Deliver([this] { OnClick(this); });
            break;
        case QSystemTrayIcon::DoubleClick:
            // Ignored under StatusNotifierItem so that a host sending both never runs the action
            // twice.
            if (!statusNotifier) DblClick();
            break;
        default:  // the menu opens by itself; the middle button does nothing
            break;
    }
}

void TRxTrayIcon::DblClick() {
    Deliver([this] {
        // The menu is read when the action is delivered, not when the click came; a default item
        // takes precedence over OnDblClick.
        if (TMenuItem* item = popupMenu_ ? popupMenu_->DefaultItem() : nullptr)
            item->Click();
        else if (OnDblClick)
            OnDblClick(this);
    });
}

void TRxTrayIcon::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Hint")) {
        SetHint(ReadString(reader, property));
    } else if (PropIs(property, "Active")) {
        SetActive(ReadBool(reader, property));
    } else if (PropIs(property, "Enabled")) {
        SetEnabled(ReadBool(reader, property));
    } else if (PropIs(property, "PopupMenu")) {
        // The callback may run after the named component is read, so it keeps the reader by
        // pointer.
        TReader* r = &reader;
        reader.Reference(property, [this, r, property](TComponent* component) {
            auto* menu = dynamic_cast<TPopupMenu*>(component);
            // A name that resolves to a component other than a popup menu is reported as a read
            // error.
            if (!menu) throw r->Error(property, QStringLiteral("Invalid property value"));
            SetPopupMenu(menu);
        });
    } else if (PropIs(property, "Icon.Data") || PropIs(property, "ShowDesign") ||
               PropIs(property, "Animated") || PropIs(property, "Interval") ||
               PropIs(property, "ShowHint")) {
        // The picture is set in code; a single icon, never animated.
    } else if (PropIs(property, "OnClick")) {
        OnClick = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnDblClick")) {
        OnDblClick = reader.Handler<TNotifyEvent>(property);
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

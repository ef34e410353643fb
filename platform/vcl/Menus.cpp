/*
 * Builds popup menus from resource items, each TMenuItem backed by a QAction it owns. An item's
 * caption, enabled, visible, checked and default state are pushed into its action by UpdateAction
 * after every setter. Sub-items are kept in items_ and their actions are added to the parent's
 * QMenu, which SubMenu creates on first use. A TMenu holds a root item with no owner whose
 * sub-items are the menu's items. TPopupMenu gives that root a QMenu up front as container_, which
 * Popup opens and whose aboutToShow runs OnPopup. Choosing an item runs Click through Deliver.
 */
#include "Menus.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction) {
    // The action is also the context object, so the connection ends when the destructor deletes
    // the action.
    QObject::connect(action_, &QAction::triggered, action_,
                     [this] { Deliver([this] { Click(); }); });
    UpdateAction();
}

// Iterates over a copy because Remove erases from items_. Sub-items are only detached from this
// item, not deleted, and this item then leaves its parent so the parent keeps no pointer to it.
TMenuItem::~TMenuItem() {
    for (TMenuItem* item : std::vector<TMenuItem*>(items_))
        Remove(item);
    if (parent_) parent_->Remove(this);
    delete action_;
}

// These setters do not compare with the old value; each one pushes the item's whole state into the
// action again.
void TMenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    UpdateAction();
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateAction();
}

void TMenuItem::SetVisible(bool visible) {
    visible_ = visible;
    UpdateAction();
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    UpdateAction();
}

void TMenuItem::SetDefault(bool isDefault) {
    default_ = isDefault;
    UpdateAction();
}

// A "-" caption makes the action a separator with no text. Checkable is tied to checked_, so an
// unchecked item shows no check box at all.
void TMenuItem::UpdateAction() {
    action_->setSeparator(IsLine());
    action_->setText(IsLine() ? QString() : caption_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    QFont font = action_->font();
    font.setBold(default_);
    action_->setFont(font);
}

// The root of a popup menu answers with its container. Any other item creates its QMenu on first
// use and sets it on its action, and from then on the item shows as a submenu.
QMenu* TMenuItem::SubMenu() {
    if (container_) return container_;
    if (!subMenu_) {
        subMenu_ = std::make_unique<QMenu>();
        action_->setMenu(subMenu_.get());
    }
    return subMenu_.get();
}

// An item already under another parent is removed there first, so it never sits in two item lists.
// New items go to the end.
void TMenuItem::Add(TMenuItem* item) {
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
    SubMenu()->addAction(item->action_);
}

// Does nothing when item is not a sub-item of this one. The action is taken out of whichever QMenu
// shows the sub-items, if there is one.
void TMenuItem::Remove(TMenuItem* item) {
    auto at = std::find(items_.begin(), items_.end(), item);
    if (at == items_.end()) return;
    items_.erase(at);
    item->parent_ = nullptr;
    if (QMenu* menu = container_ ? container_ : subMenu_.get()) menu->removeAction(item->action_);
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

void TMenuItem::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Caption")) {
        SetCaption(ReadString(reader, property));
    } else if (PropIs(property, "Enabled")) {
        SetEnabled(ReadBool(reader, property));
    } else if (PropIs(property, "Visible")) {
        SetVisible(ReadBool(reader, property));
    } else if (PropIs(property, "Checked")) {
        SetChecked(ReadBool(reader, property));
    } else if (PropIs(property, "Default")) {
        SetDefault(ReadBool(reader, property));
    } else if (PropIs(property, "Hint")) {
        SetHint(ReadString(reader, property));
    } else if (PropIs(property, "Tag")) {
        SetTag(ReadInt(reader, property));
    } else if (PropIs(property, "ShortCut")) {
        // The low byte holds the key and bits 0x2000, 0x4000 and 0x8000 hold Shift, Ctrl and Alt.
        // Key codes 0x70 to 0x87 are turned into F1 to F24, and any other key byte is passed on
        // unchanged. Example: 0x4070 gives Ctrl+F1. A key byte of 0 leaves the current shortcut as
        // it was.
        const int shortCut = ReadInt(reader, property);
        int key = shortCut & 0xFF;
        if (key >= 0x70 && key <= 0x87) key = Qt::Key_F1 + (key - 0x70);
        if (key != 0) {
            int modifiers = 0;
            if (shortCut & 0x2000) modifiers |= Qt::SHIFT;
            if (shortCut & 0x4000) modifiers |= Qt::CTRL;
            if (shortCut & 0x8000) modifiers |= Qt::ALT;
            action_->setShortcut(QKeySequence(key | modifiers));
        }
    } else if (PropIs(property, "GroupIndex") || PropIs(property, "RadioItem") ||
               PropIs(property, "ImageIndex")) {
        // Menu merging and images: not used here.
    } else if (PropIs(property, "OnClick")) {
        OnClick = reader.Handler<TNotifyEvent>(property);
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

void TMenuItem::InsertChild(TReader& reader, TComponent* child) {
    // Nested item blocks of a resource become sub-items. Any other child goes to TComponent.
    if (auto* item = dynamic_cast<TMenuItem*>(child)) {
        Add(item);
        return;
    }
    TComponent::InsertChild(reader, child);
}

// ---- TMenu, TPopupMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {}

// Works from the last index down so the indices still to visit stay valid while Remove shrinks the
// list. The items are detached, not deleted.
TMenu::~TMenu() {
    // Items owned elsewhere lose their menu.
    for (int i = items_->Count() - 1; i >= 0; --i)
        items_->Remove(items_->Items(i));
}

// Items nested directly in a menu's resource block become sub-items of the root item.
void TMenu::InsertChild(TReader& reader, TComponent* child) {
    if (auto* item = dynamic_cast<TMenuItem*>(child)) {
        items_->Add(item);
        return;
    }
    TComponent::InsertChild(reader, child);
}

// Giving the root a QMenu and pointing container_ at it makes SubMenu, Add and Remove use that
// QMenu. OnPopup runs on aboutToShow, so changes it makes to the items show in the menu being
// opened.
TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {
    items_->subMenu_ = std::make_unique<QMenu>();
    items_->container_ = items_->subMenu_.get();
    QObject::connect(items_->container_, &QMenu::aboutToShow, items_->container_, [this] {
        if (OnPopup) Deliver([this] { OnPopup(this); });
    });
}

// Looks only at the top-level items, in order, and skips any that are hidden or disabled.
TMenuItem* TPopupMenu::DefaultItem() const {
    for (int i = 0; i < items_->Count(); ++i) {
        TMenuItem* item = items_->Items(i);
        if (item->Default() && item->Visible() && item->Enabled()) return item;
    }
    return nullptr;
}

// Uses QMenu::popup, so this call returns without waiting for the user to choose an item.
void TPopupMenu::Popup(int x, int y) {
    Menu()->popup(QPoint(x, y));
}

// Alignment, TrackButton, MenuAnimation and AutoHotkeys are accepted and ignored. Any property not
// handled here goes to TComponent.
void TPopupMenu::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "AutoPopup")) {
        SetAutoPopup(ReadBool(reader, property));
    } else if (PropIs(property, "Alignment") || PropIs(property, "TrackButton") ||
               PropIs(property, "MenuAnimation") || PropIs(property, "AutoHotkeys")) {
        // The style places and animates the menu.
    } else if (PropIs(property, "OnPopup")) {
        OnPopup = reader.Handler<TNotifyEvent>(property);
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

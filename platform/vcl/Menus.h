// Popup menus. An item's caption marks its access key with "&" ("&&" is an ampersand);
// a caption of a single "-" makes a separator line. Nested blocks of a resource become
// the items of a menu or the sub-items of an item.
#pragma once

#include "../classes/Classes.h"

#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    QString ClassName() const override { return QStringLiteral("TMenuItem"); }

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The item a double-click on the menu's owner chooses; shown in bold.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    bool IsLine() const { return caption_ == QLatin1String("-"); }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    TNotifyEvent OnClick;
    // What choosing the item does: runs OnClick.
    virtual void Click();

    QAction* Action() const { return action_; }
    // The menu that shows this item's sub-items (created with the first one).
    QMenu* SubMenu();

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void InsertChild(TReader& reader, TComponent* child) override;

private:
    friend class TMenu;
    friend class TPopupMenu;
    void UpdateAction();

    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool default_ = false;
    QString hint_;
    int tag_ = 0;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    QAction* action_;
    std::unique_ptr<QMenu> subMenu_;
    QMenu* container_ = nullptr;  // the QMenu of the root item of a menu
};

class TMenu : public TComponent {
public:
    ~TMenu() override;
    QString ClassName() const override { return QStringLiteral("TMenu"); }
    // The root item; its sub-items are the menu's items.
    TMenuItem* Items() const { return items_.get(); }
    void InsertChild(TReader& reader, TComponent* child) override;

protected:
    explicit TMenu(TComponent* owner);
    std::unique_ptr<TMenuItem> items_;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TPopupMenu"); }

    QMenu* Menu() const { return items_->SubMenu(); }
    // The first visible, enabled item marked Default, if any.
    TMenuItem* DefaultItem() const;
    // Opens the menu with its top-left corner at the screen point.
    void Popup(int x, int y);

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
    TNotifyEvent OnPopup;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

private:
    bool autoPopup_ = true;
};

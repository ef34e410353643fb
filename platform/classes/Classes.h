// Components and their streaming from form resources (.dfm text). Core only: no widgets,
// so the data-access layer builds on it too.
//
// A form or data module is a root component. Its constructor publishes the handlers its
// resource may name, then calls LoadFromResource(): the resource's nested object blocks
// are created by class name (RegisterClass), owned by the root; each property is handed
// to the component's ReadProperty; component references ("PopupMenu1", "DM.ADOdm") are
// resolved once every component exists; finally every component's Loaded() runs.
// An unknown class, property or handler, or a malformed resource, raises EReadError.
#pragma once

#include "../rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent;
class TReader;

// ---- The text of a form resource, parsed.

struct TDfmProperty;

struct TDfmValue {
    enum class Kind { Integer, Float, String, Identifier, Set, List, Collection, Binary };
    Kind kind = Kind::Integer;
    long long Int = 0;
    double Float = 0;
    QString Text;       // String; Identifier (True, Null, clNavy, DM.ADOdm ...)
    QStringList Items;  // Set elements; List strings
    std::vector<std::vector<TDfmProperty>> Collection;  // one property list per item
    QByteArray Binary;                                  // {hex}

    // Typed reads; a value of another kind raises EReadError "Invalid property value".
    long long AsInteger() const;
    double AsFloat() const;  // Integer or Float
    QString AsString() const;
    QString AsIdent() const;
    bool AsBoolean() const;  // the identifiers True and False
    const QStringList& AsSet() const;
    const QStringList& AsList() const;
};

struct TDfmProperty {
    QString Name;  // may be dotted: Font.Name, Items.Strings
    TDfmValue Value;
    int Line = 0;
};

struct TDfmObject {
    QString Name;
    QString ClassName;
    std::vector<TDfmProperty> Properties;
    std::vector<TDfmObject> Children;
    int Line = 0;
};

// Parses "object Name: TClass ... end". Strings: 'quoted' pieces with '' for a quote,
// joined with #nnn character codes and '+' line continuations.
TDfmObject ParseDfm(const QString& text);

// ---- Event types. A handler is a method of the root; the resource names it.

using TNotifyEvent = std::function<void(TObject* Sender)>;

// ---- Components.

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;  // destroys the owned components, newest first
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TComponent"); }

    const QString& Name() const { return name_; }
    virtual void SetName(const QString& name);
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    TComponent* FindComponent(const QString& name) const;  // case-insensitive

    // Asks for Notification(this-destroyed, opRemove) when component is destroyed, and
    // the other way round.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    bool IsLoading() const { return loading_; }
    bool IsDestroying() const { return destroying_; }

    // Streaming. ReadProperty handles one property of this component's block; the base
    // accepts Left and Top (the design position of a non-visual component) and raises
    // EReadError for any other name. InsertChild receives a component created from a
    // block nested in this one's; the base accepts it for the root and refuses it otherwise. Loaded
    // runs after the whole resource is read and its references are resolved.
    virtual void ReadProperty(TReader& reader, const TDfmProperty& property);
    virtual void InsertChild(TReader& reader, TComponent* child);
    virtual void Loaded() {}

protected:
    virtual void Notification(TComponent* component, TOperation operation) {}

    // Root side: a handler the resource may bind by name.
    template <class C, class... Args>
    void PublishHandler(const QString& name, C* self, void (C::*method)(Args...)) {
        handlers_[name.toLower()] = std::function<void(Args...)>(
            [self, method](Args... args) { (self->*method)(args...); });
    }
    // Root side: builds this component's contents from a resource (a Qt resource path such
    // as ":/monitor/Ufrm_Tolmera.dfm", or any file path).
    void LoadFromResource(const QString& path);
    void LoadFromText(const QString& text);
    // Root side: a component of the loaded resource, checked to be of class T.
    template <class T>
    T* Published(const QString& name) const {
        auto* found = dynamic_cast<T*>(FindComponent(name));
        if (!found)
            throw EReadError(
                QStringLiteral("Component '%1' of class %2 not found").arg(name, ClassName()));
        return found;
    }

private:
    friend class TReader;
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    QString name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::map<QString, std::any> handlers_;
    bool loading_ = false;
    bool destroying_ = false;
};

// The state of one resource being read: the root, its handlers and the references to
// resolve when every component exists.
class TReader {
public:
    explicit TReader(TComponent* root) : root_(root) {}
    TComponent* Root() const { return root_; }

    // The handler the resource names, of the event's type; EReadError when the root
    // publishes no handler of that name, or one of another signature.
    template <class Event>
    Event Handler(const TDfmProperty& property) const {
        const std::any* found = FindHandler(property);
        if (const Event* event = std::any_cast<Event>(found)) return *event;
        throw Error(
            property,
            QStringLiteral("Handler %1 has the wrong signature").arg(property.Value.AsIdent()));
    }

    // A component named by the resource, resolved when the whole resource has been read:
    // a component of the root, or "Module.Component" in a global root (FindGlobalComponent).
    void Reference(const TDfmProperty& property, std::function<void(TComponent*)> assign);

    // EReadError "Error reading <component>.<property>: <message>"; with the line number.
    EReadError Error(const TDfmProperty& property, const QString& message) const;
    [[noreturn]] void UnknownProperty(const TComponent* component,
                                      const TDfmProperty& property) const;

    // Used by LoadFromText.
    void Read(const TDfmObject& object);

private:
    const std::any* FindHandler(const TDfmProperty& property) const;
    void ReadObject(const TDfmObject& object, TComponent* component);
    void Resolve();

    TComponent* root_;
    const TComponent* current_ = nullptr;
    struct Fixup {
        TDfmProperty property;
        const TComponent* component;
        std::function<void(TComponent*)> assign;
    };
    std::vector<Fixup> fixups_;
    std::vector<TComponent*> created_;
};

// ---- Class registry and global roots.

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterClass(const QString& className, TComponentFactory factory);
template <class T>
void RegisterClass(const QString& className) {
    RegisterClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}
// Roots that other resources may name ("DM" in "DM.ADOdm"): data modules and forms add
// themselves once loaded and leave when destroyed.
void AddGlobalComponent(TComponent* root);
void RemoveGlobalComponent(TComponent* root);
TComponent* FindGlobalComponent(const QString& name);

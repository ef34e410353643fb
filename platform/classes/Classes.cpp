/*
 * Implements component ownership, destruction notices and the reading of a parsed form resource
 * into a root component. TReader walks the parsed object tree and creates each nested block
 * through the class registry, with the root as owner. It passes every property to the component's
 * ReadProperty and queues named references as fixups. Once the whole tree exists, the fixups are
 * resolved, the loading flags are cleared, and Loaded runs on each created component and then on
 * the root. The class registry and the list of global roots are shared by every reader.
 */
#include "Classes.h"

#include "PropertyReaders.h"

#include <QFile>
#include <algorithm>

// ---- TDfmValue

namespace {

// Shared by the typed reads of TDfmValue; ReadObject later wraps this message with the component,
// property and line.
[[noreturn]] void InvalidValue() {
    throw EReadError(QStringLiteral("Invalid property value"));
}

// A function-local static is built on its first call, so it exists whenever RegisterClass or the
// reader first uses it, whatever the order of static initialization.
std::map<QString, TComponentFactory>& Registry() {
    static std::map<QString, TComponentFactory> registry;
    return registry;
}

std::vector<TComponent*>& GlobalComponents() {
    static std::vector<TComponent*> globals;
    return globals;
}

}  // namespace

long long TDfmValue::AsInteger() const {
    if (kind != Kind::Integer) InvalidValue();
    return Int;
}

double TDfmValue::AsFloat() const {
    // An integer is accepted where a float is asked for, so Width = 3 reads as 3.0; the reverse is
    // refused.
    if (kind == Kind::Integer) return static_cast<double>(Int);
    if (kind != Kind::Float) InvalidValue();
    return Float;
}

QString TDfmValue::AsString() const {
    if (kind != Kind::String) InvalidValue();
    return Text;
}

QString TDfmValue::AsIdent() const {
    if (kind != Kind::Identifier) InvalidValue();
    return Text;
}

bool TDfmValue::AsBoolean() const {
    // Only the identifiers True and False are accepted, in any letter case; a string 'True' or the
    // integer 1 raises EReadError.
    if (kind == Kind::Identifier) {
        if (Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    InvalidValue();
}

const QStringList& TDfmValue::AsSet() const {
    if (kind != Kind::Set) InvalidValue();
    return Items;
}

const QStringList& TDfmValue::AsList() const {
    if (kind != Kind::List) InvalidValue();
    return Items;
}

// ---- TComponent

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->Insert(this);
}

TComponent::~TComponent() {
    // Set first so that Notification handlers can tell that this component is going away.
    destroying_ = true;
    // Whoever holds a reference to this component drops it now.
    while (!freeNotifies_.empty()) {
        // Links are kept in both lists. This component is removed from the other's list before the
        // other is notified, so that list no longer names it when the other's Notification runs.
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        auto& theirs = other->freeNotifies_;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, TOperation::opRemove);
    }
    // The owned components go newest first; each leaves components_ as it goes.
    while (!components_.empty())
        delete components_.back();
    if (owner_) owner_->Remove(this);
    RemoveGlobalComponent(this);
}

void TComponent::SetName(const QString& name) {
    // The clash check is skipped for a change of letter case only, for an unowned component and
    // for an empty name. So renaming Label1 to LABEL1 is allowed, and any number of owned
    // components may be unnamed.
    if (name.compare(name_, Qt::CaseInsensitive) != 0 && owner_ && !name.isEmpty() &&
        owner_->FindComponent(name))
        throw Exception(QStringLiteral("A component named %1 already exists").arg(name));
    name_ = name;
}

TComponent* TComponent::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Each link is recorded once in both lists, so a repeated call adds nothing.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
        component->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component),
                        freeNotifies_.end());
    auto& theirs = component->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Insert(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
    component->owner_ = nullptr;
}

void TComponent::ReadProperty(TReader& reader, const TDfmProperty& property) {
    // Non-visual components keep their design position in the resource; it means nothing
    // at run time.
    if (PropIs(property, "Left") || PropIs(property, "Top") || PropIs(property, "Tag")) {
        // The value is read only to check that it is an integer; Left = 'x' raises EReadError.
        property.Value.AsInteger();
        return;
    }
    reader.UnknownProperty(this, property);
}

void TComponent::InsertChild(TReader& reader, TComponent* child) {
    // Blocks directly inside the root are simply owned by it (data modules, and the
    // non-visual components of a form).
    if (reader.Root() == this) return;
    throw EReadError(QStringLiteral("%1 cannot hold %2 (%3)")
                         .arg(ClassName(), child->ClassName(), child->Name()));
}

void TComponent::LoadFromResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Resource %1 not found").arg(path));
    const QString text = QString::fromUtf8(file.readAll());
    try {
        LoadFromText(text);
    } catch (const EReadError& e) {
        throw EReadError(QStringLiteral("%1: %2").arg(path, e.Message()));
    }
}

void TComponent::LoadFromText(const QString& text) {
    const TDfmObject object = ParseDfm(text);
    TReader reader(this);
    reader.Read(object);
}

// ---- TReader

EReadError TReader::Error(const TDfmProperty& property, const QString& message) const {
    // current_ is null before the first property is read, and errors then name the root.
    const QString who = current_ ? current_->Name() : root_->Name();
    return EReadError(QStringLiteral("Error reading %1.%2 (line %3): %4")
                          .arg(who, property.Name)
                          .arg(property.Line)
                          .arg(message));
}

void TReader::UnknownProperty(const TComponent* component, const TDfmProperty& property) const {
    throw Error(property, QStringLiteral("Property %1 does not exist in %2")
                              .arg(property.Name, component->ClassName()));
}

const std::any* TReader::FindHandler(const TDfmProperty& property) const {
    if (property.Value.kind != TDfmValue::Kind::Identifier)
        throw Error(property, QStringLiteral("Invalid property value"));
    // PublishHandler stores its keys in lower case, so handler names match in any letter case.
    const auto found = root_->handlers_.find(property.Value.Text.toLower());
    if (found == root_->handlers_.end())
        throw Error(property, QStringLiteral("Method %1 not found in %2")
                                  .arg(property.Value.Text, root_->ClassName()));
    return &found->second;
}

void TReader::Reference(const TDfmProperty& property, std::function<void(TComponent*)> assign) {
    if (property.Value.kind != TDfmValue::Kind::Identifier)
        throw Error(property, QStringLiteral("Invalid property value"));
    // The reference is only queued here, because its target may be declared later in the resource;
    // the assignment waits for Resolve.
    fixups_.push_back({property, current_, std::move(assign)});
}

void TReader::Read(const TDfmObject& object) {
    if (object.ClassName.compare(root_->ClassName(), Qt::CaseInsensitive) != 0)
        throw EReadError(QStringLiteral("Line %1: the resource describes %2, not %3")
                             .arg(object.Line)
                             .arg(object.ClassName, root_->ClassName()));
    // A second instance of a form class gets a name of its own (Name_1, Name_2 ...), so that
    // "DM.ADOdm" and the like keep naming the first.
    QString name = object.Name;
    // A name is taken when another global root, or another component of the root's owner, already
    // has it.
    const auto taken = [this](const QString& candidate) {
        const TComponent* global = FindGlobalComponent(candidate);
        const TComponent* sibling =
            root_->Owner() ? root_->Owner()->FindComponent(candidate) : nullptr;
        return (global && global != root_) || (sibling && sibling != root_);
    };
    // Suffixes are always built from the resource's own name: if DM and DM_1 belong to others, the
    // root becomes DM_2.
    for (int i = 1; taken(name); ++i)
        name = QStringLiteral("%1_%2").arg(object.Name).arg(i);
    root_->SetName(name);
    root_->loading_ = true;
    ReadObject(object, root_);
    Resolve();
    // Every loading flag is cleared before any Loaded runs, so each Loaded sees the whole resource
    // as loaded. Created components run in creation order, and the root runs last.
    for (TComponent* c : created_)
        c->loading_ = false;
    root_->loading_ = false;
    for (TComponent* c : created_)
        c->Loaded();
    root_->Loaded();
}

void TReader::ReadObject(const TDfmObject& object, TComponent* component) {
    for (const TDfmProperty& property : object.Properties) {
        current_ = component;
        try {
            component->ReadProperty(*this, property);
        } catch (const EReadError& e) {
            // A message already framed by Error passes through unchanged, so a failure in a nested
            // block is not wrapped twice.
            if (e.Message().startsWith(QLatin1String("Error reading"))) throw;
            throw Error(property, e.Message());
        }
    }
    for (const TDfmObject& child : object.Children) {
        const auto factory = Registry().find(child.ClassName.toLower());
        if (factory == Registry().end())
            throw EReadError(
                QStringLiteral("Line %1: Class %2 not found").arg(child.Line).arg(child.ClassName));
        // The factory gets the root as owner, so blocks at any depth are owned by the root and the
        // root's FindComponent finds them all.
        TComponent* created = factory->second(root_);
        created->loading_ = true;
        created_.push_back(created);
        // The name is set before InsertChild and before the child's properties are read, so errors
        // there can name the child. A name already used among the root's components raises here.
        created->SetName(child.Name);
        component->InsertChild(*this, created);
        ReadObject(child, created);
    }
    // Restored after the children so that error messages name this component again.
    current_ = component;
}

void TReader::Resolve() {
    for (const Fixup& fixup : fixups_) {
        const QString name = fixup.property.Value.Text;
        TComponent* target = nullptr;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            // An undotted name is the root itself or one of its components. A dotted one is split
            // at its first dot into a global root and a component that root owns.
            target = name.compare(root_->Name(), Qt::CaseInsensitive) == 0
                         ? root_
                         : root_->FindComponent(name);
        } else if (TComponent* module = FindGlobalComponent(name.left(dot))) {
            target = module->FindComponent(name.mid(dot + 1));
        }
        // Set so that the error for a missing target names the component whose property held the
        // reference.
        current_ = fixup.component;
        if (!target)
            throw Error(fixup.property, QStringLiteral("Component %1 not found").arg(name));
        fixup.assign(target);
    }
    fixups_.clear();
}

// ---- Registry and global roots

void RegisterClass(const QString& className, TComponentFactory factory) {
    // Class names are keyed in lower case to match the lookup in ReadObject; registering a name
    // again replaces its factory.
    Registry()[className.toLower()] = std::move(factory);
}

void AddGlobalComponent(TComponent* root) {
    auto& globals = GlobalComponents();
    // Adding the same root twice leaves a single entry.
    if (std::find(globals.begin(), globals.end(), root) == globals.end()) globals.push_back(root);
}

void RemoveGlobalComponent(TComponent* root) {
    auto& globals = GlobalComponents();
    globals.erase(std::remove(globals.begin(), globals.end(), root), globals.end());
}

TComponent* FindGlobalComponent(const QString& name) {
    // The first root registered under the name is returned, and the match ignores letter case.
    for (TComponent* c : GlobalComponents())
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

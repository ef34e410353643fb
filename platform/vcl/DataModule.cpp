/*
 * Loads a data module's resource through TComponent, then adds the module to the global components
 * and hands OnCreate to Deliver. The destructor hands OnDestroy to Deliver and then removes the
 * module from the global components. Properties that describe the designer's window for the module
 * are read and dropped.
 */
#include "DataModule.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

TDataModule::~TDataModule() {
    // OnDestroy is handed over while the module is still a global component.
    if (OnDestroy) Deliver([this] { OnDestroy(this); });
    RemoveGlobalComponent(this);
}

void TDataModule::LoadFromResource(const QString& path) {
    TComponent::LoadFromResource(path);
    AfterLoad();
}

void TDataModule::LoadFromText(const QString& text) {
    TComponent::LoadFromText(text);
    AfterLoad();
}

void TDataModule::AfterLoad() {
    AddGlobalComponent(this);
    if (OnCreate) Deliver([this] { OnCreate(this); });
}

void TDataModule::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "OnCreate")) {
        OnCreate = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnDestroy")) {
        OnDestroy = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OldCreateOrder") || PropIs(property, "Height") ||
               PropIs(property, "Width") || PropIs(property, "PixelsPerInch") ||
               PropIs(property, "TextHeight")) {
        // The designer's window for the module.
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

// Child blocks get no parent here, since a data module has no client area to place them in.
void TDataModule::InsertChild(TReader&, TComponent*) {}

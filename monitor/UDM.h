// The data module: the one database connection, shared by every window's datasets.
#pragma once

#include "db/ADODB.h"
#include "vcl/DataModule.h"

class TDM : public TDataModule {
public:
    explicit TDM(TComponent* AOwner);
    QString ClassName() const override { return QStringLiteral("TDM"); }

    TADOConnection* ADOdm = nullptr;

    // Opens "http://" + lugar with the desktop's default opener; the result is ignored.
    void jumpTo(const QString& lugar);

protected:
    void Loaded() override;
};

extern TDM* DM;

// The user's name in the alert greeting; at most 30 characters. Nothing assigns it.
extern QString NomeUsuario;

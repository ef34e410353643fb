// A data module: a root component without a window that holds non-visual components
// (connections, datasets). Once loaded it is a global component, so that other
// resources can name its components ("DM.ADOdm").
#pragma once

#include "../classes/Classes.h"

class TDataModule : public TComponent {
public:
    explicit TDataModule(TComponent* owner);
    ~TDataModule() override;
    QString ClassName() const override { return QStringLiteral("TDataModule"); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void InsertChild(TReader& reader, TComponent* child) override;

protected:
    // The module's resource; then it becomes a global component and OnCreate runs. The
    // constructor of a data module class calls this last.
    void LoadFromResource(const QString& path);
    void LoadFromText(const QString& text);

private:
    void AfterLoad();
};

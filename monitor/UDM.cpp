/*
 * Loads the data module from its resource and binds ADOdm by name once loading ends; jumpTo hands
 * a URL to the desktop opener, parented to the main form when one exists.
 */
#include "UDM.h"

#include "vcl/Application.h"
#include "vcl/Forms.h"
#include "win/Windows.h"

TDM* DM = nullptr;
QString NomeUsuario;

TDM::TDM(TComponent* AOwner) : TDataModule(AOwner) {
    LoadFromResource(QStringLiteral(":/monitor/UDM.dfm"));
}

void TDM::Loaded() {
    TDataModule::Loaded();
    ADOdm = Published<TADOConnection>(QStringLiteral("ADOdm"));
}

void TDM::jumpTo(const QString& lugar) {
    const QByteArray url = (QStringLiteral("http://") + lugar).toUtf8();
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    ShellExecuteA(main ? main->Widget() : nullptr, nullptr, url.constData(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

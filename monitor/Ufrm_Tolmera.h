// The hidden main window: the tray icon with its menu, the one-minute timer and the
// due-appointment poll.
#pragma once

#include "db/ADODB.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Timer.h"
#include "vcl/TrayIcon.h"

class Tfrm_Tolmera : public TForm {
public:
    explicit Tfrm_Tolmera(TComponent* AOwner);
    QString ClassName() const override { return QStringLiteral("Tfrm_Tolmera"); }

    TRxTrayIcon* RxTrayIcon1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Abrir1 = nullptr;
    TMenuItem* IncluiCompromissos1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* Sair1 = nullptr;
    TTimer* Timer1 = nullptr;
    TADODataSet* ADOevento = nullptr;
    TDateTimeField* ADOeventodata = nullptr;
    TWideStringField* ADOeventohora = nullptr;
    TWideStringField* ADOeventoobs = nullptr;
    TBooleanField* ADOeventoativado = nullptr;
    TAutoIncField* ADOeventoCod_evento = nullptr;

    void FormCreate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void RxTrayIcon1DblClick(TObject* Sender);
    void IncluiCompromissos1Click(TObject* Sender);
    void Abrir1Click(TObject* Sender);
    void Sair1Click(TObject* Sender);

    // One poll: an alert window for each active appointment due in this minute. Ends
    // with the silent abort after the last alert; returns normally when none is due.
    void checa_evento();

protected:
    void Loaded() override;

private:
    bool pollFailureShown_ = false;
};

extern Tfrm_Tolmera* frm_Tolmera;

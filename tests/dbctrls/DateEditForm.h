// The date field and the time field as the entry window lays them out, and the fixture of
// the date edit's tests over them; 8 July 2005 and 10:30 as date-time values.
#pragma once

#include "DbCtrlsFixture.h"
#include "db/Field.h"
#include "dbctrls/DBDateEdit.h"
#include "rtl/DateTime.h"

#include <QString>

inline const QString kControls = QStringLiteral(R"(  object DBDateEdit1: TDBDateEdit
    Left = 80
    Top = 32
    Width = 121
    Height = 21
    Hint = 'Dê dois cliques no botão ao lado para inserir a data local...'
    Ctl3D = False
    DataField = 'Data'
    DataSource = dsAgenda
    NumGlyphs = 2
    ParentShowHint = False
    ShowHint = True
    TabOrder = 0
  end
  object DBEdit1: TDBEdit
    Left = 325
    Top = 32
    Width = 49
    Height = 19
    Ctl3D = False
    DataField = 'Hora'
    DataSource = dsAgenda
    TabOrder = 1
  end)");

constexpr TDateTime k8July = 38541;
constexpr TDateTime kHalfPastTen = 0.4375;  // 10:30 as a fraction of a day

class DateEditTest : public DbCtrlsTest {
protected:
    void SetUp() override {
        DbCtrlsTest::SetUp();
        // Today is 20 July 2005, in the afternoon.
        SetClock([] { return k8July + 12 + 0.6; });
    }
    void Show() {
        ShowForm(kControls);
        date_ = Get<TDBDateEdit>("DBDateEdit1");
        date_->Edit()->Refused = [this] { ++beeps_; };
    }
    void Enter(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([control] { return control->Focused(); }));
    }
    QVariant Data() const { return Field("Data")->Value(); }

    TDBDateEdit* date_ = nullptr;
    int beeps_ = 0;  // keys the date edit refused
};

// The date field and the time field as the entry window lays them out, for the date
// edit's tests; 8 July 2005 and 10:30 as date-time values.
#pragma once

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

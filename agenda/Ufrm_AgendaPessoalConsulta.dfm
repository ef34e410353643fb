object frm_AgendaPessoalConsulta: Tfrm_AgendaPessoalConsulta
  Left = 187
  Top = 118
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Consulta Rezezu Vururev'
  ClientHeight = 414
  ClientWidth = 665
  Color = clBlack
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnActivate = FormActivate
  OnClose = FormClose
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 12
    Top = 10
    Width = 643
    Height = 25
    BevelInner = bvLowered
    BevelOuter = bvSpace
    TabOrder = 3
    object Label1: TLabel
      Left = 6
      Top = 4
      Width = 51
      Height = 16
      Caption = 'Hoje '#233':'
      Font.Charset = ANSI_CHARSET
      Font.Color = clNavy
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Label7: TLabel
      Left = 62
      Top = 4
      Width = 30
      Height = 16
      Caption = 'Data'
      Font.Charset = ANSI_CHARSET
      Font.Color = clMaroon
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
  end
  object Panel2: TPanel
    Left = 12
    Top = 42
    Width = 179
    Height = 176
    BevelWidth = 5
    TabOrder = 1
    object MonthCalendar1: TMonthCalendar
      Left = 9
      Top = 4
      Width = 161
      Height = 165
      CalColors.BackColor = 10930928
      CalColors.TextColor = clBlack
      CalColors.TitleBackColor = clBlue
      Date = 38541.4528125
      TabOrder = 0
      OnClick = MonthCalendar1Click
    end
  end
  object Panel3: TPanel
    Left = 11
    Top = 218
    Width = 180
    Height = 121
    BevelOuter = bvLowered
    BevelWidth = 5
    TabOrder = 4
    object Label2: TLabel
      Left = 16
      Top = 18
      Width = 150
      Height = 81
      Alignment = taCenter
      AutoSize = False
      Caption = 
        'Selecione a data no calend'#225'rio'#13#10'acima e ser'#225' exibido ao lado'#13#10'os ' +
        'compromissos.'
      Font.Charset = ANSI_CHARSET
      Font.Color = clNavy
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
      WordWrap = True
    end
  end
  object Panel4: TPanel
    Left = 191
    Top = 42
    Width = 464
    Height = 297
    BevelOuter = bvLowered
    BevelWidth = 5
    TabOrder = 2
    object DBCtrlGrid1: TDBCtrlGrid
      Left = 10
      Top = 10
      Width = 441
      Height = 276
      Color = clWhite
      DataSource = dsAgenda
      PanelHeight = 69
      PanelWidth = 425
      ParentColor = False
      TabOrder = 0
      RowCount = 4
      SelectedColor = 16776176
      object Label3: TLabel
        Left = 8
        Top = 8
        Width = 23
        Height = 13
        Caption = 'Hora'
      end
      object Label6: TLabel
        Left = 248
        Top = 8
        Width = 23
        Height = 13
        Caption = 'Data'
      end
      object Label4: TLabel
        Left = 8
        Top = 29
        Width = 19
        Height = 13
        Caption = 'Obs'
      end
      object DBEdit1: TDBEdit
        Left = 40
        Top = 4
        Width = 49
        Height = 19
        Ctl3D = False
        DataField = 'Hora'
        DataSource = dsAgenda
        ParentCtl3D = False
        TabOrder = 0
      end
      object DBDateEdit1: TDBDateEdit
        Left = 280
        Top = 4
        Width = 113
        Height = 19
        DataField = 'Data'
        DataSource = dsAgenda
        Ctl3D = False
        ParentCtl3D = False
        TabOrder = 1
      end
      object DBEdit2: TDBEdit
        Left = 40
        Top = 25
        Width = 353
        Height = 19
        Ctl3D = False
        DataField = 'Obs'
        DataSource = dsAgenda
        ParentCtl3D = False
        TabOrder = 2
      end
      object DBCheckBox1: TDBCheckBox
        Left = 6
        Top = 47
        Width = 65
        Height = 17
        Alignment = taLeftJustify
        Caption = 'Ativado'
        DataField = 'ativado'
        DataSource = dsAgenda
        TabOrder = 3
        ValueChecked = 'True'
        ValueUnchecked = 'False'
      end
    end
  end
  object btSair: TBitBtn
    Left = 10
    Top = 344
    Width = 185
    Height = 41
    Caption = '&Sair'
    Font.Charset = ANSI_CHARSET
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    OnClick = btSairClick
    Glyph.Data = {
      76060000424D7606000000000000360400002800000018000000180000000100
      08000000000040020000C40E0000C40E00000001000000000000FF00FF000030
      60008B28000089280200422B30003F5368008C280000C1370000B2330000613C
      3400FFC080008D290000B5340000E0400000A9D5AB0052EBD60084260000E3C7
      8E0002FFFE0000FFFF0038556B00802B07002FB7C90079867500F9BF7D009CB3
      4E0066AD33007FB04000DDBB6F00F8BF7C00DCBC6E003E536700E1BC71002AA6
      150000A000000AA20500A0B450009FB450000FA208000C4D4E005F3C320022A5
      1100004C48004D3A290042392400D13B0000A02E0000992C0000872700008927
      000079280C000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000000000000000000000000000
      0000000000000000000000000000000000000000102F30313201010101010101
      010101010100000000000000100D0D2D2E042A2A2A2A2A2A2A2A2A2A01010000
      00000000100D0D0D082C222222222222222222222A01000000000000100D0D0D
      082C222222222222222222222A01000000000000100D0D0D082C222222222222
      222222222A01000000000000100D0D0D082C222222222222222222222A010000
      00000000100D0D0D082C222222222222222222222A01000000000000100D0D0D
      082B222222222222222222222A01000000000000100D0D0D0828292222222222
      222222222A010000000000001516170D08092021222222232425262227010000
      000000001516170D08090A18191A1B1C0A0A1D1E1F01000000000000100D0D0D
      08090A0A0A0A0A0A0A0A0A0A0501000000000000100D0D0D08090A0A0A0A0A0A
      0A0A0A0A0501000000000000100D0D0D08090A0A0A0A0A0A0A0A0A0A05010000
      00000000100D0D0D08090A0A0A0A0A0A0A0A0A0A0501000000000000100D0D0D
      08090A0A0A0A0A0A0A0E0F0E0501000000000000100D0D0D08090A0A0A0A0A0A
      111213121401000000000000100D0D0D08090A0A0A0A0A0A1112131214010000
      000000000B0C0D0D08090A0A0A0A0A0A0A0E0F0E050100000000000000060207
      08090A0A0A0A0A0A0A0A0A0A0501000000000000000000020304050505050505
      0505050501010000000000000000000000010101010101010101010101000000
      0000000000000000000000000000000000000000000000000000}
  end
  object Label5: TLabel
    Left = 200
    Top = 345
    Width = 441
    Height = 33
    Alignment = taCenter
    AutoSize = False
    Caption = 
      'No quadro acima vo'#231#234' poder'#225' alterar ou incluir novos compromissos.' +
      #13#10'Para incluir pressione INSERT'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
    WordWrap = True
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 395
    Width = 665
    Height = 19
    Panels = <>
    SimplePanel = False
  end
  object ADOagenda: TADODataSet
    Connection = DM.ADOdm
    CursorType = ctStatic
    BeforePost = ADOagendaBeforePost
    BeforeScroll = ADOagendaBeforeScroll
    CommandText = 
      'select  *'#13#10' from  Agenda_pessoal'#13#10'Where data >= :pData1  and ' +
      'data <= :pData2'#13#10'order by Data , hora'#13#10
    Parameters = <
      item
        Name = 'pData1'
        Attributes = [paNullable]
        DataType = ftWideString
        NumericScale = 255
        Precision = 255
        Size = 510
        Value = Null
      end
      item
        Name = 'pData2'
        Attributes = [paNullable]
        DataType = ftWideString
        NumericScale = 255
        Precision = 255
        Size = 510
        Value = Null
      end>
    Left = 608
    Top = 352
    object ADOagendaCod_evento: TAutoIncField
      FieldName = 'Cod_evento'
      ReadOnly = True
    end
    object ADOagendaData: TDateTimeField
      FieldName = 'Data'
    end
    object ADOagendaHora: TWideStringField
      FieldName = 'Hora'
      EditMask = '!99:99;1;_'
      Size = 5
    end
    object ADOagendaObs: TWideStringField
      FieldName = 'Obs'
      Size = 50
    end
    object ADOagendaativado: TBooleanField
      FieldName = 'ativado'
    end
  end
  object dsAgenda: TDataSource
    DataSet = ADOagenda
    Left = 640
    Top = 352
  end
end

object frm_agendaPessoal_Resultado: Tfrm_agendaPessoal_Resultado
  Left = 180
  Top = 98
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = '..:: Atenção ::.. __ Rezezu Vururev - Aviso__'
  ClientHeight = 358
  ClientWidth = 532
  Color = clBlack
  OnClose = FormClose
  object GroupBox1: TGroupBox
    Left = 8
    Top = 8
    Width = 513
    Height = 321
    Caption = '   Comunicação   '
    Color = clBtnFace
    Font.Charset = ANSI_CHARSET
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
    TabOrder = 0
    object Label4: TLabel
      Left = 16
      Top = 64
      Width = 481
      Height = 41
      AutoSize = False
      Caption = 'texto informativo'
      Font.Charset = ANSI_CHARSET
      Font.Color = clNavy
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Label3: TLabel
      Left = 16
      Top = 16
      Width = 166
      Height = 16
      Caption = 'Número do agendamento:'
      Font.Charset = ANSI_CHARSET
      Font.Color = clBlack
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object lblNumero: TLabel
      Left = 192
      Top = 16
      Width = 66
      Height = 16
      Caption = 'lblNumero'
      Font.Charset = ANSI_CHARSET
      Font.Color = clNavy
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Label5: TLabel
      Left = 16
      Top = 40
      Width = 190
      Height = 16
      Caption = 'Data e hora do agendamento:'
      Font.Charset = ANSI_CHARSET
      Font.Color = clBlack
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object lblDataHora: TLabel
      Left = 216
      Top = 40
      Width = 75
      Height = 16
      Caption = 'lblDataHora'
      Font.Charset = ANSI_CHARSET
      Font.Color = clNavy
      Font.Height = -13
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Panel1: TPanel
      Left = 16
      Top = 112
      Width = 481
      Height = 105
      BevelOuter = bvLowered
      BevelWidth = 5
      Color = clBtnFace
      ParentColor = False
      TabOrder = 0
      object Label1: TLabel
        Left = 8
        Top = 8
        Width = 90
        Height = 16
        Caption = 'Compromisso:'
        Font.Charset = ANSI_CHARSET
        Font.Color = clNavy
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
      end
      object Label2: TLabel
        Left = 9
        Top = 25
        Width = 461
        Height = 64
        AutoSize = False
        Caption = 'Texto do compromisso'
        Color = clBtnHighlight
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentColor = False
        ParentFont = False
        Transparent = False
        WordWrap = True
      end
    end
    object Panel2: TPanel
      Left = 16
      Top = 216
      Width = 481
      Height = 89
      BevelOuter = bvRaised
      BevelWidth = 5
      Color = clBtnFace
      ParentColor = False
      TabOrder = 1
      object RadioGroup1: TRadioGroup
        Left = 9
        Top = 9
        Width = 376
        Height = 65
        Caption = 'Ação'
        Font.Charset = ANSI_CHARSET
        Font.Color = clNavy
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ItemIndex = 0
        Items.Strings = (
          'Marcar este compromisso como lido'
          'Transferir este compromisso para daqui a 10 minutos')
        ParentFont = False
        TabOrder = 0
      end
      object BitBtn1: TBitBtn
        Left = 392
        Top = 16
        Width = 75
        Height = 57
        Font.Charset = ANSI_CHARSET
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 1
        OnClick = BitBtn1Click
        Kind = bkOK
      end
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 339
    Width = 532
    Height = 19
    Panels = <>
    SimplePanel = False
  end
  object adoEventoGrava: TADODataSet
    Connection = DM.ADOdm
    CursorType = ctStatic
    CommandText = 
      'select data,hora,obs, ativado'#13#10'from agenda_pessoal '#13#10'where '#13#10'cod_ev' +
      'ento = :pCod_evento'#13#10
    Parameters = <
      item
        Name = 'pCod_evento'
        Attributes = [paNullable]
        DataType = ftWideString
        NumericScale = 255
        Precision = 255
        Size = 510
        Value = Null
      end>
    Left = 448
    Top = 8
    object adoEventoGravadata: TDateTimeField
      FieldName = 'data'
    end
    object adoEventoGravahora: TWideStringField
      FieldName = 'hora'
      Size = 5
    end
    object adoEventoGravaobs: TWideStringField
      FieldName = 'obs'
      Size = 50
    end
    object adoEventoGravaativado: TBooleanField
      FieldName = 'ativado'
    end
  end
end

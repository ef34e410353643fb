object frm_Tolmera: Tfrm_Tolmera
  Left = 192
  Top = 107
  Caption = 'frm_Tolmera'
  ClientHeight = 120
  ClientWidth = 200
  OnCreate = FormCreate
  object RxTrayIcon1: TRxTrayIcon
    Hint = 'Pravena - Alerta da Agenda'
    PopupMenu = PopupMenu1
    OnDblClick = RxTrayIcon1DblClick
    Left = 16
    Top = 8
  end
  object PopupMenu1: TPopupMenu
    Left = 48
    Top = 8
    object Abrir1: TMenuItem
      Caption = 'Consulta &Compromissos'
      OnClick = Abrir1Click
    end
    object IncluiCompromissos1: TMenuItem
      Caption = '&Inclui Compromissos'
      OnClick = IncluiCompromissos1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Sair1: TMenuItem
      Caption = '&Fechar'
      OnClick = Sair1Click
    end
  end
  object Timer1: TTimer
    Interval = 60000
    OnTimer = Timer1Timer
    Left = 80
    Top = 8
  end
  object ADOevento: TADODataSet
    Connection = DM.ADOdm
    CursorType = ctStatic
    CommandText = 
      'select data,hora,obs, ativado, Cod_evento'#13#10'from agenda_pessoal '#13#10'wh' +
      'ere '#13#10'data = :pData   and ativado = true'#13#10
    Parameters = <
      item
        Name = 'pData'
        Attributes = [paNullable]
        DataType = ftWideString
        NumericScale = 255
        Precision = 255
        Size = 510
        Value = Null
      end>
    Left = 112
    Top = 8
    object ADOeventodata: TDateTimeField
      FieldName = 'data'
    end
    object ADOeventohora: TWideStringField
      FieldName = 'hora'
      Size = 5
    end
    object ADOeventoobs: TWideStringField
      FieldName = 'obs'
      ReadOnly = True
      Size = 50
    end
    object ADOeventoativado: TBooleanField
      FieldName = 'ativado'
    end
    object ADOeventoCod_evento: TAutoIncField
      FieldName = 'Cod_evento'
      ReadOnly = True
    end
  end
end

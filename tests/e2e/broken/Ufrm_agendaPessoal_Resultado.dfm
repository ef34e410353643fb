object frm_agendaPessoal_Resultado: Tfrm_agendaPessoal_Resultado
  object GroupBox1: TGrupoQueNaoExiste
  end
end

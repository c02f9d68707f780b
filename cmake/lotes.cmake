# Files compiled alone in a unity build (CMakeLists.txt): each keeps names of
# its own (constants, helpers in an anonymous namespace, a using of another
# namespace's names) that another file of its batch keeps too.
set_source_files_properties(
  src/lookups/mdl_load_cadastros.cpp
  src/lookups/mdl_load_documentos.cpp
  src/lookups/mdl_load_entidades.cpp
  src/lookups/mdl_load_fiscal.cpp
  src/relatorio/exportacao_relatorio.cpp
  src/finance/form_financeiro_fluxo.cpp
  src/invoicing/form_parametrizanfe.cpp
  src/production/form_of_ordens.cpp
  src/production/form_of_lancamentos.cpp
  src/purchasing/form_estoquemovimentacaodepositos.cpp
  src/purchasing/form_recebimentomaterial.cpp
  src/purchasing/form_recebimentomaterial_cabecalho.cpp
  src/purchasing/form_recebimentomaterial_financeiro.cpp
  src/purchasing/form_recebimentomaterial_itens.cpp
  src/purchasing/form_recebimentomaterial_pedido.cpp
  src/purchasing/mdl_pedidos_compra.cpp
  src/sales/form_orcamento_cabecalho.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

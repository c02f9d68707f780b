# Files compiled alone in a unity build (CMakeLists.txt): each keeps names of
# its own (constants, helpers in an anonymous namespace, a using of another
# namespace's names) that another file of its batch keeps too.
set_source_files_properties(
  src/lookups/mdl_load_cadastros.cpp
  src/lookups/mdl_load_documentos.cpp
  src/lookups/mdl_load_entidades.cpp
  src/lookups/mdl_load_fiscal.cpp
  src/relatorio/exportacao_relatorio.cpp
  src/relatorio/progresso_leitura.cpp
  src/finance/form_financeiro_fluxo.cpp
  src/invoicing/form_parametrizanfe.cpp
  src/production/form_of_ordens.cpp
  src/purchasing/form_estoquemovimentacaodepositos.cpp
  src/purchasing/form_recebimentomaterial.cpp
  src/purchasing/form_recebimentomaterial_cabecalho.cpp
  src/purchasing/form_recebimentomaterial_financeiro.cpp
  src/purchasing/form_recebimentomaterial_itens.cpp
  src/purchasing/mdl_pedidos_compra.cpp
  src/sales/form_followup.cpp
  src/sales/form_orcamento_cabecalho.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Test files keep their names in a namespace of their own (named after the
# file). The support and scenario files below keep helpers of one name
# (`b()`, `db()`) in the namespace they share with their neighbours. The
# users' build (ORDANIX_TESTS=OFF) has no test target to name.
if(TARGET ordanix_test_support)
  set_source_files_properties(
    tests/support/mundo_relatorios_operacoes.cpp
    tests/support/mundo_relatorios.cpp
    TARGET_DIRECTORY ordanix_test_support
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
if(TARGET testes_duas_estacoes)
  set_source_files_properties(
    tests/e2e/estacoes_numeros.cpp
    TARGET_DIRECTORY testes_duas_estacoes
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()

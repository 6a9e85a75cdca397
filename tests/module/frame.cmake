# Error presentation and the accounting inconsistency report.
kolta_add_test(tst_erro SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_erro.cpp LIBS boletim_abate_erro)
kolta_add_test(tst_inconsistencia SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inconsistencia.cpp
  LIBS boletim_abate_erro)
kolta_add_test(tst_modulo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_modulo.cpp LIBS boletim_abate_modulo)
kolta_add_test(tst_roteiro SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_roteiro.cpp
  LIBS boletim_abate_modulo bulletin_forms_test_support)
# Every window of the module in the host's three languages.
kolta_add_test(tst_idiomas SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_idiomas.cpp LIBS boletim_abate_modulo)

# From the click on "Altera" to the detail painted, through the module's export; run by
# hand, not by ctest.
add_executable(bench_detalhe ${CMAKE_CURRENT_LIST_DIR}/bench_detalhe.cpp)
target_link_libraries(bench_detalhe PRIVATE boletim_abate_modulo test_support Qt6::Test)

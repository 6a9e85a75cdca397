# Error presentation and the accounting inconsistency report.
kolta_add_test(tst_erro SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_erro.cpp LIBS boletim_abate_erro)
kolta_add_test(tst_inconsistencia SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inconsistencia.cpp
  LIBS boletim_abate_erro)
kolta_add_test(tst_modulo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_modulo.cpp LIBS boletim_abate_modulo)
kolta_add_test(tst_roteiro SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_roteiro.cpp LIBS boletim_abate_modulo)
# Every window of the module in the host's three languages.
kolta_add_test(tst_idiomas SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_idiomas.cpp LIBS boletim_abate_modulo)

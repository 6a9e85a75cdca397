# The previous-bulletin rule of the slaughter bulletin (pkg_boletim_abate.boletim_anterior).
kolta_add_test(tst_BoletimAnterior SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_BoletimAnterior.cpp)

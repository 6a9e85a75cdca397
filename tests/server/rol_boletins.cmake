# The register of a period's bulletins and the herd-balance chain
# (pkg_boletim_abate.rol_boletins, recalcula_saldos).
kolta_add_test(tst_RolBoletins SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_RolBoletins.cpp)

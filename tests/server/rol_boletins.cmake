# The register of a period's bulletins and the herd-balance chain
# (pkg_boletim_abate.rol_boletins, recalcula_saldos).
kolta_add_test(tst_RolBoletins SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_RolBoletins.cpp)

# Listing and recomputing a year's chain on years of history; run by hand, not by ctest.
add_executable(bench_rol ${CMAKE_CURRENT_LIST_DIR}/bench_rol.cpp)
target_link_libraries(bench_rol PRIVATE test_support PostgreSQL::PostgreSQL)
target_compile_definitions(bench_rol PRIVATE KOLTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Listing, recomputing, generating and printing beside purchase writers; run by hand, not by ctest.
find_package(Threads REQUIRED)
add_executable(bench_concorrencia ${CMAKE_CURRENT_LIST_DIR}/bench_concorrencia.cpp)
target_link_libraries(bench_concorrencia PRIVATE test_support PostgreSQL::PostgreSQL Threads::Threads)
target_compile_definitions(bench_concorrencia PRIVATE KOLTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

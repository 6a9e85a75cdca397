# Server routines of the slaughter bulletin (pkg_boletim_abate).
kolta_add_test(tst_BulletinRoutines SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_BulletinRoutines.cpp)

# History-independence benchmark of the bulletin routines; run by hand, not by ctest.
add_executable(bench_history ${CMAKE_CURRENT_LIST_DIR}/bench_history.cpp)
target_link_libraries(bench_history PRIVATE test_support PostgreSQL::PostgreSQL)
target_compile_definitions(bench_history PRIVATE KOLTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

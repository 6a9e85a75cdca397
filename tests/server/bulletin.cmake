# Server routines of the slaughter bulletin (pkg_boletim_abate).
kolta_add_test(tst_BulletinRoutines SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_BulletinRoutines.cpp)

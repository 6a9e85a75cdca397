# Attacks on the server as a login of the module's role: routines that run with
# their owner's rights, and company and restriction rules on the rows.
kolta_add_test(tst_OwnerRights SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_OwnerRights.cpp)
kolta_add_test(tst_CompanyRowSecurity SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_CompanyRowSecurity.cpp)

# What the company rule costs on a bulletin's lines, owner against company user;
# run by hand, not by ctest.
add_executable(bench_policy ${CMAKE_CURRENT_LIST_DIR}/bench_policy.cpp)
target_link_libraries(bench_policy PRIVATE test_support PostgreSQL::PostgreSQL)

kolta_add_test(test_db_query SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_query.cpp LIBS platform_db)


kolta_add_test(test_db_updates SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_updates.cpp LIBS platform_db)

# Query against bare libpq and the toolkit's SQL module on 100,000 rows (not run by ./test).
find_package(Qt6 6.4 QUIET COMPONENTS Sql)
if(TARGET Qt6::Sql)
  add_executable(bench_dataset ${CMAKE_CURRENT_LIST_DIR}/db/bench_dataset.cpp)
  target_link_libraries(bench_dataset PRIVATE platform_db test_support Qt6::Sql)
endif()

kolta_add_test(test_db_database SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_database.cpp LIBS platform_db)
kolta_add_test(test_db_transaction SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_transaction.cpp LIBS platform_db)
kolta_add_test(test_db_databaseerror SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_databaseerror.cpp LIBS platform_db)

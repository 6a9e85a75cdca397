kolta_add_test(test_db_query SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_query.cpp LIBS platform_db)


kolta_add_test(test_db_updates SOURCES ${CMAKE_CURRENT_LIST_DIR}/db/tst_updates.cpp LIBS platform_db)

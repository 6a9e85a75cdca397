kolta_add_test(framework_dialog_sql
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialog_sql.cpp
  LIBS framework_sqlclauses)

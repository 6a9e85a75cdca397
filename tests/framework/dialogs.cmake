kolta_add_test(framework_criterio_sql
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_criterio_sql.cpp
  LIBS framework_sqlclauses)

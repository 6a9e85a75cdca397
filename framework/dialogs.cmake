# Filter and search dialogs, the listing report and the SQL helpers behind them.
add_library(framework_sqlclauses STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ClausulasSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClausulasSql.h
  ${CMAKE_CURRENT_LIST_DIR}/CriterioSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CriterioSql.h
  ${CMAKE_CURRENT_LIST_DIR}/PesquisaSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PesquisaSql.h)
target_link_libraries(framework_sqlclauses PUBLIC platform_core Qt6::Core)

# Filter and search dialogs, the listing report and the SQL helpers behind them.
add_library(framework_sqlclauses STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ClausulasSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClausulasSql.h
  ${CMAKE_CURRENT_LIST_DIR}/CriterioSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CriterioSql.h
  ${CMAKE_CURRENT_LIST_DIR}/PesquisaSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PesquisaSql.h)
target_link_libraries(framework_sqlclauses PUBLIC platform_core platform_db Qt6::Core)

add_library(framework_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/C_Filter5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_Filter5.h
  ${CMAKE_CURRENT_LIST_DIR}/C_FiltroGlobal2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_FiltroGlobal2.h
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaBase.h
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaColunas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaColunas.h
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaGlobal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaGlobal.h
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaGlobal2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaGlobal2.h
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaGlobal5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_PesquisaGlobal5.h)
target_link_libraries(framework_dialogs PUBLIC framework_sqlclauses framework_forms platform_db platform_ui)

add_library(framework_listing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Relatorio_Default5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Relatorio_Default5.h
  ${CMAKE_CURRENT_LIST_DIR}/U_Listagem5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Listagem5.h)
target_link_libraries(framework_listing PUBLIC framework_preview platform_report platform_ui platform_db)

# Wires the filter dialog and the listing into the browse form.
add_library(framework_entrygrid_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/RegistroDialogos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroDialogos.h)
target_link_libraries(framework_entrygrid_dialogs PUBLIC framework_forms framework_dialogs framework_listing)

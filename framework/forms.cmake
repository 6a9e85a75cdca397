# The generic forms every window of the module derives from.
add_library(framework_forms STATIC
  ${CMAKE_CURRENT_LIST_DIR}/C_Global_Form5.h ${CMAKE_CURRENT_LIST_DIR}/C_Global_Form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_Form5.h ${CMAKE_CURRENT_LIST_DIR}/C_Form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_EntryGrid5.h ${CMAKE_CURRENT_LIST_DIR}/C_EntryGrid5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryGridSeams.h
  ${CMAKE_CURRENT_LIST_DIR}/C_DetailGrid5.h ${CMAKE_CURRENT_LIST_DIR}/C_DetailGrid5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Restricoes.h ${CMAKE_CURRENT_LIST_DIR}/Restricoes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdenacaoTitulo.h ${CMAKE_CURRENT_LIST_DIR}/OrdenacaoTitulo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LegendasMensagens.h ${CMAKE_CURRENT_LIST_DIR}/LegendasMensagens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CriteriosFiltro.h ${CMAKE_CURRENT_LIST_DIR}/CriteriosFiltro.cpp)
target_link_libraries(framework_forms PUBLIC platform_ui platform_db framework_sqlclauses)

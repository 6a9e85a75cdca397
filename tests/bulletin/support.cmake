# What the bulletin printout tests share: the module's connection on their database,
# the browser's selection of a bulletin, character pages read by column.
add_library(bulletin_print_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/SelecaoBoletim.h ${CMAKE_CURRENT_LIST_DIR}/support/SelecaoBoletim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/PaginasTexto.h ${CMAKE_CURRENT_LIST_DIR}/support/PaginasTexto.cpp)
target_link_libraries(bulletin_print_test_support PUBLIC test_support_db bulletin_print Qt6::Test)

# The browser as the module shows it, and the windows its own actions open.
if(TARGET bulletin_forms)
  add_library(bulletin_forms_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/support/JanelasModais.h ${CMAKE_CURRENT_LIST_DIR}/support/JanelasModais.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/NavegadorTeste.h ${CMAKE_CURRENT_LIST_DIR}/support/NavegadorTeste.cpp)
  target_link_libraries(bulletin_forms_test_support PUBLIC bulletin_forms Qt6::Test)
endif()

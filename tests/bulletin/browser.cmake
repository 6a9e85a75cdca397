# The bulletin browser: its statements and generation, the form, the module's export.
if(NOT TARGET bulletin_model)
  return()
endif()

kolta_add_test(bulletin_lista_boletins SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser/tst_ListaBoletins.cpp
               LIBS bulletin_model)

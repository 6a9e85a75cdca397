# The bulletin browser: its statements and generation, the form, the module's export.
if(NOT TARGET bulletin_model)
  return()
endif()

kolta_add_test(bulletin_lista_boletins SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser/tst_ListaBoletins.cpp
               LIBS bulletin_model)

if(TARGET bulletin_forms)
  kolta_add_test(bulletin_navegador SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser/tst_U_BoletimAbate.cpp
                 LIBS bulletin_forms)
endif()

# Draws docs/boletim-abate.png; run by hand after a change of the browser's look.
if(TARGET bulletin_forms)
  add_executable(boletim_screenshot ${CMAKE_CURRENT_LIST_DIR}/browser/boletim_screenshot.cpp)
  target_link_libraries(boletim_screenshot PRIVATE bulletin_forms test_support_db)
endif()

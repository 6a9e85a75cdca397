# The register of a period's bulletins: the window, its printout, the browser's
# "Rol" button, against the detail's own figures.
if(TARGET bulletin_forms)
  kolta_add_test(tst_U_RolBoletins SOURCES ${CMAKE_CURRENT_LIST_DIR}/rol/tst_U_RolBoletins.cpp
                 LIBS bulletin_forms test_support_db)

  # Draws docs/rol-boletins.png; run by hand after a change of the window's look.
  add_executable(rol_boletins_screenshot ${CMAKE_CURRENT_LIST_DIR}/rol/rol_boletins_screenshot.cpp)
  target_link_libraries(rol_boletins_screenshot PRIVATE bulletin_forms test_support_db)
endif()

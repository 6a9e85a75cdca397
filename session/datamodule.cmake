# Data module: the shared connection Data_Base with its after-connect steps, the
# session's company, the login settings and the module's utility routines.
add_library(module_datamodule STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Datamodule_Library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Datamodule_Library.h
  ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoLogin.h
  ${CMAKE_CURRENT_LIST_DIR}/Utilitarios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utilitarios.h
  )
target_link_libraries(module_datamodule PUBLIC platform_db platform_ui platform_core Qt6::Gui Qt6::Core)

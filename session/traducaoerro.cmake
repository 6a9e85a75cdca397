# What a failure tells the user: secrets masked, the server's translation of the text.
add_library(session_traducao_erro STATIC
  ${CMAKE_CURRENT_LIST_DIR}/OcultaSenha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OcultaSenha.h
  ${CMAKE_CURRENT_LIST_DIR}/TraducaoErro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraducaoErro.h)
target_link_libraries(session_traducao_erro PUBLIC platform_db platform_ui platform_core Qt6::Core)

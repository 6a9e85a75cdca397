# The bulletin's line editors and their dialogs, on a real server.
add_library(bulletin_editors_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/editors/EditoresTeste.h ${CMAKE_CURRENT_LIST_DIR}/editors/EditoresTeste.cpp)
target_link_libraries(bulletin_editors_test_support PUBLIC test_support bulletin_forms_test_support)

foreach(unit RelBoletimAbate RelDemonstICMS ObservacaoBoletim CorrecaoLinhas)
  kolta_add_test(bulletin_${unit} SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors/tst_${unit}.cpp
                 LIBS bulletin_editors_test_support)
endforeach()

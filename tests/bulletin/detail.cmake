# The bulletin detail: the herd movement and the detail and certificate forms.
kolta_add_test(tst_MovimentacaoGado SOURCES ${CMAKE_CURRENT_LIST_DIR}/detail/tst_MovimentacaoGado.cpp
               LIBS bulletin_model test_support_db)

add_library(bulletin_detail_navegador STATIC ${CMAKE_CURRENT_LIST_DIR}/detail/NavegadorTeste.h
            ${CMAKE_CURRENT_LIST_DIR}/detail/NavegadorTeste.cpp)
target_link_libraries(bulletin_detail_navegador PUBLIC bulletin_forms)

kolta_add_test(tst_BoletimAbateDetalhe SOURCES ${CMAKE_CURRENT_LIST_DIR}/detail/tst_BoletimAbateDetalhe.cpp
               LIBS bulletin_detail_navegador)

# Draws docs/boletim-detalhe.png; run by hand after a change of the detail's look.
add_executable(bulletin_detalhe_screenshot ${CMAKE_CURRENT_LIST_DIR}/detail/boletim_detalhe_screenshot.cpp)
target_link_libraries(bulletin_detalhe_screenshot PRIVATE bulletin_detail_navegador test_support_db)

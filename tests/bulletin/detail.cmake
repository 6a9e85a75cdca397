# The bulletin detail: the herd movement and the detail and certificate forms.
kolta_add_test(tst_MovimentacaoGado SOURCES ${CMAKE_CURRENT_LIST_DIR}/detail/tst_MovimentacaoGado.cpp
               LIBS bulletin_model test_support_db)

kolta_add_test(tst_BoletimAbateDetalhe SOURCES ${CMAKE_CURRENT_LIST_DIR}/detail/tst_BoletimAbateDetalhe.cpp
               LIBS bulletin_forms_test_support)

# Draws docs/boletim-detalhe.png; run by hand after a change of the detail's look.
add_executable(bulletin_detalhe_screenshot ${CMAKE_CURRENT_LIST_DIR}/detail/boletim_detalhe_screenshot.cpp)
target_link_libraries(bulletin_detalhe_screenshot PRIVATE bulletin_forms test_support_db Qt6::Test)

# The bulletin detail: the herd movement and the detail and certificate forms.
kolta_add_test(tst_MovimentacaoGado SOURCES ${CMAKE_CURRENT_LIST_DIR}/detail/tst_MovimentacaoGado.cpp
               LIBS bulletin_model)

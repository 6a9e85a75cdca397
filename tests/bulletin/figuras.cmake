# Every printout of a bulletin against the others, figure by figure, on the
# demonstration days and on purchases made for the figures they once disagreed on.
kolta_add_test(tst_FigurasBoletim SOURCES ${CMAKE_CURRENT_LIST_DIR}/figuras/tst_FigurasBoletim.cpp
               LIBS bulletin_print_test_support)
target_compile_definitions(tst_FigurasBoletim PRIVATE FIGURAS_DIR="${CMAKE_CURRENT_LIST_DIR}/figuras")

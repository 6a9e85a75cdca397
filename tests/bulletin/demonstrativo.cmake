# The ICMS credit demonstrative: values only on the character engine, the form layout
# on the banded engine, on purchase days made for them.
kolta_add_test(tst_ImpressaoDemonstrativoTexto
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/demonstrativo/tst_ImpressaoDemonstrativoTexto.cpp
               LIBS bulletin_print_test_support)
target_compile_definitions(tst_ImpressaoDemonstrativoTexto PRIVATE
                           DEMONSTRATIVO_DIR="${CMAKE_CURRENT_LIST_DIR}/demonstrativo"
                           TEXTPRINT_DIR="${CMAKE_CURRENT_LIST_DIR}/textprint")
kolta_add_test(tst_DemonstrativoFormulario
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/demonstrativo/tst_DemonstrativoFormulario.cpp
               LIBS bulletin_print_test_support)
target_compile_definitions(tst_DemonstrativoFormulario PRIVATE
                           DEMONSTRATIVO_DIR="${CMAKE_CURRENT_LIST_DIR}/demonstrativo"
                           TEXTPRINT_DIR="${CMAKE_CURRENT_LIST_DIR}/textprint")

# Writes the demonstration bulletin's demonstrative as PDF; run by hand to redraw
# docs/demonstrativo.png (pdftoppm -r 100).
add_executable(demonstrativo_pdf ${CMAKE_CURRENT_LIST_DIR}/demonstrativo/demonstrativo_pdf.cpp)
target_link_libraries(demonstrativo_pdf PRIVATE bulletin_print_test_support)

# The ICMS credit demonstrative: values only on the character engine, the form layout
# on the banded engine, on purchase days made for them.
foreach(test tst_ImpressaoDemonstrativoTexto tst_DemonstrativoFormulario)
  kolta_add_test(${test} SOURCES ${CMAKE_CURRENT_LIST_DIR}/demonstrativo/${test}.cpp
                 LIBS bulletin_print_test_support)
  target_compile_definitions(${test} PRIVATE DEMONSTRATIVO_DIR="${CMAKE_CURRENT_LIST_DIR}/demonstrativo"
                             TEXTPRINT_DIR="${CMAKE_CURRENT_LIST_DIR}/textprint")
endforeach()

# Writes the demonstration bulletin's demonstrative as PDF; run by hand to redraw
# docs/demonstrativo.png (pdftoppm -r 100).
add_executable(demonstrativo_pdf ${CMAKE_CURRENT_LIST_DIR}/demonstrativo/demonstrativo_pdf.cpp)
target_link_libraries(demonstrativo_pdf PRIVATE bulletin_print_test_support)

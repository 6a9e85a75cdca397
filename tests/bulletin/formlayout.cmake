# The bulletin form layouts, read from the engine's placed items.
kolta_add_test(tst_BoletimFormulario SOURCES ${CMAKE_CURRENT_LIST_DIR}/formlayout/tst_BoletimFormulario.cpp
               LIBS bulletin_print test_support_db)

# Writes the demonstration bulletin's PDFs in both layouts and times the printout; run
# by hand to redraw docs/boletim-layout*.png (pdftoppm -r 100).
add_executable(bulletin_formulario_pdf ${CMAKE_CURRENT_LIST_DIR}/formlayout/boletim_formulario_pdf.cpp)
target_link_libraries(bulletin_formulario_pdf PRIVATE bulletin_print test_support_db)

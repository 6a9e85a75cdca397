# The text-mode bulletin printout, its shared routines and the character job as JSON.
kolta_add_test(tst_ImpressaoBoletimTexto
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/textprint/tst_ImpressaoBoletimTexto.cpp
               LIBS bulletin_print_test_support)
target_compile_definitions(tst_ImpressaoBoletimTexto PRIVATE TEXTPRINT_DIR="${CMAKE_CURRENT_LIST_DIR}/textprint")
kolta_add_test(tst_ConcatenaNFP SOURCES ${CMAKE_CURRENT_LIST_DIR}/textprint/tst_ConcatenaNFP.cpp
               LIBS bulletin_model)
kolta_add_test(tst_CellJson SOURCES ${CMAKE_CURRENT_LIST_DIR}/textprint/tst_CellJson.cpp
               LIBS platform_cellprint)

# The printout of a large day against one set-based read of its lines; run by hand.
add_executable(bench_texto ${CMAKE_CURRENT_LIST_DIR}/textprint/bench_texto.cpp)
target_link_libraries(bench_texto PRIVATE bulletin_print_test_support)
target_compile_definitions(bench_texto PRIVATE TEXTPRINT_DIR="${CMAKE_CURRENT_LIST_DIR}/textprint"
                                                  KOLTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

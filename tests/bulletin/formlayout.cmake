# The bulletin form layouts, read from the engine's placed items.
kolta_add_test(tst_BoletimFormulario SOURCES ${CMAKE_CURRENT_LIST_DIR}/formlayout/tst_BoletimFormulario.cpp
               LIBS bulletin_print)

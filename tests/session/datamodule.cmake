kolta_add_test(test_datamodule SOURCES ${CMAKE_CURRENT_LIST_DIR}/datamodule/tst_datamodule.cpp
               LIBS module_datamodule)

kolta_add_test(test_format
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_format.cpp
  LIBS platform_core)

# Local date-times from a cached zone offset, against the zone database itself.
kolta_add_test(test_localtime
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_localtime.cpp
  LIBS platform_core)

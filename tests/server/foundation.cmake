# Tests of the database side: schema loading, the session and company routines,
# and the translation of server errors.
kolta_add_test(server_schema_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_schema.cpp)
target_compile_definitions(server_schema_test PRIVATE KOLTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

kolta_add_test(server_routines_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_routines.cpp)

kolta_add_test(server_error_message_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_error_message.cpp)

# The layer order of the tree, bottom to top. A file may include from its own folder
# and from folders of a lower rank; folders of one rank are peers that do not include
# each other. tests/ may include anything and is not checked.
set(KOLTA_LAYERS
  platform/core      0
  platform/db        1
  platform/ui        2
  platform/page      3   # page documents, outputs and the viewer, under both engines
  platform/report    4
  platform/cellprint 5   # still builds on the banded engine's page types
  session           10   # the data module and the utility routines
  framework         20
  bulletin/model    30
  bulletin/print    31
  bulletin/forms    32
  module            40   # exports, start-up, error form
  tools             50
  host              50)

# Top folders whose every file must sit in one of the layers above.
set(KOLTA_LAYERED_ROOTS platform session framework bulletin module tools host)

# The layer folder holding a path of the tree and its rank; empty when none does.
function(kolta_layer_of path out_folder out_rank)
  set(best_folder "")
  set(best_rank "")
  set(best_length 0)
  set(pairs ${KOLTA_LAYERS})
  while(pairs)
    list(POP_FRONT pairs folder rank)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best_folder ${folder})
      set(best_rank ${rank})
      set(best_length ${length})
    endif()
  endwhile()
  set(${out_folder} "${best_folder}" PARENT_SCOPE)
  set(${out_rank} "${best_rank}" PARENT_SCOPE)
endfunction()

# Fails with every include of a layered file that points up or sideways.
function(kolta_check_layers source_dir)
  set(globs)
  foreach(root IN LISTS KOLTA_LAYERED_ROOTS)
    list(APPEND globs ${source_dir}/${root}/*.h ${source_dir}/${root}/*.hpp
         ${source_dir}/${root}/*.cpp ${source_dir}/${root}/*.c)
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${source_dir} ${globs})
  list(SORT files)

  set(faults)
  foreach(file IN LISTS files)
    kolta_layer_of(${file} from_folder from_rank)
    if(from_folder STREQUAL "")
      list(APPEND faults "${file}: its folder has no place in the layer order (cmake/Layers.cmake)")
      continue()
    endif()
    file(READ ${source_dir}/${file} text)
    string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[\"<][^\">\n]+[\">]" includes "${text}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*include[ \t]*[\"<]([^\">\n]+)[\">]" "\\1" name "${line}")
      string(REGEX MATCH "^[ \t\n]*#[ \t]*include[ \t]*<" angled "${line}")
      # A quoted name is looked up beside the file first, then from the top.
      get_filename_component(dir ${file} DIRECTORY)
      if(NOT angled AND EXISTS ${source_dir}/${dir}/${name})
        cmake_path(NORMAL_PATH dir OUTPUT_VARIABLE target)
        cmake_path(APPEND target ${name})
        cmake_path(NORMAL_PATH target)
      else()
        cmake_path(SET target NORMALIZE "${name}")
      endif()
      kolta_layer_of(${target} to_folder to_rank)
      if(to_folder STREQUAL "" OR to_folder STREQUAL from_folder)
        continue()    # outside the tree's layers (Qt, libpq, generated files) or its own folder
      endif()
      if(to_rank LESS from_rank)
        continue()
      endif()
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}\n")
      list(LENGTH breaks number)
      string(REGEX MATCH "^\n" leading "${line}")
      if(leading)
        math(EXPR number "${number} + 1")
      endif()
      if(to_rank EQUAL from_rank)
        set(where "beside")
      else()
        set(where "above")
      endif()
      list(APPEND faults "${file}:${number}: includes ${target}: ${to_folder} sits ${where} ${from_folder}")
    endforeach()
  endforeach()

  if(faults)
    list(LENGTH faults count)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "layer check: ${count} include(s) against the layer order:\n  ${text}\n"
                        "Move the shared code down, or pass it up through a seam.")
  endif()
endfunction()

# Makes every target defined under the given top folders wait for layer_check.
function(kolta_depend_on_layer_check)
  foreach(root IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
      _kolta_depend_in_directory(${CMAKE_SOURCE_DIR}/${root})
    endif()
  endforeach()
endfunction()

function(_kolta_depend_in_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} layer_check)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _kolta_depend_in_directory(${sub})
  endforeach()
endfunction()

# As a script: cmake [-D KOLTA_SOURCE_DIR=<tree>] [-D KOLTA_STAMP=<file>] -P Layers.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT KOLTA_SOURCE_DIR)
    get_filename_component(KOLTA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
  endif()
  kolta_check_layers(${KOLTA_SOURCE_DIR})
  if(KOLTA_STAMP)
    file(TOUCH ${KOLTA_STAMP})
  endif()
  message(STATUS "layer check: every include points down the layer order")
endif()

# The layer table (src/layers.txt), read into LAYER_FOLDERS, lowest first, and for each folder
# LAYER_BELOW_<folder>, the folders its files may include besides its own.
function(inkvale_read_layers table)
  file(STRINGS ${table} rows REGEX "^[a-z]+:")
  set(folders)
  foreach(row ${rows})
    string(REGEX MATCH "^([a-z]+):(.*)$" matched "${row}")
    set(folder ${CMAKE_MATCH_1})
    separate_arguments(below UNIX_COMMAND "${CMAKE_MATCH_2}")
    list(APPEND folders ${folder})
    set(LAYER_BELOW_${folder} ${below} PARENT_SCOPE)
  endforeach()
  set(LAYER_FOLDERS ${folders} PARENT_SCOPE)
endfunction()

# One static library, inkvale_<folder>, of every source in a folder of src/ and its subfolders (the
# folder's main.cpp aside), linked to the libraries of the folders below it. Its headers are seen,
# as "<folder>/...", by it and by the libraries that link it and by nothing else: the include path
# of each library holds a folder of its own with one link, to its sources, so an include of a
# folder the table does not put below finds no header.
function(inkvale_folder_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/main\\.cpp$")
  if(NOT sources)
    # A folder that holds no code yet still links as an empty library.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/inkvale_${folder}_empty.cpp)
    file(WRITE ${sources} "// This folder holds no code yet.\n")
  endif()
  add_library(inkvale_${folder} STATIC ${sources})
  set(headers ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${headers})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${headers}/${folder} SYMBOLIC)
  target_include_directories(inkvale_${folder} PUBLIC ${headers})
  foreach(below ${ARGN})
    target_link_libraries(inkvale_${folder} PUBLIC inkvale_${below})
  endforeach()
  inkvale_warnings(inkvale_${folder})
endfunction()

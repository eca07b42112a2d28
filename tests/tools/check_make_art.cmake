cmake_minimum_required(VERSION 3.25)
# Paints the pictures again with tools/make_art into WORK and checks that every one of them is
# the committed file of the same name in ASSETS/textures.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/textures)
execute_process(COMMAND ${MAKE_ART} ${ASSETS} ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_art exited ${rc}: ${err}")
endif()
file(GLOB painted RELATIVE ${WORK}/textures ${WORK}/textures/*.png)
if(NOT painted)
  message(FATAL_ERROR "make_art painted nothing")
endif()
foreach(name ${painted})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/textures/${name}
    ${ASSETS}/textures/${name} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "assets/textures/${name} is not what make_art paints; run "
      "build/release/tools/make_art assets after changing it")
  endif()
endforeach()

# `make uninstall`: removes what `cmake --install BUILD_DIR --prefix PREFIX` writes under
# $ENV{DESTDIR}, and nothing else.
#   DESTDIR=... cmake -DBUILD_DIR=build -DPREFIX=/usr/local -P packaging/uninstall.cmake
# The build's install rules run again into a scratch directory to say which files those are: the
# manifest of the last install would name whatever was installed last from this build (a test's
# scratch install among them), not what this PREFIX holds.
if(NOT BUILD_DIR OR NOT IS_ABSOLUTE "${PREFIX}")
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=DIR -DPREFIX=/ABSOLUTE/PATH -P uninstall.cmake")
endif()
get_filename_component(BUILD_DIR "${BUILD_DIR}" ABSOLUTE)
set(destdir "$ENV{DESTDIR}")
string(RANDOM LENGTH 8 run)  # two uninstalls at once (tests) keep apart
set(scratch ${BUILD_DIR}/uninstall-scratch-${run})
file(REMOVE_RECURSE ${scratch})
set(ENV{DESTDIR} ${scratch})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE rc)
set(ENV{DESTDIR} "${destdir}")
if(NOT rc EQUAL 0)
  file(REMOVE_RECURSE ${scratch})
  message(FATAL_ERROR "cannot list what the install of ${BUILD_DIR} writes (build it first)")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${scratch} ${scratch}/*)
file(GLOB_RECURSE dirs LIST_DIRECTORIES true RELATIVE ${scratch} ${scratch}/*)
file(REMOVE_RECURSE ${scratch})
if(NOT files)
  message(FATAL_ERROR "the install rules of ${BUILD_DIR} write nothing")
endif()
foreach(file ${files})
  if(EXISTS "${destdir}/${file}" OR IS_SYMLINK "${destdir}/${file}")
    message(STATUS "Removing: ${destdir}/${file}")
    file(REMOVE "${destdir}/${file}")
  endif()
endforeach()
# The directories made for the program alone (share/doc/pennantry) go too once empty; the
# shared ones (bin, share/man/man1) stay.
foreach(dir ${dirs})
  get_filename_component(name ${dir} NAME)
  if(name STREQUAL "pennantry" AND IS_DIRECTORY "${destdir}/${dir}")
    execute_process(COMMAND rmdir "${destdir}/${dir}" ERROR_QUIET)  # only when empty
  endif()
endforeach()

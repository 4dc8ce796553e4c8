# CPack's pre-build step of the Debian package: the changelog and the copyright file in the
# package's documents, and the manual page compressed, as Debian's policy asks.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docs ${root}/share/doc/pennantry)

# The changelog's latest entry names the package's version; one that does not is a release
# half made.
file(READ ${CPACK_PENNANTRY_PACKAGING_DIR}/changelog top LIMIT 200)
string(REGEX MATCH "^[^\n]*" top "${top}")
if(NOT top MATCHES "^pennantry \\(${CPACK_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR
          "packaging/changelog begins with \"${top}\", not version ${CPACK_PACKAGE_VERSION}")
endif()
file(COPY ${CPACK_PENNANTRY_PACKAGING_DIR}/changelog ${CPACK_PENNANTRY_PACKAGING_DIR}/copyright
     DESTINATION ${docs} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(file ${docs}/changelog ${root}/share/man/man1/pennantry.1)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()

# The zip for Windows users (target windows-zip): tarvino-<version>-win64.zip at the top of the
# build folder, one folder inside with both programs, stripped, and the texts with CRLF line ends.
set(TARVINO_ZIP_NAME tarvino-${PROJECT_VERSION}-win64)
set(TARVINO_ZIP_FILE ${PROJECT_BINARY_DIR}/${TARVINO_ZIP_NAME}.zip)
set(_zip_texts ${PROJECT_BINARY_DIR}/zip-texts)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${_zip_texts}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${_zip_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

set(_zip_stage ${PROJECT_BINARY_DIR}/zip-stage)
set(_zip_folder ${_zip_stage}/${TARVINO_ZIP_NAME})
if(CMAKE_STRIP)
  set(_zip_program ${CMAKE_STRIP} -o)
else()
  set(_zip_program ${CMAKE_COMMAND} -E copy)
endif()
add_custom_command(
  OUTPUT ${TARVINO_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_zip_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_zip_folder}
  COMMAND ${_zip_program} ${_zip_folder}/tarvino.exe $<TARGET_FILE:tarvino>
  COMMAND ${_zip_program} ${_zip_folder}/tarvino-diag.exe $<TARGET_FILE:tarvino-diag>
  COMMAND ${CMAKE_COMMAND} -E copy ${_zip_texts}/README.txt ${_zip_texts}/LICENSE.txt ${_zip_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${_zip_stage}
          ${CMAKE_COMMAND} -E tar cf ${TARVINO_ZIP_FILE} --format=zip ${TARVINO_ZIP_NAME}
  DEPENDS tarvino tarvino-diag ${_zip_texts}/README.txt ${_zip_texts}/LICENSE.txt
  COMMENT "Packing ${TARVINO_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${TARVINO_ZIP_FILE})

# What Windows players get, at the top of the build folder:
#   windows-zip        tarvino-<version>-win64.zip, one folder inside;
#   windows-installer  tarvino-<version>-setup.exe, built with NSIS (makensis) when it is there.
# Both take the same files from one staging folder: the three programs, stripped; README.txt and
# LICENSE.txt with CRLF line ends; the .cmd launchers that start the programs with their options.
# The same commit gives the same bytes wherever it is built: every staged file has the commit's
# time and the same mode (cmake/WindowsStage.cmake), the zip lists its files sorted and without
# the extra fields that hold access times and owners, and the programs carry no link time
# (cmake/WindowsBuild.cmake).
set(TARVINO_ZIP_NAME tarvino-${PROJECT_VERSION}-win64)
set(TARVINO_ZIP_FILE ${PROJECT_BINARY_DIR}/${TARVINO_ZIP_NAME}.zip)
set(TARVINO_INSTALATOR ${PROJECT_BINARY_DIR}/tarvino-${PROJECT_VERSION}-setup.exe)

set(_texty ${PROJECT_BINARY_DIR}/windows-texty)
set(_pw ${PROJECT_SOURCE_DIR}/packaging/windows)
configure_file(${_pw}/README.txt.in ${_texty}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${_texty}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
set(TARVINO_SPOUSTECE tarvino-mistr.cmd tarvino-statistiky.cmd tarvino-sila.cmd)
foreach(spoustec IN LISTS TARVINO_SPOUSTECE)
  configure_file(${_pw}/${spoustec} ${_texty}/${spoustec} @ONLY NEWLINE_STYLE CRLF)
endforeach()

# Sorted, as the zip lists them.
set(_programy tarvino tarvino-diag tarvino-sila)
set(TARVINO_SOUBORY_WINDOWS LICENSE.txt README.txt tarvino-diag.exe tarvino-mistr.cmd tarvino-sila.cmd
                            tarvino-sila.exe tarvino-statistiky.cmd tarvino.exe)
set(TARVINO_STAGE ${PROJECT_BINARY_DIR}/windows-stage/${TARVINO_ZIP_NAME})
set(_stage_hotovo ${PROJECT_BINARY_DIR}/windows-stage.hotovo)

list(TRANSFORM TARVINO_SPOUSTECE PREPEND ${_texty}/ OUTPUT_VARIABLE _spoustece)
set(_exe)
foreach(program IN LISTS _programy)
  list(APPEND _exe $<TARGET_FILE:${program}>)
endforeach()
add_custom_command(
  OUTPUT ${_stage_hotovo}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${TARVINO_STAGE} -DZDROJ=${PROJECT_SOURCE_DIR} -DSTRIP=${CMAKE_STRIP}
          "-DPROGRAMY=${_exe}" "-DTEXTY=${_texty}/README.txt;${_texty}/LICENSE.txt;${_spoustece}"
          -P ${PROJECT_SOURCE_DIR}/cmake/WindowsStage.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${_stage_hotovo}
  DEPENDS ${_programy} ${_texty}/README.txt ${_texty}/LICENSE.txt ${_spoustece}
          ${PROJECT_SOURCE_DIR}/cmake/WindowsStage.cmake
  COMMENT "Staging the files for Windows players"
  VERBATIM)

# Info-ZIP's zip: -X leaves out the extra fields (access times, owners), -D the folder entries;
# TZ=UTC, because a zip holds local times.
find_program(TARVINO_ZIP zip)
if(TARVINO_ZIP)
  list(TRANSFORM TARVINO_SOUBORY_WINDOWS PREPEND ${TARVINO_ZIP_NAME}/ OUTPUT_VARIABLE _v_zipu)
  add_custom_command(
    OUTPUT ${TARVINO_ZIP_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TARVINO_ZIP_FILE}
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/windows-stage
            ${CMAKE_COMMAND} -E env TZ=UTC ${TARVINO_ZIP} -q -X -D -9 ${TARVINO_ZIP_FILE} ${_v_zipu}
    DEPENDS ${_stage_hotovo}
    COMMENT "Packing ${TARVINO_ZIP_NAME}.zip"
    VERBATIM)
  add_custom_target(windows-zip DEPENDS ${TARVINO_ZIP_FILE})
else()
  add_custom_target(windows-zip COMMAND ${CMAKE_COMMAND} -E echo "zip not found: scripts/setup-deps windows-zip"
                    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
endif()

# NSIS 3 with its 64-bit stubs: a 32-bit installer installs nothing where no 32-bit program runs.
find_program(TARVINO_MAKENSIS makensis)
if(TARVINO_MAKENSIS)
  set(_nsi ${_pw}/tarvino.nsi)
  add_custom_command(
    OUTPUT ${TARVINO_INSTALATOR}
    COMMAND ${TARVINO_MAKENSIS} -V2 -NOCD -DVERZE=${PROJECT_VERSION} -DZDROJ=${TARVINO_STAGE}
            -DIKONA=${TARVINO_IKONA} -DVYSTUP=${TARVINO_INSTALATOR} -DAUTORI=${TARVINO_AUTORI}
            -DCOPYRIGHT=${TARVINO_COPYRIGHT} -DLICENCE=${TARVINO_LICENCE} ${_nsi}
    DEPENDS ${_stage_hotovo} ${_nsi} ${TARVINO_IKONA}
    COMMENT "Building tarvino-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
  add_custom_target(windows-installer DEPENDS ${TARVINO_INSTALATOR})
else()
  add_custom_target(windows-installer
                    COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: scripts/setup-deps windows-installer"
                    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
endif()
